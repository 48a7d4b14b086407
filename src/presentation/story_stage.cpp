// The fight's own stage for the demo story and the boss show: each call goes to the manager of the running fight
// and does nothing (or finds nobody) when there is none, so a story or show that outlives its fight can still end.
#include "presentation/story_stage.h"

#include "combat/rules/team_skill_mgr.h"
#include "combat/units/combat_entity.h"
#include "combat/units/hero.h"
#include "combat/units/monster.h"
#include "core/edebug.h"
#include "core/krn.h"
#include "data/level_config_manager.h"
#include "fight/game_mgr.h"
#include "fight/global_go_mgr.h"
#include "fight/hero_mgr.h"
#include "fight/npc_mgr.h"
#include "fight/scene_mgr.h"
#include "fight/time_mgr.h"
#include "platform/base/application.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "presentation/camera_helper.h"
#include "startup/call_js_api.h"

namespace game {
namespace {

// A missing camera is an error here, not a quiet no-op as with the fight's managers: the throw
// passes through the camera calls below and out of RunStep.
CameraHelper& Helper() {
  CameraHelper* helper = CameraHelper::instance();
  if (!helper) throw wf::Error("the fight has no battle camera");
  return *helper;
}

// Keeps no state: each call looks its manager up afresh, so one object serves fight after fight
// and holds no stale pointer between them.
class FightStoryStage : public StoryStage {
 public:
  std::string CurSceneName() override {
    SceneMgr* loader = KRN::SceneMgr();
    return loader ? loader->curSceneName : std::string();
  }
  checkpointCfg* LoadedCheckpoint() override {
    SceneMgr* loader = KRN::SceneMgr();
    return loader ? loader->checkPoint : nullptr;
  }

  // Without a fight the reference comes back empty, which StoryMgr::UnitOf turns into an error.
  wf::Ref<CombatEntity> GetEntityByID(bool isHero, std::int32_t id) override {
    GameMgr* fight = GameMgr::instance();
    return fight ? fight->GetEntityByID(isHero, id) : wf::Ref<CombatEntity>();
  }
  void LockNpcBehaviour() override {
    if (GameMgr* fight = GameMgr::instance()) fight->LockNpcBehaviour();
  }
  void UnLockNpcBehaviour() override {
    if (GameMgr* fight = GameMgr::instance()) fight->UnLockNpcBehaviour();
  }
  void LockNpcBehaviourIdle() override {
    if (GameMgr* fight = GameMgr::instance()) fight->LockNpcBehaviourIdle();
  }
  void UnLockNpcBehaviourIdle() override {
    if (GameMgr* fight = GameMgr::instance()) fight->UnLockNpcBehaviourIdle();
  }
  wf::Ref<Monster> CreatNpc(const JSCLevelMonsterConfig& placement, wf::Ref<CombatEntity> summoner) override {
    return NpcMgr::instance().CreatNpc(placement, NpcMgr::EditorNpcType::monsters, 0, summoner, false, false);
  }
  // Alive() is asked again here, so a captain destroyed meanwhile gives an empty reference.
  wf::Ref<CombatEntity> Captain() override { return wf::Ref<CombatEntity>(HeroMgr::instance().captain.Alive()); }
  std::int32_t CurRound() override { return NpcMgr::instance().curRound; }
  // The total needs the running fight's level and is 0 without one, while CurRound reads NpcMgr
  // either way; compare the two only during a fight.
  std::int32_t TotalRounds() override {
    GameMgr* fight = GameMgr::instance();
    return fight ? LevelConfigManager::instance().GetTotalRounds(fight->level) : 0;
  }
  std::vector<wf::Ref<CombatEntity>> CurRoundMonsters() override { return NpcMgr::instance().GetCurRoundMonster(); }
  void AddTeamSkillRage(std::int32_t rage) override { TeamSkillMgr::Instance().AddRage(rage); }

  void MoveCamera(bool isHero, std::int32_t id, bool isMove, float time, std::int32_t aiId) override {
    Helper().MoveCamera(isHero, id, isMove, time, aiId);
  }
  void ChangeCameraTarget(bool isHero, std::int32_t id, bool isMove, float time, const std::string& objName) override {
    Helper().ChangeCameraTarget(isHero, id, isMove, time, objName);
  }
  void LockView(bool isHero, std::int32_t id, float fov, float dis, float rx, float ry,
                const std::string& objName) override {
    Helper().LockView(isHero, id, fov, dis, rx, ry, objName);
  }
  void UnLockView() override { Helper().UnLockView(); }
  void ScreenShake(float fps, float time) override { Helper().ScreenShake(fps, time); }

  // The key passes through unchanged in all four touch calls; pairing a lock with its unlock is up
  // to the caller.
  void Lock2DTouchEvent(const std::string& key) override {
    if (GlobalGOMgr* globals = KRN::GlobalGOMgr()) globals->Lock2DTouchEvent(key);
  }
  void UnLock2DTouchEvent(const std::string& key) override {
    if (GlobalGOMgr* globals = KRN::GlobalGOMgr()) globals->UnLock2DTouchEvent(key);
  }
  void Lock3DTouchEvent(const std::string& key) override {
    if (GlobalGOMgr* globals = KRN::GlobalGOMgr()) globals->Lock3DTouchEvent(key);
  }
  void UnLock3DTouchEvent(const std::string& key) override {
    if (GlobalGOMgr* globals = KRN::GlobalGOMgr()) globals->UnLock3DTouchEvent(key);
  }
  // Null in two cases: no global object manager, or a root that has been destroyed.
  wf::SceneObject* UIRoot() override {
    GlobalGOMgr* globals = KRN::GlobalGOMgr();
    return globals ? globals->uiroot.Alive() : nullptr;
  }
  // A script call that fails must not leave a story half started or half ended.
  void CallScript(const std::string& funName, wf::ValueArray args) override {
    try {
      CallJSApi::CallJsFun(funName, std::move(args));
    } catch (const std::exception& error) {
      // The failure ends here as a log line, so RunStep returns its usual Next for a guide or plot
      // either way.
      EDebug::LogError("story script call " + funName + " failed: " + error.what());
    }
  }
  // Writes the clock alone and leaves TimeMgr's keys as they were, which is why
  // RestoreKeyedTimeScale can work the scale out again later.
  void SetEngineTimeScale(float scale) override { wf::Clock::Instance().set_timeScale(scale); }
  // A paused key still holds the game still; otherwise the product of the keys rules.
  void RestoreKeyedTimeScale() override {
    const TimeMgr& time = TimeMgr::Instance();
    bool paused = false;
    // One factor at or below zero is enough: keys of 0.2 and 0 give a clock scale of 0. With no
    // such key, or no keys, TimeMgr's own timeScale is used.
    for (const auto& [key, factor] : time.timeEvents) paused = paused || factor <= 0;
    wf::Clock::Instance().set_timeScale(paused ? 0.0f : time.timeScale);
  }
};

// The member initialiser puts the fight's stage in place as soon as the holder exists, so
// CinemaStage works without any set-up call.
struct StageHolder {
  std::shared_ptr<StoryStage> stage = std::make_shared<FightStoryStage>();
};

}  // namespace

StoryStage& CinemaStage() { return *wf::Lazy<StageHolder>().stage; }
// The new stage must not be null, since CinemaStage dereferences it unchecked. The old one is
// released here, so a StoryStage reference taken earlier may dangle; fetch it again after a swap.
void SetCinemaStage(std::shared_ptr<StoryStage> stage) { wf::Lazy<StageHolder>().stage = std::move(stage); }

}  // namespace game
