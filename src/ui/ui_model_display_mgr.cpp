// The manager's life: made on first read, its two stages built once, the hero light following the scene, widgets
// bound and unbound, and everything let go by Clear.
#include "ui/ui_model_display_mgr.h"

#include <stdexcept>

#include "core/edebug.h"
#include "core/estring.h"
#include "core/event_bus.h"
#include "platform/assets/asset_bundle.h"
#include "platform/base/application.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh.h"
#include "startup/asset_mgr.h"
#include "ui/ui_assets.h"

namespace game {
namespace {

constexpr const char* kObjectName = "UI_ModelDisplay";
constexpr const char* kHeroLights = "HeroLights";
constexpr int kTextureWidth = 1280, kTextureHeight = 720;
constexpr int kStageLayer = 20;
constexpr int kDepthBits = 16;  // enough for a camera whose far plane is 10 away
// The stages sit far below any level, so no scene camera that draws every layer comes across them.
constexpr wf::Vector3 kHiddenCorner{0, -500, 0};
// A checkpoint whose scene keeps the hero light off.
constexpr std::int32_t kNoLightCheckpoint = 100;

// The reference goes dead with its object, so a destroyed manager counts as none.
struct TheManager {
  wf::Ref<UIModelDisplayMgr> instance;
};

wf::SceneObject* Child(wf::SceneObject& parent, const std::string& name) {
  wf::SceneObject* made = wf::SceneObject::Create(name);
  made->transform().SetParent(&parent.transform(), false);
  return made;
}

// The built-in light, or a plain one of the same name when the program carries none.
wf::SceneObject* MakeHeroLight() {
  if (wf::SceneObject* made = InstantiateAsset(wf::Resources::Load(kHeroLights))) return made;
  wf::SceneObject* made = wf::SceneObject::Create(kHeroLights);
  made->AddComponent<wf::Light>();
  return made;
}

}  // namespace

// Never creates a manager, so unbinding a widget or clearing models during teardown cannot bring
// one back.
UIModelDisplayMgr* UIModelDisplayMgr::Existing() { return wf::Lazy<TheManager>().instance.Alive(); }

UIModelDisplayMgr& UIModelDisplayMgr::Instance() {
  if (UIModelDisplayMgr* kept = Existing()) return *kept;
  wf::SceneObject* holder = wf::SceneObject::Create(kObjectName);
  holder->transform().set_position(kHiddenCorner);
  auto* made = holder->AddComponent<UIModelDisplayMgr>();
  wf::Lazy<TheManager>().instance = wf::Ref<UIModelDisplayMgr>(made);
  return *made;
}

// May run again: stages already built are kept and the listener is added once, but idDic is reset.
void UIModelDisplayMgr::Init() {
  uiModelRoot = wf::Ref<wf::SceneObject>(&gameObject());
  // Both stages share one layer, so only height keeps them out of each other's picture. An
  // orthographic size of 1.4 sees 1.4 up and down: -1.4 to 1.4 for this stage, 3.6 to 6.4 for the
  // one at height 5.
  CreateUIModelDisplay(UIModelDisplayType::MDT_Heros, kTextureWidth, kTextureHeight, kStageLayer, 0, 0);
  CreateUIModelDisplay(UIModelDisplayType::MDT_Pet, kTextureWidth, kTextureHeight, kStageLayer, 0, 5);
  if (!listening_) {
    ZEventCenter::AddEventListener("SCENE_LOAD_OK",
                                   EventFunc<ZEvent>::Bind<&UIModelDisplayMgr::EventHeroLightState>(this));
    listening_ = true;
  }
  idDic = {{UIModelDisplayType::MDT_Heros, -1}, {UIModelDisplayType::MDT_Pet, -1}};
  wf::DontDestroyOnLoad(&gameObject());
  // The hook captures nothing and looks the manager up when called, so it may outlive this object.
  AssetMgr::data().host.clearUIModels = [] {
    if (UIModelDisplayMgr* mgr = Existing()) mgr->ClearModel();
  };
}

void UIModelDisplayMgr::CreateUIModelDisplay(UIModelDisplayType type, int width, int height, int layer, int depth,
                                             float y) {
  if (uiModelList.count(type)) return;
  UIModelDisplay stage;
  stage.go_layer = layer;
  stage.camera_depth = depth;
  try {
    // The stage is filled by reference, so if a step throws, the root made so far can be found and
    // destroyed with its children. The type then stays out of uiModelList and binding to it
    // returns false.
    BuildStage(stage, type, width, height, y);
  } catch (const std::exception& ex) {
    if (wf::SceneObject* half = stage.root.Alive()) wf::Destroy(half);
    EDebug::LogError(EString::EFormat("CreateUIModelDisplay_{0} Failed!", UIModelDisplayTypeName(type)));
    return;
  }
  uiModelList.emplace(type, std::move(stage));
}

void UIModelDisplayMgr::BuildStage(UIModelDisplay& stage, UIModelDisplayType type, int width, int height, float y) {
  wf::SceneObject* root = Child(gameObject(), EString::EFormat("ModelDisplay_{0}", UIModelDisplayTypeName(type)));
  stage.root = wf::Ref<wf::SceneObject>(root);
  root->set_layer(stage.go_layer);
  root->transform().set_localPosition({0, y, 0});
  // The stage owns the texture; the camera and the bound widgets only refer to it, so it must stay
  // in uiModelList while they draw.
  stage.texture = std::make_shared<wf::RenderTexture>(width, height, kDepthBits);
  stage.texture->name = root->name();

  wf::SceneObject* eye = Child(*root, "Camera");
  eye->set_layer(stage.go_layer);
  // Placed 5 in front of the root and turned half round, the camera looks back at it; the far
  // plane of 10 lets it see as far as 5 behind the root.
  eye->transform().set_localPosition({0, 0, 5});
  eye->transform().set_localEulerAngles({0, 180, 0});
  auto* camera = eye->AddComponent<wf::Camera>();
  camera->clearFlags = wf::CameraClear::SolidColor;
  camera->backgroundColor = {0, 0, 0, 0};
  // Layer 20 gives the mask 1 << 20, so a model must be on that layer to appear. The & 31 keeps
  // the shift within 32 bits.
  camera->cullingMask = 1u << (stage.go_layer & 31);
  camera->orthographic = true;
  camera->orthographicSize = 1.4f;
  camera->farClipPlane = 10;
  camera->depth = static_cast<float>(stage.camera_depth);
  camera->targetTexture = wf::Ref<wf::RenderTexture>(stage.texture.get());
  // Off until the first bind, when Attach turns it on.
  camera->set_enabled(false);
  stage.camera = wf::Ref<wf::Camera>(camera);

  if (type == UIModelDisplayType::MDT_Heros) {
    wf::SceneObject* light = MakeHeroLight();
    // Reparenting without keeping the world pose could turn the light, so its world rotation is
    // saved here and written back after the move.
    wf::Quaternion kept = light->transform().rotation();
    light->transform().SetParent(&root->transform(), false);
    light->transform().set_localPosition({0, 0, 0});
    light->transform().set_localScale({1, 1, 1});
    light->transform().set_rotation(kept);
    stage.light = wf::Ref<wf::SceneObject>(light);
    stage.CloseLight();
  }
  root->SetActive(false);  // idle until a widget shows it
}

UIModelDisplay* UIModelDisplayMgr::Stage(UIModelDisplayType type) {
  auto it = uiModelList.find(type);
  return it == uiModelList.end() ? nullptr : &it->second;
}

// Each successful bind adds one to the stage's count and needs one unbind; a false result has
// counted nothing.
bool UIModelDisplayMgr::BindUIFBXSprite(UIModelDisplayType type, UIFBXDisplaySprite* sp) {
  UIModelDisplay* stage = Stage(type);
  if (!stage || !sp) return false;
  sp->mainTexture_ = wf::Ref<wf::Texture>(stage->texture.get());
  stage->Attach();
  return true;
}

// UIFBXDisplaySprite::UnBind sets its type to MDT_End afterwards, which has no stage, so unbinding
// a widget twice does not take away another widget's count.
void UIModelDisplayMgr::UnbindUIFBXSprite(UIModelDisplayType type) {
  if (UIModelDisplay* stage = Stage(type)) stage->Detach();
}

// Ignored while no widget is bound. It switches only the root and leaves the bind count alone, so
// a later Attach or Detach sets the root's state anew.
void UIModelDisplayMgr::SetUIModelDisplay(UIModelDisplayType type, bool active) {
  UIModelDisplay* stage = Stage(type);
  if (!stage || !stage->Attached()) return;
  if (wf::SceneObject* root = stage->root.Alive()) root->SetActive(active);
}

void UIModelDisplayMgr::SetUIModelCameraFOV(UIModelDisplayType type, float fCameraFOV) {
  if (UIModelDisplay* stage = Stage(type))
    if (wf::Camera* camera = stage->camera.Alive()) camera->fieldOfView = fCameraFOV;
}

// An event without an argument, or with checkpoint 100, turns the hero light off; 101, for
// example, turns it on.
void UIModelDisplayMgr::EventHeroLightState(ZEvent& ev) {
  UIModelDisplay* stage = Stage(UIModelDisplayType::MDT_Heros);
  if (!stage) return;
  bool carries = ev.arg.kind() != wf::ValueKind::None;
  if (carries && ev.arg.ToInt() != kNoLightCheckpoint)
    stage->OpenLight();
  else
    stage->CloseLight();
}

// Destroys the models only; stages, textures and bind counts stay.
void UIModelDisplayMgr::ClearModel() {
  for (auto& [type, stage] : uiModelList) stage.Clear();
}

void UIModelDisplayMgr::Clear() {
  if (listening_) {
    ZEventCenter::RemoveEventListener("SCENE_LOAD_OK",
                                      EventFunc<ZEvent>::Bind<&UIModelDisplayMgr::EventHeroLightState>(this));
    listening_ = false;
  }
  // The models go first, because the stages hold the only list of them used here.
  ClearModel();
  uiModelList.clear();
  TheManager& kept = wf::Lazy<TheManager>();
  // Forgotten before the destruction, so Existing gives null from here on and the next Instance
  // call makes a new manager.
  if (kept.instance.Alive() == this) kept.instance = nullptr;
  wf::Destroy(&gameObject());
}

// Covers an object destroyed without Clear, where the event centre would otherwise keep a handler
// bound to a dead manager. After Clear, listening_ is already false and nothing is removed twice.
void UIModelDisplayMgr::OnDestroy() {
  if (listening_)
    ZEventCenter::RemoveEventListener("SCENE_LOAD_OK",
                                      EventFunc<ZEvent>::Bind<&UIModelDisplayMgr::EventHeroLightState>(this));
  listening_ = false;
}

}  // namespace game
