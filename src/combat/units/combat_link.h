// What a unit asks of the fight around it: the fight driver's state and lookups, the hero team's camera, the
// replay recorder, effects, the quality controller's particle groups and the HP bars. The fight flow installs its
// own link when a fight scene starts; until then there is no fight (no driver, nothing plays, nobody around), which
// is what a unit shown outside a fight sees. Tests install an arena of their own.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/base/maths.h"
#include "platform/base/object.h"
#include "platform/base/value.h"

namespace wf {
class SceneObject;
}

namespace game {

class CombatEntity;
class GameMgr;
class Blood;
class checkpointCfg;

// The replay record's event kinds, stored as plain integers in the record text.
enum class ReplayExecuteType : std::int32_t {
  None = 0,
  GameSpeed = 1,
  Animation = 2,
  Move = 3,
  StopMove = 4,
  UnitState = 5,
  Effect = 6,
  Blood = 7,
  Dead = 8,
  HeroAttr = 9,
  Rage = 10,
};

using UnitList = std::vector<wf::Ref<CombatEntity>>;

class CombatLink {
 public:
  virtual ~CombatLink() = default;

  // The fight driver of the running fight scene; empty outside a fight.
  virtual wf::Ref<GameMgr> gameMgr() const { return {}; }
  virtual bool isBattleStart() const { return false; }
  virtual bool isBattleEndBeforWin() const { return false; }
  virtual bool IsPlayPloting() const { return false; }
  virtual bool isBattleEnd() const { return false; }
  virtual bool isWin() const { return false; }
  virtual bool isFrozen() const { return false; }
  virtual bool isFrozenIdle() const { return false; }
  // The boss entrance show and the level-end camera animation; a unit stands still while either plays.
  virtual bool IsBossShowPlaying() const { return false; }
  virtual bool IsCameraAnimationPlaying() const { return false; }
  virtual bool IsCameraShotRunning() const { return false; }
  // The checkpoint being fought, or null.
  virtual checkpointCfg* checkpoint() const { return nullptr; }

  // Lookups of the fight driver.
  virtual wf::Ref<CombatEntity> GetNearestEnemy(CombatEntity& unit) {
    (void)unit;
    return {};
  }
  virtual UnitList GetAllAlly(CombatEntity& unit) {
    (void)unit;
    return {};
  }
  virtual UnitList GetAllEnemy(CombatEntity& unit) {
    (void)unit;
    return {};
  }
  // The hero team's captain, and its camera follow.
  virtual wf::Ref<CombatEntity> captain() const { return {}; }
  virtual void SetCameraTargetObjPoint(CombatEntity& captain, bool isFollowHero) { (void)captain, (void)isFollowHero; }

  // The replay: whether one plays back, and recording a unit's event.
  virtual bool IsPlayREC() const;
  virtual void AddData(ReplayExecuteType type, CombatEntity& unit, const wf::ValueArray& values) {
    (void)type, (void)unit, (void)values;
  }

  // Effects by config id, played on or at a unit; shown or hidden with the unit.
  virtual void PlayEffect(std::int32_t id, CombatEntity& source, float lifetime, wf::Vector3 position,
                          wf::Ref<CombatEntity> host, bool isShowInBlack, float playSpeed) {
    (void)id, (void)source, (void)lifetime, (void)position, (void)host, (void)isShowInBlack, (void)playSpeed;
  }
  virtual void SetViewEffect(std::int32_t sourceId, bool isShow) { (void)sourceId, (void)isShow; }

  // The quality controller's static particle groups: every particle system under an object as one handle.
  virtual std::int32_t BinStaticParticle(wf::SceneObject& root) {
    (void)root;
    return 0;
  }
  virtual void ShowStaticParticle(std::int32_t handle) { (void)handle; }
  virtual void HideStaticParticle(std::int32_t handle) { (void)handle; }
  virtual void UnBinStaticParticle(std::int32_t handle) { (void)handle; }

  // HP bars and the damage summary panel.
  virtual wf::Ref<Blood> AddBlood(CombatEntity& unit) {
    (void)unit;
    return {};
  }
  virtual void RemoveBlood(const wf::Ref<Blood>& bar) { (void)bar; }
  virtual void ShowBlood(const wf::Ref<Blood>& bar, bool show) { (void)bar, (void)show; }
  virtual void AddSkillHurt(CombatEntity& unit, CombatEntity& target, float amount) {
    (void)unit, (void)target, (void)amount;
  }

  // The link in force: the installed one, else the empty one.
  static CombatLink& Current();
  static void Install(std::unique_ptr<CombatLink> link);
};

}  // namespace game
