// The level's start, its clock and the public skill cooldown, all in scaled game time.
#include "core/edebug.h"
#include "core/small_scripts.h"
#include "data/checkpoint_cfg.h"
#include "fight/game_mgr.h"
#include "fight/hero_mgr.h"
#include "fight/npc_mgr.h"
#include "fight/replay_mgr.h"
#include "platform/base/clock.h"
#include "platform/base/maths.h"
#include "platform/base/text.h"
#include "platform/render/camera.h"
#include "presentation/camera_mouse_move_pvp.h"

namespace game {

void GameMgr::Update() {
  ShortcutsHelper::instance().UpdateInputMessage();
  UpdataPublicCD();
  UpdateTime();
}

void GameMgr::UpdataPublicCD() {
  if (!isPublicCD) return;
  publicCDTime += wf::Clock::Instance().deltaTime();
  if (totalPublicCDTime > publicCDTime) return;
  isPublicCD = false;
  ZEventCenter::DispatchEvent(ZEvent(PUBLIC_CD_END));
}

void GameMgr::EnterPublicCD(float cdTime) {
  totalPublicCDTime = cdTime;
  isPublicCD = true;
  publicCDTime = 0;
}

void GameMgr::UpdateTime() {
  if (!isStart || isBattleEnd) return;
  if (IsTimeLock) {
    _temTime += wf::Clock::Instance().deltaTime();
    // The remaining time cut to whole seconds, so a time-out shows 0 up to a second early.
    time = wf::SaturateToInt(static_cast<float>(maxTime) - _temTime);
  }
  if (ReplayMgr::Instance().IsPlayREC()) return;
  ApplyTimeRule();
}

// Units waiting for the level and the hero team are the same whichever way it starts; only the replay clock and
// the start buffs differ.
void GameMgr::TimedStart() {
  isStart = true;
  ApplyCameraLimit();
  ReplayMgr::Instance().ResetREC();
  BattleStartBuffs();
}

void GameMgr::StartTime(ZEvent&) {
  Listen<&GameMgr::StartTime>("PLOT_END", false);
  ApplyCameraLimit();
  const bool wasStarted = isStart;
  isStart = true;
  // Events are recorded and played only after the replay clock restarts: a level opened by a plot restarts it
  // here, once.
  if (!wasStarted) ReplayMgr::Instance().ResetREC();
  if (!ReplayMgr::Instance().IsPlayREC()) BattleStartBuffs();
}

void GameMgr::ApplyCameraLimit() {
  checkpointCfg* row = cfg();
  if (!row || row->camera_limit.empty()) return;
  if (!cameraMouseMove_PVP) {
    wf::Camera* camera = wf::Camera::main();
    if (!camera) return;
    CameraMouseMove_PVP* mover = camera->gameObject().GetComponent<CameraMouseMove_PVP>();
    if (!mover) mover = camera->gameObject().AddComponent<CameraMouseMove_PVP>();
    cameraMouseMove_PVP = wf::Ref<CameraMouseMove_PVP>(mover);
  }
  cameraMouseMove_PVP->Init(row->camera_limit);
}

float GameMgr::CaptainViewRange(std::int32_t type) const {
  const float range = NpcMgr::instance().GetTriggerDistanceByRound(type);
  return range > 0 ? range : 11.0f;
}

// The time rule of the pass type, applied after each clock step until a result is taken.
void GameMgr::ApplyTimeRule() {
  checkpointCfg* row = cfg();
  if (!row) return;
  const char* result = nullptr;
  switch (static_cast<std::int32_t>(passType)) {
    case 1:
    case 2:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
    case 11:
    case 13:
    case 14:
    case 19:
    case 23:
      if (time <= 0) result = COMBAT_LOSE;
      break;
    case 3:
      if (maxTime - time >= row->passValue) result = COMBAT_WIN;
      break;
    case 10:
    case 12:
    case 15:
    case 17:
    case 18:
    case 22:
      if (time <= 0) result = COMBAT_WIN;
      break;
    case 20:
      if (time <= 0) {
        std::int32_t needed = 0;
        if (!wf::TryParseInt(row->loseValue, needed))
          EDebug::LogError("GameMgr: loseValue of checkpoint " + std::to_string(row->id) + " is not a number");
        result = HeroMgr::instance().killMonsterCount >= needed ? COMBAT_WIN : COMBAT_LOSE;
      }
      break;
    default: break;
  }
  if (result) ZEventCenter::DispatchEvent(ZEvent(result));
}

}  // namespace game
