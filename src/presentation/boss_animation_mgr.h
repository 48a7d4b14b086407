// The boss entrance show of a checkpoint, prepared on its trigger object when the fight is set up: when the
// captain of the last wave comes near the trigger point, a boss camera flies its keyed path while the boss walks
// its own and plays its clips; then the picture turns grey, a name banner slides in, and 1.7 s later the fight
// takes over again. While it plays, units stand still, no battle starts and all input is locked.
//   boss_animation_mgr.cpp   set-up, trigger, the two paths, the end and the clean-up
//   boss_show_parts.cpp      the banner, the grey filter and the authoring markers
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/maths.h"
#include "platform/render/post_effect.h"
#include "platform/scene/scene_object.h"
#include "presentation/bam_cameras.h"

namespace wf {
class Camera;
class Material;
class Shader;
class TypeInfo;
class UISprite;
}  // namespace wf

namespace game {

class AnimationPointJSC;
class BossAnimationInfo;
class CombatEntity;
class ShaderBossShow;
class BossInofShow;

class BossAnimationMgr : public wf::Component {
 public:
  static constexpr const char* NAME = "Misc/BossAnimationTriger.prefab";
  static constexpr float TrigerDistance = 5.0f;
  static constexpr float EndDelay = 1.7f;  // seconds of game time the grey picture and banner stay
  static const wf::TypeInfo& Type();
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }

  bool IsPlaying() const { return isPlaying_; }
  bool isEditorPattern = true;
  wf::Ref<wf::SceneObject> BossUIAsset;  // the banner's template
  wf::Ref<wf::SceneObject> Targer;       // what the boss path moves; looked up at the show when left empty
  wf::Ref<wf::Camera> BossCamera;
  std::int32_t BossAniId = 0;
  bool isTriger = false;
  wf::Ref<CombatEntity> boss;
  wf::Vector3 bossPos{0, 0, 0};
  wf::Quaternion bossRot{1, 0, 0, 0};
  std::vector<BAMCameras> cameraList;
  wf::Ref<ShaderBossShow> shaderShow;
  wf::Ref<BossInofShow> bossInfoShow;
  const BossAnimationInfo* aniJsc = nullptr;
  std::int32_t camPointIndex = 0, bosPointIndex = 0;
  bool isCamPlaying = false, isBosPlaying = false;
  const AnimationPointJSC* curCamAni = nullptr;
  const AnimationPointJSC* curBosAni = nullptr;

  // Set-up in the game, once the trigger object is made.
  void Init(std::int32_t aniId);
  void Play();
  // Both paths in authoring mode: no locks, camera switching, grey filter or banner.
  void PlayEditor();
  void SetGameState(wf::Ref<CombatEntity> entity, std::int32_t state) { (void)entity, (void)state; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void CameraPathStep();
  void BossPathStep();
  void ShowEndTest();
  void ShowEnd();
  void GiveBack();
  bool FindBoss();

  bool isPlaying_ = false;
  bool skillFrozen_ = false;  // the show froze the boss's skills
  std::uint32_t endCall_ = 0;
};

// Turns its camera's picture grey by `grayScaleAmount` (0 colour, 1 grey).
class ShaderBossShow : public wf::PostEffect {
 public:
  static const wf::TypeInfo& Type();
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }
  ShaderBossShow();
  ~ShaderBossShow() override;
  wf::Ref<wf::Shader> curShader;
  float grayScaleAmount = 0;

  // Made from the shader on first use; never saved with the scene.
  wf::Material* material();
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnRenderImage(wf::RenderTexture& source, wf::RenderTexture* destination) override;

 private:
  std::unique_ptr<wf::Material> curMaterial;
};

// The boss's name banner on the UI, on the left (type 1) or the right (type 2).
class BossInofShow : public wf::Component {
 public:
  static const wf::TypeInfo& Type();
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }
  wf::Ref<wf::Camera> bossCamera;
  wf::Ref<wf::SceneObject> obj_left, obj_right;
  wf::Ref<wf::UISprite> boss_name_Left, boss_name_right;
  std::int32_t type = 0;

  void Awake() override;
  void SetName(const std::string& name, std::int32_t side);
  void Show();
  void Hide();
  void PlayForward();
  // The banner's object goes.
  void PlayReverse();
  void End() {}

 private:
  void FindParts();
};

// An attach point on a model.
class BipPoint : public wf::Component {
 public:
  static const wf::TypeInfo& Type();
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }
  bool IsShow() const;
  void Show(bool isShow);
};
class BonePoint : public BipPoint {
 public:
  static const wf::TypeInfo& Type();
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }
};

// One key point of a show path while it is authored in a scene.
class AnimationPoint : public wf::Component {
 public:
  static const wf::TypeInfo& Type();
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }
  std::int32_t AniType = 0;  // a clip kind of the unit's clip player
  float AniTime = 0;
  wf::Vector3 Pos{0, 0, 0}, Rot{0, 0, 0};
  float Delay = 0, Time = 0;
  std::string Fun = "0";
  wf::Vector3 VibrationV3{0, 0, 0};
  float VibrationTime = 0, VibrationDelay = 0;
  wf::Ref<wf::SceneObject> targe;

  void ToObject(const AnimationPointJSC& point);
  void ToJson(AnimationPointJSC& point) const;
};

}  // namespace game
