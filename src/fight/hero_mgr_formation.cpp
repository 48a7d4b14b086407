// The hero team's formation: eight slot offsets around the captain, laid out for a facing direction.
#include <algorithm>

#include "combat/units/hero.h"
#include "combat/units/i_behavior_ctrl.h"
#include "core/edebug.h"
#include "core/estring.h"
#include "core/util.h"
#include "data/checkpoint_cfg.h"
#include "data/level_config_manager.h"
#include "data/map_data.pb.h"
#include "fight/game_mgr.h"
#include "fight/hero_mgr.h"
#include "fight/map_path_point_mgr.h"

namespace game {
namespace {

constexpr std::int32_t kSlots = 8;
// The checkpoint's Formation value for the wedge; other values, or no checkpoint row, give the two
// files.
constexpr std::int32_t kWedge = 1;

wf::Vector3 R(float degrees, wf::Vector3 v) { return wf::AngleAxis(degrees, {0, 1, 0}) * v; }

// Does not check the index, so callers must keep i below pointlist_size().
wf::Vector3 StandPoint(const JSCLevelHeroConfig& cfg, std::int32_t i) {
  const auto& p = cfg.pointlist(i);
  return {p.x(), p.y(), p.z()};
}

}  // namespace

// Works out slot i as an offset and also stores it if that slot exists. Later slots build on
// earlier ones through P, so they must be computed in ascending order; a slot not there yet reads
// as zero.
wf::Vector3 HeroMgr::GetPlacePosByIndex(std::int32_t i, wf::Vector3 vec) {
  GameMgr* mgr = GameMgr::instance();
  const checkpointCfg* row = mgr ? mgr->cfg() : nullptr;
  const std::int32_t formation = row ? row->Formation : 0;
  const float s = herosCfg ? herosCfg->spacing() : 0;
  auto P = [&](std::int32_t k) {
    return k < static_cast<std::int32_t>(placeList.size()) ? placeList[k].Pos() : wf::Vector3{0, 0, 0};
  };

  wf::Vector3 result{0, 0, 0};
  if (i < 0 || i >= kSlots) {
    result = {0, 0, 0};
  } else if (formation == kWedge && mgr && mgr->isAuto && herosCfg && i < herosCfg->pointlist_size()) {
    // In auto fight the level's own stand points are the formation, as far as they go.
    wf::Vector3 d = StandPoint(*herosCfg, i) - StandPoint(*herosCfg, 0);
    result = wf::Normalized(d) * wf::Magnitude(d);
  } else if (formation == kWedge) {
    // Slots 0 to 3 form a square standing on its corner, and back is its diagonal, which shifts
    // slots 1 and 2 to 4 and 5. With vec (0,0,-1) and spacing 2, slot 1 is about (-1.41,0,-1.41),
    // slot 3 (0,0,-2.83) and slot 4 (-1.41,0,-4.24).
    const wf::Vector3 back = P(3) - P(0);
    switch (i) {
      case 0: result = {0, 0, 0}; break;
      case 1: result = P(0) + R(45, vec) * s; break;
      case 2: result = P(0) + R(-45, vec) * s; break;
      case 3: result = P(1) + R(-45, vec) * s; break;
      case 4: result = P(1) + back; break;
      case 5: result = P(2) + back; break;
      case 6: result = P(4) + wf::Normalized(back) * s; break;
      default: result = P(5) + wf::Normalized(back) * s; break;
    }
  } else {
    // Two files; the second file sits on one world side whatever the facing.
    const wf::Vector3 file = i % 2 == 1 ? P(1) : P(0);
    // Slots 2 and 3 are rank 1, slots 4 and 5 rank 2, each stepping away from vec. With vec
    // (0,0,-1) and spacing 2, slot 1 is (2,0,0) and slot 7 is (2,0,6).
    const float rank = static_cast<float>(i / 2);  // NOLINT(bugprone-integer-division): a whole rank per two
    if (i == 0)
      result = {0, 0, 0};
    else if (i == 1)
      result = P(0) + R(180, {-1, 0, 0}) * s;
    else
      result = file + R(180, vec) * s * rank;
  }
  if (i >= 0 && i < static_cast<std::int32_t>(placeList.size())) placeList[i].set_Pos(result);
  return result;
}

void HeroMgr::InitPlaceList(wf::Vector3 vec) {
  placeList.clear();
  for (std::int32_t i = 0; i < kSlots; ++i) {
    // The slot is not in the list yet, so the call cannot store it; the append below does, and the
    // next index can then build on it.
    wf::Vector3 offset = GetPlacePosByIndex(i, vec);
    placeList.emplace_back(offset.x, offset.y, offset.z);
  }
}

// Needs herosCfg and the spawned heroes. k counts living heroes only, so references to lost units
// leave no gaps in the formation.
void HeroMgr::SetHeroPos() {
  InitPlaceList({0, 0, -1});
  const std::int32_t points = herosCfg ? herosCfg->pointlist_size() : 0;
  bool logged = false;
  std::int32_t k = 0;
  for (const auto& ref : EntityList(herolist)) {
    auto* hero = dynamic_cast<Hero*>(ref.Alive());
    if (!hero) continue;
    const wf::Vector3 slot =
        k < static_cast<std::int32_t>(placeList.size()) ? placeList[k].Pos() : wf::Vector3{0, 0, 0};
    const JSCLevelHeroPointConfig* point = points > 0 ? &herosCfg->pointlist(std::min(k, points - 1)) : nullptr;
    if (k >= points && points > 0) {
      // Too few stand points: the rest stand around the first one at their slot offsets.
      if (!logged) EDebug::LogWarning(EString::EFormat("the level has {0} stand points for more heroes", points));
      logged = true;
      point = &herosCfg->pointlist(0);
    }
    hero->InitPos(slot, intRot, false, point);
    // Added after InitPos, on top of the position that call left: with two stand points, the third
    // hero uses point 0 plus the offset of slot 2.
    if (point && k >= points) hero->transform().set_position(hero->transform().position() + slot);
    hero->OnTriggerFun(366);
    if (k < static_cast<std::int32_t>(placeList.size())) placeList[k].Rigester();
    ++k;
  }
  // The companion shares slot 0 and the first stand point with the first hero and takes no slot of
  // its own.
  if (Hero* gad = gadHero.Alive())
    gad->InitPos(placeList.empty() ? wf::Vector3{0, 0, 0} : placeList[0].Pos(), intRot, false,
                 points > 0 ? &herosCfg->pointlist(0) : nullptr);
}

}  // namespace game
