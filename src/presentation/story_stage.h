// What the demo story and the boss entrance show reach outside themselves: the scene loader, the fight's units and
// managers, the battle camera, the team combo skill, the touch locks, the UI root and the script layer. Both play
// against the fight's own stage unless a test has put a small stand-in in its place.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/object.h"
#include "platform/base/value.h"

namespace wf {
class SceneObject;
}

namespace game {

class CombatEntity;
class Monster;
class JSCLevelMonsterConfig;
class checkpointCfg;

class StoryStage {
 public:
  virtual ~StoryStage() = default;

  // ---- The scene loader. ----
  virtual std::string CurSceneName() = 0;
  // The checkpoint row being loaded or last loaded; null before the first load.
  virtual checkpointCfg* LoadedCheckpoint() = 0;

  // ---- The fight's units and groups. ----
  // A hero of the team, or the first monster-side unit with that id; none when there is no such unit.
  virtual wf::Ref<CombatEntity> GetEntityByID(bool isHero, std::int32_t id) = 0;
  virtual void LockNpcBehaviour() = 0;
  virtual void UnLockNpcBehaviour() = 0;
  virtual void LockNpcBehaviourIdle() = 0;
  virtual void UnLockNpcBehaviourIdle() = 0;
  // Spawns one configured monster into the fight, summoned by `summoner` but not as a summon; none when the row or
  // its template is missing.
  virtual wf::Ref<Monster> CreatNpc(const JSCLevelMonsterConfig& placement, wf::Ref<CombatEntity> summoner) = 0;
  virtual wf::Ref<CombatEntity> Captain() = 0;
  // The current monster wave (from 0, -1 before the first), the level's number of waves and the wave's monsters.
  virtual std::int32_t CurRound() = 0;
  virtual std::int32_t TotalRounds() = 0;
  virtual std::vector<wf::Ref<CombatEntity>> CurRoundMonsters() = 0;
  virtual void AddTeamSkillRage(std::int32_t rage) = 0;

  // ---- The battle camera; each throws when there is no battle camera or its unit is missing. ----
  virtual void MoveCamera(bool isHero, std::int32_t id, bool isMove, float time, std::int32_t aiId) = 0;
  virtual void ChangeCameraTarget(bool isHero, std::int32_t id, bool isMove, float time,
                                  const std::string& objName) = 0;
  virtual void LockView(bool isHero, std::int32_t id, float fov, float dis, float rx, float ry,
                        const std::string& objName) = 0;
  virtual void UnLockView() = 0;
  virtual void ScreenShake(float fps, float time) = 0;

  // ---- Input, screens and time. ----
  virtual void Lock2DTouchEvent(const std::string& key) = 0;
  virtual void UnLock2DTouchEvent(const std::string& key) = 0;
  virtual void Lock3DTouchEvent(const std::string& key) = 0;
  virtual void UnLock3DTouchEvent(const std::string& key) = 0;
  // The UI root object; null without one.
  virtual wf::SceneObject* UIRoot() = 0;
  virtual void CallScript(const std::string& funName, wf::ValueArray args) = 0;
  // The game's time scale set straight, outside the keyed factors, and put back to what those factors give.
  virtual void SetEngineTimeScale(float scale) = 0;
  virtual void RestoreKeyedTimeScale() = 0;
};

// The stage stories and boss shows play on: the fight's own, unless a test put another in place.
StoryStage& CinemaStage();
void SetCinemaStage(std::shared_ptr<StoryStage> stage);

}  // namespace game
