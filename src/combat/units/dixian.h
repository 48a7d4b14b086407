// A collapsing-floor trap of a level scene: when the captain walks near it, or after a given round has ended, the
// camera shakes, the floor animation plays, the walkable surface switches and the trap sinks away.
#pragma once

#include <cstdint>

#include "core/event_bus.h"
#include "platform/base/maths.h"
#include "platform/scene/scene_object.h"

namespace wf {
class MeshCollider;
class Animation;
}  // namespace wf

namespace game {

class Dixian : public wf::Component {
 public:
  enum class DIXIAN_TRIGGER_TYPE : std::int32_t { TT_DISTANCE = 0, TT_MONSTER_DIE = 1 };
  static constexpr float TRIGGER_DISTANCE = 3.0f;

  DIXIAN_TRIGGER_TYPE Trigger_type = DIXIAN_TRIGGER_TYPE::TT_DISTANCE;
  wf::Ref<wf::MeshCollider> Up_meshCollider;
  wf::Ref<wf::MeshCollider> Down_meshCollider;
  float AnimationTime = 1;
  float DixianDelay = 0;
  std::int32_t Round = 0;
  wf::Vector3 ShockV3{1, 1, 1};
  float ShockTime = 1;
  float ShockDelay = 0;
  float DieTime = 0.8f;
  wf::Ref<wf::Animation> ani;
  bool isTrigger = false;
  bool isStartDie = false;
  float aphValue = 1;

  void Awake() override;
  void FixedUpdate() override;
  void OnDestroy() override;
  void OnBattleEnded(ZEvent& ev);

 private:
  void Trigger();
  void Fall();
  void SwitchSurface();
};

}  // namespace game
