// The two effect components that give an instance a path or a line: a projectile that flies to a unit's hit point
// or a fixed point, straight or along an arc, homing or not, hitting the enemies of its owner on the way when it
// carries a skill's damage; and a lightning line drawn each frame from a source to a unit's hit point.
#pragma once

#include <cstdint>
#include <vector>

#include "combat/units/entity_enum.h"
#include "platform/base/maths.h"
#include "platform/base/object.h"
#include "presentation/effect_ctrl.h"

namespace wf {
class Collider;
class LineRenderer;
class Transform;
}  // namespace wf

namespace game {

class CombatEntity;
class skillCfg;

// A unit's hit point: its child "Bipbehit", else its child "waistpoint"; null with neither.
wf::Transform* HitPointOf(wf::Transform& unit);

class ActorBullet : public IEffComponent {
 public:
  bool isatk = false;
  wf::Ref<CombatEntity> host;  // the damage owner
  std::int32_t skillID = 0;
  skillCfg* mpJson = nullptr;
  std::int32_t Hurt_times = 0;
  float damage_time = 0;
  bool isPause = false;
  wf::Ref<wf::Transform> targetTr;
  float speed = 0;
  wf::Vector3 targetPosition{0, 0, 0};
  bool IsDo = false;
  wf::Ref<CombatEntity> targetEntity;
  wf::Ref<wf::Transform> tr;
  std::vector<wf::Vector3> paths;
  std::vector<std::uint32_t> delayList;
  wf::Ref<wf::Collider> c;
  float beforflyAngle = 0;
  float curflyAngle = 0;
  std::vector<wf::Ref<CombatEntity>> triggerEntityList;

  void Setup(const wf::Ref<CombatEntity>& target, float speed, wf::Vector3 targetPosition, UnitTag tag,
             const wf::Ref<CombatEntity>& host, bool isatk, wf::Transform* startTr, std::int32_t skillID);
  void SetParabolaPath(std::vector<wf::Vector3>& paths, std::int32_t type);
  static float VectorAngle(wf::Vector3 from, wf::Vector3 to);
  void MoveEnd();
  void OnEnd();
  bool OnEnter(CombatEntity& target);
  bool OnStay(CombatEntity& entity);
  void OnExit(CombatEntity& entity) { (void)entity; }
  void SetPause() { isPause = true; }
  void SetCancelPauer() { isPause = false; }
  void SetData(const std::function<void()>& callback) { (void)callback; }

  void Init(wf::SceneObject* effGO) override;
  void Update() override;
  void Reset() override;
  void Clear() override;

 private:
  void Move();
  void Hits();
  bool Hit(CombatEntity& target);
  float repeatLeft_ = 0;  // pacing of repeat hits, counted down while enemies stay inside
};

class ActorLine : public IEffComponent {
 public:
  wf::Ref<wf::Transform> host;      // the line's start
  wf::Ref<wf::Transform> targetTr;  // the line's end
  float lifetime = 0;
  float startTime = 0;
  wf::Ref<wf::LineRenderer> lineRenderer;

  void SetLine(wf::Transform* target, wf::Transform* start, float lifetime, wf::LineRenderer* renderer);
  void End();
  void Update() override;
  void Reset() override { Drop(); }
  void Stop() override { Drop(); }
  void Clear() override { Drop(); }

 private:
  void Drop();
};

}  // namespace game
