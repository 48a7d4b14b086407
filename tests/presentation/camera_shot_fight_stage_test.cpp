// Shots on the fight's own stage while no fight runs: every kind of step must still let the shot end.
#include "../data/data_fixture.h"
#include "data/cs_datacfg_manager.h"
#include "data/story_cfg.h"
#include "presentation/camera_shot_mgr.h"
#include "presentation/camera_shot_vo.h"

namespace game::testing {
namespace {

using FightStageShot = DataTest;

// Chains fifteen steps, one of each kind listed, into a single shot. The steps name units, skills
// and effects that no running fight provides, so a kind that waited for an answer from the fight
// would hold up the chain and leave the shot running.
TEST_F(FightStageShot, EveryKindOfStepEndsWithoutAFight) {
  struct Step {
    FunType kind;
    std::vector<std::string> params;
  };
  const std::vector<Step> steps = {
      {FunType::PlayAction, {"7", "1", "a", "0", "0"}},
      {FunType::PlaySkill, {"7", "1", "3001", "0", "601"}},
      {FunType::HeroMove, {"7", "1", "1,0,1"}},
      {FunType::AddNpc, {"0", "0", "0"}},
      {FunType::isLockNpc, {"1"}},
      {FunType::isCloseFightCtrlUpdate, {"1"}},
      {FunType::isStopCameraShot, {"1"}},
      {FunType::clearAniShow, {"1", "-1"}},
      {FunType::isStartCircle, {"1", "7_bone", "90", "5", "3", "0", "1", "1"}},
      {FunType::effect, {"601", "0,0,0", "7", "1", "1", "0", "0", "1"}},
      {FunType::shootEffect, {"601", "7", "1", "5", "1_1", "1", "0,0,0", "0_3001"}},
      {FunType::isTruth, {"0", "-1"}},
      {FunType::line, {"7", "1", "0,0,0", "-1", "1", "0"}},
      {FunType::SetGameSpeed, {"0.5", "0", "0", "0"}},
      {FunType::wait, {"0.1"}},
  };
  std::int32_t id = 1;
  for (const Step& s : steps) {
    auto row = std::make_shared<cameraShotCfg>();
    row->id = id;
    // Ids run from 1 to 15 and each row points to the next; the last gets 0, which ends the chain.
    // The first row's preId is likewise 0.
    row->nextId = id + 1 <= static_cast<std::int32_t>(steps.size()) ? id + 1 : 0;
    row->preId = id - 1;
    row->funType = static_cast<std::int32_t>(s.kind);
    auto params = s.params;
    // Steps list only the parameters they need; the rest become empty strings.
    params.resize(8);
    row->param1 = params[0];
    row->param2 = params[1];
    row->param3 = params[2];
    row->param4 = params[3];
    row->param5 = params[4];
    row->param6 = params[5];
    row->param7 = params[6];
    row->param8 = params[7];
    CSDatacfgManager::Instance().cameraShotCfgDic.Add(id, row);
    ++id;
  }
  CameraShotMgr& shots = CameraShotMgr::Instance();
  // Starts at id 1, so the rows must already be in the dictionary.
  shots.PreviewCameraShot(1);
  Frames(10);
  EXPECT_FALSE(shots.isCameraShotRunning);
}

}  // namespace
}  // namespace game::testing
