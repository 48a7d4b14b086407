// The demo story and the boss show on the arena: real units, and a stage that finds them in the arena's sides,
// spawns monsters through the arena and records what the fight, the camera, the locks and the script layer were
// asked for.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "../support/arena_fixture.h"
#include "combat/units/monster.h"
#include "core/event_bus.h"
#include "data/checkpoint_cfg.h"
#include "data/map_data.pb.h"
#include "presentation/story_stage.h"

namespace game::testing {

// Stands in for the game behind the story and the boss show. Queries are answered from public
// fields that a test fills in, and most commands become one line of text in calls, so a test can
// check both what was asked and in what order.
class ArenaCinemaStage : public StoryStage {
 public:
  explicit ArenaCinemaStage(ArenaLink& arena) : link(arena) {}
  // A reference, so the arena must outlive this stage.
  ArenaLink& link;
  std::string sceneName = "arena";
  checkpointCfg checkpoint;
  bool hasCheckpoint = true;
  std::vector<std::string> calls;  // in order
  // Sets, not counters: locking a key twice holds it once, and a single unlock frees it.
  std::set<std::string> locks2d, locks3d;
  // Optional hook that makes the monster. While it is empty, CreatNpc returns an empty handle.
  std::function<wf::Ref<Monster>(const JSCLevelMonsterConfig&)> spawn;
  std::vector<JSCLevelMonsterConfig> spawned;
  wf::Ref<CombatEntity> captain;
  std::int32_t round = 0, rounds = 1;
  std::vector<wf::Ref<CombatEntity>> wave;
  wf::Ref<wf::SceneObject> uiRoot;
  float engineTimeScale = 1;
  bool cameraMissing = false;

  void Say(std::string line) { calls.push_back(std::move(line)); }
  // Counts whole lines that match exactly, so the text must include every argument the command
  // wrote.
  std::size_t Count(const std::string& line) const {
    std::size_t n = 0;
    for (const auto& c : calls) n += c == line;
    return n;
  }

  std::string CurSceneName() override { return sceneName; }
  checkpointCfg* LoadedCheckpoint() override { return hasCheckpoint ? &checkpoint : nullptr; }
  // Searches one side only, so a hero and a monster may share an id. Handles whose object is gone
  // are skipped, and an empty handle means nobody was found.
  wf::Ref<CombatEntity> GetEntityByID(bool isHero, std::int32_t id) override {
    for (auto& r : isHero ? link.heroes : link.monsters)
      if (CombatEntity* u = r.Alive(); u && u->id == id) return r;
    return {};
  }
  void LockNpcBehaviour() override { Say("freeze"); }
  void UnLockNpcBehaviour() override { Say("unfreeze"); }
  void LockNpcBehaviourIdle() override { Say("freeze idle"); }
  void UnLockNpcBehaviourIdle() override { Say("unfreeze idle"); }
  wf::Ref<Monster> CreatNpc(const JSCLevelMonsterConfig& placement, wf::Ref<CombatEntity>) override {
    // Recorded before the hook runs, so the request is visible even when nothing is spawned.
    spawned.push_back(placement);
    return spawn ? spawn(placement) : wf::Ref<Monster>();
  }
  wf::Ref<CombatEntity> Captain() override { return captain; }
  std::int32_t CurRound() override { return round; }
  std::int32_t TotalRounds() override { return rounds; }
  std::vector<wf::Ref<CombatEntity>> CurRoundMonsters() override { return wave; }
  void AddTeamSkillRage(std::int32_t rage) override { Say("team rage " + std::to_string(rage)); }
  // The unnamed first and last arguments do not reach the recorded line, so a test cannot check
  // them through calls.
  void MoveCamera(bool, std::int32_t id, bool isMove, float time, std::int32_t) override {
    // Checked before recording: when the camera is missing the command throws and leaves no line
    // behind. The other camera commands keep the same order.
    Camera();
    Say("glide " + std::to_string(id) + (isMove ? " follow " : " stay ") + wf::FloatToText(time));
  }
  void ChangeCameraTarget(bool, std::int32_t id, bool, float, const std::string& objName) override {
    Camera();
    Say("target " + std::to_string(id) + " " + objName);
  }
  void LockView(bool, std::int32_t id, float fov, float dis, float rx, float ry, const std::string& objName) override {
    Camera();
    Say("lock view " + std::to_string(id) + " fov " + wf::FloatToText(fov) + " dis " + wf::FloatToText(dis) +
        " pitch " + wf::FloatToText(rx) + " yaw " + wf::FloatToText(ry) + " at " + objName);
  }
  void UnLockView() override {
    Camera();
    Say("unlock view");
  }
  void ScreenShake(float fps, float time) override {
    Camera();
    Say("shake " + wf::FloatToText(fps) + " " + wf::FloatToText(time));
  }
  void Lock2DTouchEvent(const std::string& key) override { locks2d.insert(key); }
  void UnLock2DTouchEvent(const std::string& key) override { locks2d.erase(key); }
  void Lock3DTouchEvent(const std::string& key) override { locks3d.insert(key); }
  // Of the four touch lock calls only this one writes a line, which lets a test place the release
  // among the other calls. The line is written even if the key was not held.
  void UnLock3DTouchEvent(const std::string& key) override {
    locks3d.erase(key);
    Say("unlock " + key);
  }
  wf::SceneObject* UIRoot() override { return uiRoot.Alive(); }
  // Joins the name and the arguments with spaces; OpenPlot with 11 and 0 becomes "script OpenPlot
  // 11 0".
  void CallScript(const std::string& funName, wf::ValueArray args) override {
    std::string line = "script " + funName;
    for (const auto& a : args) line += " " + a.ToText();
    Say(line);
  }
  void SetEngineTimeScale(float scale) override { engineTimeScale = scale; }
  // Goes straight back to 1, as this stage keeps no scales by key.
  void RestoreKeyedTimeScale() override { engineTimeScale = 1; }

 private:
  void Camera() const {
    if (cameraMissing) throw wf::Error("the fight has no battle camera");
  }
};

// Puts a fresh recording stage in place for each test, on top of the arena.
class CinemaTest : public ArenaTest {
 protected:
  void SetUp() override {
    // Has to come first, because the stage below is built on the link it provides.
    ArenaTest::SetUp();
    auto owned = std::make_shared<ArenaCinemaStage>(*link);
    // A plain pointer for the tests' convenience. It does not own the stage and is valid only
    // while the shared pointer passed on below is held.
    stage = owned.get();
    SetCinemaStage(owned);
  }
  static void Raise(const char* name) { ZEventCenter::DispatchEvent(ZEvent(name)); }
  static std::size_t Listeners(const char* name) { return ZEventCenter::E().ListenerCount(name); }

  ArenaCinemaStage* stage = nullptr;
};

}  // namespace game::testing
