// The small components effect and scene templates carry to time, place, orient or fade themselves, and the lists
// templates use to hold references to other assets.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "core/small_scripts.h"
#include "platform/physics/physics.h"
#include "platform/scene/scene_object.h"

namespace wf {
class Animation;
class Camera;
class Material;
class MeshRenderer;
class Shader;
class SkinnedMeshRenderer;
class TypeInfo;
}  // namespace wf

namespace game {

#define WF_DESCRIBED                 \
  static const wf::TypeInfo& Type(); \
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }

class AssetShaderList : public wf::Component {
 public:
  WF_DESCRIBED
  std::vector<wf::Ref<wf::Shader>> goList;
  // The entry at an index, null outside the list.
  wf::Shader* At(int index) const;
};

class AssetsList : public wf::Component {
 public:
  WF_DESCRIBED
  std::vector<std::string> keys;
  std::vector<std::string> assets;
  std::string GetAsset(const std::string& key) const;
  void Clear();
};

class ShaderList : public wf::Component {
 public:
  WF_DESCRIBED
  std::vector<wf::Ref<wf::Shader>> mainList;
};

// Hides its object on each enabling and shows it again `delayTime` scaled seconds later.
class Delay : public wf::Component {
 public:
  WF_DESCRIBED
  float delayTime = 1;
  bool isDelayCall = false;
  void OnEnable() override;
  void DelayFunc();
};

// Starts its object's default clip at a random point, so that copies placed together do not move in step.
class DelayAni : public wf::Component {
 public:
  WF_DESCRIBED
  wf::Ref<wf::Animation> ani;
  void Start() override;
};

class DelayDestroy : public ScriptComponentBase {
 public:
  WF_DESCRIBED
  float delay = 0;
  float endTime = std::numeric_limits<float>::infinity();
  void Start() override;
  void Update() override;
};

// Hides its object once it has come within reach of its reference, or lost it.
class DistanceWatcher : public wf::Component {
 public:
  WF_DESCRIBED
  wf::Ref<wf::Transform> reference;
  void Update() override;
};

// Lays its object flat on the ground below it, again whenever it has moved.
class EffectAdjust : public wf::Component {
 public:
  WF_DESCRIBED
  wf::Ref<wf::Transform> tr;
  wf::RaycastHit hit;
  wf::Vector3 beforPos{0, 0, 0};
  void Start() override;
  void Update() override;
  int alignments = 0;  // how many times it has turned to the ground

 private:
  void Align();
};

// An afterimage: fades its rim colour over `duration` and is gone at `deleteTime`.
class GhostItem : public ScriptComponentBase {
 public:
  WF_DESCRIBED
  float duration = 0;
  float deleteTime = 0;
  wf::Ref<wf::MeshRenderer> meshRenderer;
  void Update() override;
};

// Moves its object out from under its parent into the scene's "Effects" after a delay.
class ChangeParent : public wf::Component {
 public:
  WF_DESCRIBED
  std::uint32_t delayID = 0;
  void Init(float delayTime);
  void OnChange();
  void OnDestroy() override;
};

class PositionFollower : public wf::Component {
 public:
  WF_DESCRIBED
  wf::Ref<wf::Transform> reference;
  void Update() override;
};

// Faces the main camera and, when asked, keeps nearly the same size on screen however far away it is.
class FixScreenSizeBillBoard : public wf::Component {
 public:
  WF_DESCRIBED
  bool fixScreenSize = true;
  wf::Ref<wf::Camera> mainCamera;
  wf::Vector3 localScale{1, 1, 1};
  float scaleAdjust = 1;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  // The local scale at a distance from the camera.
  static wf::Vector3 ScaleAt(wf::Vector3 remembered, float distance, float adjust);
};

class AnimationScrollTexture1 : public wf::Component {
 public:
  WF_DESCRIBED
  float Speed = 0.25f;
  void FixedUpdate() override;
  void Main() {}
};

class HeorSetMaterial : public wf::Component {
 public:
  WF_DESCRIBED
  std::vector<wf::Ref<wf::Material>> NormalMat;
  std::vector<wf::Ref<wf::Material>> GaoguangMat;
  wf::Ref<wf::SkinnedMeshRenderer> CurRender;
  void SetMaterials(bool isGaoguang);
};

#undef WF_DESCRIBED

}  // namespace game
