// What a camera shot reaches outside itself: the fight's units and managers, the effect manager, the script layer,
// the follow camera, the time scale and the UI root. The player and its camera moves go through this one seam, so
// a shot can be played against a small stand-in in tests; the fight's own stage is the default.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/maths.h"
#include "platform/base/object.h"
#include "platform/base/value.h"

namespace wf {
class Camera;
class SceneObject;
class Transform;
}  // namespace wf

namespace game {

class CombatEntity;

using ShotIdList = std::optional<std::vector<std::int32_t>>;  // none: every show unit

class CameraShotStage {
 public:
  virtual ~CameraShotStage() = default;

  // ---- The fight. ----
  // The current fight's checkpoint id; none without a fight driver.
  virtual std::optional<std::int32_t> FightCheckpointId() = 0;
  // The checkpoint row the scene loader entered last; none before the first load.
  virtual std::optional<std::int32_t> LoadedCheckpointId() = 0;
  virtual wf::Ref<CombatEntity> Unit(bool isHero, std::int32_t id) = 0;
  // The unit's transform; null when the fight has no such unit.
  virtual wf::Transform* UnitTransform(bool isHero, std::int32_t id) = 0;
  // Each returns false when the unit is missing.
  virtual bool PlayAction(bool isHero, std::int32_t id, bool isLoop, const std::string& clip) = 0;
  virtual bool ForceUsingSkill(bool isHero, std::int32_t id, std::int32_t skillId, std::int32_t hostId,
                               std::int32_t effectId) = 0;
  virtual bool MoveUnit(bool isHero, std::int32_t id, wf::Vector3 target) = 0;
  virtual void SetHeroModelView(bool isShow) = 0;
  virtual void SetMonsterNotSelected(bool notSelected) = 0;
  virtual void CreateAniShowNpcList(std::int32_t type, std::int32_t roundIndex, std::int32_t npcId) = 0;
  virtual void ClearAniShowList(const ShotIdList& special) = 0;
  virtual void CameraShotBattle(std::int32_t isTruth, const ShotIdList& special) = 0;
  virtual void LockNpcBehaviour() = 0;
  virtual void UnLockNpcBehaviour() = 0;
  virtual void SetFightCtrlUpdateState(bool isPeace) = 0;
  virtual void UnLock3DTouchEvent(const std::string& key) = 0;

  // ---- Effects. ----
  virtual wf::SceneObject* GetEffectObj(std::int32_t id) = 0;
  virtual void PlaySceneEffect(wf::SceneObject* obj, wf::Vector3 pos) = 0;
  // Both return the object that shows the effect: `obj`, or a pooled one (the caller then drops `obj`).
  virtual wf::SceneObject* PlayCameraShotEffect(std::int32_t id, wf::SceneObject* obj, bool isHero,
                                                std::int32_t sourceId, float lifeTime, wf::Vector3 pos,
                                                std::int32_t hostId, bool isShowInBack, float playSpeed) = 0;
  virtual wf::SceneObject* PlayCameraShotShoot(std::int32_t id, wf::SceneObject* obj, bool isHero,
                                               std::int32_t sourceId, std::int32_t targetId, float playSpeed,
                                               bool isatk, wf::Vector3 pos, std::int32_t tag, std::int32_t skillId) = 0;
  virtual void ClearSceneEffect() = 0;
  virtual void ClearEffects() = 0;

  // ---- Script layer. ----
  virtual void CallScript(const std::string& funName, wf::ValueArray args) = 0;

  // ---- Cameras and screen. ----
  virtual wf::Camera* MainCamera() = 0;
  // The follow camera moves the main camera while this is on.
  virtual void SetFollowCameraMoving(bool moving) = 0;
  // The follow camera's last placement; false when there is no follow camera.
  virtual bool FollowCameraLastPose(wf::Vector3& position, wf::Quaternion& rotation) = 0;
  virtual void AddTimeScale(float factor, const std::string& key) = 0;
  virtual void DelTimeScale(const std::string& key) = 0;
  // The UI root's child "Camera", which carries full-screen overlays; null without a UI root.
  virtual wf::Transform* OverlayParent() = 0;
  // Loads an object template and calls back with a fresh copy of it, or null when it could not be loaded. The
  // call back may come inside this call.
  virtual void InstantiateAsync(const std::string& loadPath, std::function<void(wf::SceneObject*)> done) = 0;
};

// The stage shots play on: the fight's own, unless a test put another in place (for the rest of that game).
CameraShotStage& ShotStage();
void SetShotStage(std::shared_ptr<CameraShotStage> stage);

// The follow camera hands these in when it is made, so the shots can switch it and read its last pose.
struct FollowCameraLink {
  std::function<void(bool)> setMoving;
  std::function<bool(wf::Vector3&, wf::Quaternion&)> lastPose;
};
FollowCameraLink& ShotFollowCamera();

}  // namespace game
