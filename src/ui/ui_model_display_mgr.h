// Live 3D models inside flat UI. Each stage is a hidden corner of the world with its own orthographic camera that
// draws one layer into a render texture; a texture widget (UIFBXDisplaySprite) shows that texture. The manager, a
// component on "UI_ModelDisplay" kept across scene loads, loads models by config id, caches up to ten per stage and
// shows only the one asked for last.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "combat/units/animation_runner.h"
#include "platform/base/maths.h"
#include "platform/scene/scene_object.h"
#include "platform/widgets/ui_sprite.h"

namespace wf {
class Camera;
class RenderTexture;
class UIDragSpin;
}  // namespace wf

namespace game {

class ZEvent;

enum class UIModelDisplayType : std::int32_t { MDT_Heros = 0, MDT_Pet = 1, MDT_End = 2 };
const char* UIModelDisplayTypeName(UIModelDisplayType type);

// One stage: its root, camera, render texture, optional hero light and cached models by config id.
class UIModelDisplay {
 public:
  static constexpr int kMaxModels = 10;

  wf::Ref<wf::SceneObject> root;
  std::map<std::int32_t, wf::Ref<wf::SceneObject>> modelList;
  wf::Ref<wf::Camera> camera;
  wf::Ref<wf::SceneObject> light;
  std::shared_ptr<wf::RenderTexture> texture;
  int go_layer = 20;
  int camera_depth = 0;
  // One bit a bound widget, as the script layer reads it: 1 is none bound, each bind doubles it.
  int attach = 1;

  bool LightState() const { return lightState_; }

  void Attach();
  void Detach();
  bool Attached() const { return attach != 1; }
  void Render();
  void OpenLight();
  void CloseLight();
  void Clear();

 private:
  void Show(bool on);
  int binds_ = 0;  // the widgets bound now; never below none
  bool lightState_ = false;
};

class UIFBXDisplaySprite;

class UIModelDisplayMgr : public wf::Component {
 public:
  using Action = std::function<void()>;
  using AniType = AnimationRunner::AniType;

  // The manager, made with its object on first read.
  static UIModelDisplayMgr& Instance();
  // The manager when one exists; never makes one.
  static UIModelDisplayMgr* Existing();

  wf::Ref<wf::SceneObject> uiModelRoot;
  std::map<UIModelDisplayType, std::int32_t> idDic;
  std::map<UIModelDisplayType, UIModelDisplay> uiModelList;

  void Init();
  bool BindUIFBXSprite(UIModelDisplayType type, UIFBXDisplaySprite* sp);
  void UnbindUIFBXSprite(UIModelDisplayType type);
  void AttachObject(UIModelDisplayType type, std::int32_t id, Action action, bool isHero);
  void SetUIModelDisplay(UIModelDisplayType type, bool active);
  void SetUIModelCameraFOV(UIModelDisplayType type, float fCameraFOV);
  void SetTransform(wf::Vector3 pos, wf::Vector3 rot, UIModelDisplayType type, std::int32_t id, float sca);
  void PlayAniamtion(UIModelDisplayType type, std::int32_t id, AniType ani);
  void PlayAniamtion(UIModelDisplayType type, std::int32_t id, const std::string& ani, bool isHero);
  void PlayMonsterAniamtion(UIModelDisplayType type, std::int32_t id, AniType ani);
  AnimationRunner* GetCurModelAnimation(UIModelDisplayType type, std::int32_t id);
  void SetActive(UIModelDisplayType type, std::int32_t id, bool action);
  void RelationSpin(wf::UIDragSpin* spin, UIModelDisplayType type, std::int32_t id);
  void ChangeGaoliangShader(UIModelDisplayType type, std::int32_t id, bool isHero);
  bool IsThere(UIModelDisplayType type, std::int32_t id) const;
  wf::SceneObject* GetModel(UIModelDisplayType type, std::int32_t id);
  void ClearModel();
  void Clear();

  UIModelDisplay* Stage(UIModelDisplayType type);
  void OnDestroy() override;

  static constexpr const char* kHighlightSourceShader = "MarvokeShader/Characters/CharactersTemplateWithNormal";
  static constexpr const char* kHighlightShader = "Rudazo/VavUroVavIz";

 private:
  void CreateUIModelDisplay(UIModelDisplayType type, int width, int height, int layer, int depth, float y);
  void BuildStage(UIModelDisplay& stage, UIModelDisplayType type, int width, int height, float y);
  void SetActive(UIModelDisplayType type, bool active);
  void CreatHeroModel(UIModelDisplayType type, std::int32_t id, Action action, const std::string& name);
  void AttachObject(UIModelDisplayType type, std::int32_t id, wf::SceneObject* obj);
  void Loaded(UIModelDisplayType type, std::int32_t id, const Action& action, wf::Object* asset);
  static const char* ModelPath(UIModelDisplayType type);
  void EventHeroLightState(ZEvent& ev);
  void PlayOn(UIModelDisplayType type, std::int32_t id, const std::string& clip, AnimationRunner::AniState state,
              bool loops);
  bool listening_ = false;
};

// A texture widget that shows a stage's picture.
class UIFBXDisplaySprite : public wf::UITexture {
 public:
  static constexpr const char* kShader = "Unlit/Transparent Colored10";

  wf::Ref<wf::Texture> mainTexture_;
  UIModelDisplayType type = UIModelDisplayType::MDT_End;

  bool Bind(UIModelDisplayType t);
  void UnBind();
  wf::Texture* mainTexture() const override;
  void RefreshDrawCall();
};

}  // namespace game
