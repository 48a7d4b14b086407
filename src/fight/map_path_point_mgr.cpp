/*
 * Creates the level's march markers and publishes the component that holds them. Markers are
 * appended in the record's order, so an index into targetObjs is a place in that list, while the
 * marker's name carries the point's id. Instance() gives the component only once its Start has
 * run.
 */
#include "fight/map_path_point_mgr.h"

#include <string>

#include "data/level_config_manager.h"
#include "fight/game_mgr.h"
#include "fight/target_mgr.h"
#include "platform/base/application.h"

namespace game {
namespace {
struct MapPathPointState {
  wf::Ref<MapPathPointMgr> instance;
};
}  // namespace

wf::Ref<MapPathPointMgr>& MapPathPointMgr::Instance() { return wf::Lazy<MapPathPointState>().instance; }

void MapPathPointMgr::Start() { Instance() = wf::Ref<MapPathPointMgr>(this); }

void TargetMgr::CreateMapPathPoints() {
  auto* holder = wf::SceneObject::Create("MapTargetPoint");
  auto* mgr = holder->AddComponent<MapPathPointMgr>();
  // The holder already exists here, so a level without points yields an empty list.
  GameMgr* driver = GameMgr::instance();
  if (!driver || !LevelConfigManager::inited()) return;
  const MapPathPoints* points = LevelConfigManager::instance().GetMapathPointInfos(driver->level);
  if (!points || points->empty()) return;
  for (const auto& point : *points) {
    auto* marker = wf::SceneObject::Create(std::to_string(point.id()));
    marker->transform().SetParent(&holder->transform(), false);
    marker->transform().set_position({point.x(), point.y(), point.z()});
    marker->transform().set_rotation(wf::Euler({0, point.angle(), 0}));
    mgr->targetObjs.emplace_back(marker);
  }
}

}  // namespace game
