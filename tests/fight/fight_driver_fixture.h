// A fight scene's driver on hand-made rows: checkpoints of several pass types, the public cooldown row and the tip
// rows, and one level with two monster waves. The bus events of the fight are recorded in order.
#pragma once

#include <string>
#include <vector>

#include "core/event_bus.h"
#include "data/data_fixture.h"
#include "data/game_data_mgr.h"
#include "data/level_config_manager.h"
#include "data/packed_tables.h"
#include "data/player_data.h"
#include "fight/game_mgr.h"
#include "fight/replay_mgr.h"
#include "platform/base/clock.h"

namespace game::testing {

class FightDriverTest : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    LoadFixture();
  }
  // A fresh game with the same rows and level.
  void Reload() {
    Restart();
    wf::Clock::Instance().SetFixedStep(1.0f / 30);
    LoadFixture();
  }
  void LoadFixture() {
    const std::vector<std::string> cols = {"id",        "mapID",           "bigType",       "passType",
                                           "passValue", "loseValue",       "time",          "Camera_time",
                                           "wait_time", "enterPlotId",     "attack_effect", "isTop",
                                           "Is_close",  "bossAnimationId", "camera_limit"};
    LoadTables(PackTables({
        {"checkpoint",
         cols,
         {{"1001", "7", "1", "2", "0", "", "90", "1", "0.5", "0", "1", "0", "False", "0", ""},
          {"1002", "7", "4", "3", "10", "", "60", "0", "0", "5", "0", "1", "True", "0", ""},
          {"1003", "7", "1", "20", "0", "2", "2", "0", "0", "0", "0", "0", "False", "0", ""},
          {"1004", "7", "6", "12", "0", "", "3", "0", "0", "0", "0", "0", "False", "0", ""},
          {"1005", "7", "1", "21", "0", "", "1", "0", "0", "0", "0", "0", "False", "0", ""}}},
        {"all_config", {"id", "int_value"}, {{"1000", "1500"}}},
        {"taixuTip", {"id", "order"}, {{"1", "1,2"}, {"2", "3"}, {"3", "4"}}},
    }));
    LoadLevels(LevelFile());
  }

  // Level 7: wave 0 triggers at 5, wave 1 gives no distance; one 'others' wave at 3; two march points on path 3.
  static Bytes LevelFile() {
    JSCMapDataConfig root;
    JSCLevelConfig* level = root.add_jarr();
    level->set_id(7);
    level->set_resname("arena");
    level->add_monsters()->set_distance(5);
    level->add_monsters()->set_delay(1);
    level->add_others()->set_distance(3);
    level->set_mappathid(3);
    JSCMapPathConfig* path = root.add_pathjarr();
    path->set_id(3);
    for (int id : {1, 2}) {
      JSCMapPathPointInfoConfig* point = path->add_pathpoints();
      point->set_id(id);
      point->set_x(4.0f * id);
      point->set_z(1);
      point->set_angle(90);
    }
    std::string bytes = root.SerializeAsString();
    return Bytes(bytes.begin(), bytes.end());
  }

  // Creates the fight scene's driver for a checkpoint, as the scene load does.
  GameMgr* Enter(std::uint32_t checkpoint) {
    CSGameDataMgr::Instance().levelData->checkpointUnit = std::make_shared<CSCheckPointUnit>(checkpoint);
    scene = wf::SceneObject::Create("GameMgr");
    return scene->AddComponent<GameMgr>();
  }
  // The next fight is recorded: against another player's team, as recordings always are.
  static void ArmRecording() {
    CSGameDataMgr::Instance().playerData->currentOtherPlayer = std::make_shared<CSOtherPlayer>();
    ReplayMgr::Instance().StartRecording();
  }
  void LoadOK(std::int32_t checkpoint) { ZEventCenter::DispatchEvent(ZEvent("SCENE_LOAD_OK", checkpoint)); }
  void Raise(const char* name) { ZEventCenter::DispatchEvent(ZEvent(name)); }

  // Records the named events as they are raised.
  void Hear(std::initializer_list<const char*> names) {
    for (const char* name : names)
      ZEventCenter::AddEventListener(
          name, EventFunc<ZEvent>::FromCallable({reinterpret_cast<std::uintptr_t>(this), 7}, [this](ZEvent& ev) {
            heard.push_back(ev.name);
            args.push_back(ev.arg);
          }));
  }
  std::size_t Count(const std::string& name) const {
    std::size_t n = 0;
    for (auto& h : heard) n += h == name;
    return n;
  }

  wf::SceneObject* scene = nullptr;
  std::vector<std::string> heard;
  std::vector<wf::Value> args;
};

}  // namespace game::testing
