// The boss show's banner, grey filter and authoring markers.
#include "combat/units/animation_runner.h"
#include "combat/units/combat_entity.h"
#include "core/scene_node.h"
#include "platform/base/application.h"
#include "platform/base/type_info.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/tween/tweener.h"
#include "platform/widgets/ui_sprite.h"
#include "presentation/boss_animation_config.h"
#include "presentation/boss_animation_mgr.h"

namespace game {
namespace {

// Takes the object as its first parameter, the form that MethodOf registers below, and passes the
// entity reference and the state number on unchanged.
void SetGameState(BossAnimationMgr* m, wf::Ref<CombatEntity> entity, std::int32_t state) {
  m->SetGameState(entity, state);
}
// Bridges a name received by value to the member, which takes it by const reference; the string
// lives until the call returns.
void SetName(BossInofShow* b, std::string name, std::int32_t type) { b->SetName(name, type); }
// NAME and TrigerDistance belong to the class and not to an object, so this function and the next
// wrap them as calls that can be registered as the getters "get_NAME" and "get_TrigerDistance".
std::string TriggerName() { return BossAnimationMgr::NAME; }
float TriggerDistance() { return BossAnimationMgr::TrigerDistance; }

// Described with their own code, so that the trigger template's copies keep them and their fields.
struct BossShowDescriptions {
  // The builder is a temporary that ends with this initialiser; only the address from info() is
  // kept, and Type() hands it out. The strings are the registered names, separate from the C++
  // identifiers, so renaming a member in C++ must leave its string as it is.
  const wf::TypeInfo* mgr = &wf::TypeBuilder<BossAnimationMgr>("BossAnimationMgr")
                                 .Method<&TriggerName>("get_NAME")
                                 .Method<&TriggerDistance>("get_TrigerDistance")
                                 .Field("isEditorPattern", &BossAnimationMgr::isEditorPattern)
                                 .Field("BossUIAsset", &BossAnimationMgr::BossUIAsset)
                                 .Field("Targer", &BossAnimationMgr::Targer)
                                 .Field("BossCamera", &BossAnimationMgr::BossCamera)
                                 .Field("BossAniId", &BossAnimationMgr::BossAniId)
                                 .Field("isTriger", &BossAnimationMgr::isTriger)
                                 .Property<&BossAnimationMgr::IsPlaying>("IsPlaying")
                                 .Method<&BossAnimationMgr::Init>("Init")
                                 .Method<&BossAnimationMgr::Play>("Play")
                                 .Method<&BossAnimationMgr::PlayEditor>("PlayEditor")
                                 .MethodOf<&SetGameState>("SetGameState")
                                 .info();
  const wf::TypeInfo* grey = &wf::TypeBuilder<ShaderBossShow>("ShaderBossShow")
                                  .Field("curShader", &ShaderBossShow::curShader)
                                  .Field("grayScaleAmount", &ShaderBossShow::grayScaleAmount)
                                  .info();
  const wf::TypeInfo* banner = &wf::TypeBuilder<BossInofShow>("BossInofShow")
                                    .Field("type", &BossInofShow::type)
                                    .MethodOf<&SetName>("SetName")
                                    .Method<&BossInofShow::Show>("Show")
                                    .Method<&BossInofShow::Hide>("Hide")
                                    .Method<&BossInofShow::PlayForward>("PlayForward")
                                    .Method<&BossInofShow::PlayReverse>("PlayReverse")
                                    .Method<&BossInofShow::End>("End")
                                    .info();
  const wf::TypeInfo* bip =
      &wf::TypeBuilder<BipPoint>("BipPoint").Method<&BipPoint::IsShow>("IsShow").Method<&BipPoint::Show>("Show").info();
  // Reads *bip while it is being initialised. Members are initialised in the order of their
  // declaration, so `bip` must stay declared above `bone`, or a pointer not yet set would be
  // followed.
  const wf::TypeInfo* bone = &wf::TypeBuilder<BonePoint>("BonePoint").Base(*bip).info();
  const wf::TypeInfo* point = &wf::TypeBuilder<AnimationPoint>("AnimationPoint")
                                   .Field("AniType", &AnimationPoint::AniType)
                                   .Field("AniTime", &AnimationPoint::AniTime)
                                   .Field("Pos", &AnimationPoint::Pos)
                                   .Field("Rot", &AnimationPoint::Rot)
                                   .Field("Delay", &AnimationPoint::Delay)
                                   .Field("Time", &AnimationPoint::Time)
                                   .Field("Fun", &AnimationPoint::Fun)
                                   .Field("VibrationV3", &AnimationPoint::VibrationV3)
                                   .Field("VibrationTime", &AnimationPoint::VibrationTime)
                                   .Field("VibrationDelay", &AnimationPoint::VibrationDelay)
                                   .Field("targe", &AnimationPoint::targe)
                                   .info();
};

// The table is built on first use, and all of its descriptions come into being together, whichever
// class is asked for first.
BossShowDescriptions& Descriptions() { return wf::Lazy<BossShowDescriptions>(); }

}  // namespace

const wf::TypeInfo& BossAnimationMgr::Type() { return *Descriptions().mgr; }
const wf::TypeInfo& ShaderBossShow::Type() { return *Descriptions().grey; }
const wf::TypeInfo& BossInofShow::Type() { return *Descriptions().banner; }
const wf::TypeInfo& BipPoint::Type() { return *Descriptions().bip; }
const wf::TypeInfo& BonePoint::Type() { return *Descriptions().bone; }
const wf::TypeInfo& AnimationPoint::Type() { return *Descriptions().point; }

// ---- The banner. ----

void BossInofShow::Awake() { FindParts(); }

// Looks the parts up by node name. The two sides come first because each name sprite is searched
// below its own side. Running it again simply replaces the references.
void BossInofShow::FindParts() {
  obj_left = wf::Ref<wf::SceneObject>(SceneNodeVisitor::FindChild(&gameObject(), "Texture_bj_left"));
  obj_right = wf::Ref<wf::SceneObject>(SceneNodeVisitor::FindChild(&gameObject(), "Texture_bj_right"));
  // A missing side, a missing node or a node without a sprite gives an empty reference instead of
  // an error, so a banner with only one side still works.
  auto sprite = [](wf::SceneObject* side, const char* name) {
    wf::SceneObject* node = side ? SceneNodeVisitor::FindChild(side, name) : nullptr;
    return wf::Ref<wf::UISprite>(node ? node->GetComponent<wf::UISprite>() : nullptr);
  };
  boss_name_Left = sprite(obj_left.Alive(), "Sprite_name_left");
  boss_name_right = sprite(obj_right.Alive(), "Sprite_name_right");
  bossCamera = wf::Ref<wf::Camera>(GetComponent<wf::Camera>());
}

// Side 1 is the left half and side 2 the right. With side 2 the left half goes off, the right half
// goes on and the name goes to the right sprite. The side is kept in `type`, which PlayForward
// reads later, so this must be called before it.
void BossInofShow::SetName(const std::string& name, std::int32_t side) {
  if (!obj_left && !obj_right) FindParts();  // a copy made switched off was not awake yet
  type = side;
  if (wf::SceneObject* left = obj_left.Alive()) left->SetActive(type == 1);
  if (wf::SceneObject* right = obj_right.Alive()) right->SetActive(type == 2);
  wf::UISprite* sprite = type == 1 ? boss_name_Left.Alive() : boss_name_right.Alive();
  if (!sprite) return;
  // The name comes before the resize, because MakePixelPerfect takes its size from the sprite that
  // is currently selected.
  sprite->set_spriteName(name);
  sprite->MakePixelPerfect();
}

// Switches the whole banner; which half is on inside it stays as SetName left it.
void BossInofShow::Show() { gameObject().SetActive(true); }
void BossInofShow::Hide() { gameObject().SetActive(false); }

// Fades the half chosen by `type`: 1 takes the left, any other value the right. The `true` extends
// the search to inactive children, and only the first fade found is started. A half without a fade
// is left as it is.
void BossInofShow::PlayForward() {
  wf::SceneObject* side = type == 1 ? obj_left.Alive() : obj_right.Alive();
  if (!side) return;
  if (auto* fade = side->GetComponentInChildren<wf::TweenAlpha>(true)) fade->PlayForward();
}

// Plays nothing backwards: it removes the whole banner object, so a caller must not count on using
// the banner again afterwards.
void BossInofShow::PlayReverse() { wf::Destroy(&gameObject()); }

// ---- The grey filter. ----

ShaderBossShow::ShaderBossShow() = default;
// Defined here, where material.h is included, because deleting the owned material needs its
// complete type.
ShaderBossShow::~ShaderBossShow() = default;

// Builds the material on first need and keeps it until the filter is disabled or destroyed. A
// shader assigned while a material exists therefore takes effect only after the filter has been
// switched off and on. Returns null without a shader.
wf::Material* ShaderBossShow::material() {
  if (!curMaterial) {
    wf::Shader* shader = curShader.Alive();
    if (!shader) return nullptr;
    curMaterial = std::make_unique<wf::Material>(shader);
  }
  return curMaterial.get();
}

void ShaderBossShow::Start() {
  if (!wf::SystemInfo::supportsImageEffects()) {
    set_enabled(false);
    return;
  }
  // Only a shader that is present but unsupported switches the filter off. With none assigned the
  // component stays on and OnRenderImage copies the picture unchanged, so a shader can still be
  // assigned later.
  if (wf::Shader* shader = curShader.Alive(); shader && !shader->isSupported()) set_enabled(false);
}

// The destination has to be written on every path, since it becomes the picture that is shown;
// without a material the source is copied across plainly.
void ShaderBossShow::OnRenderImage(wf::RenderTexture& source, wf::RenderTexture* destination) {
  // The shader is tested on each call, even when a material is cached, so losing the shader brings
  // the plain copy back.
  wf::Material* m = curShader ? material() : nullptr;
  if (!m) {
    wf::Graphics::Blit(source, destination);
    return;
  }
  // Set again for each picture, so a change to grayScaleAmount shows in the next one without any
  // further call.
  m->SetFloat("_LuminosityAmount", grayScaleAmount);
  wf::Graphics::Blit(source, destination, m);
}

// Frees the material while the filter is off; the next rendered picture after enabling builds a
// new one. OnDestroy repeats the reset, which does nothing when the pointer is already empty.
void ShaderBossShow::OnDisable() { curMaterial.reset(); }
void ShaderBossShow::OnDestroy() { curMaterial.reset(); }

// ---- Authoring markers. ----

bool BipPoint::IsShow() const { return gameObject().activeSelf(); }
// Sets the marker's own switch. IsShow reads that same switch, so it can return true while an
// inactive parent keeps the marker hidden.
void BipPoint::Show(bool isShow) { gameObject().SetActive(isShow); }

// Fills the marker from its stored form and then moves the scene object there, so that the marker
// can be seen and edited in place.
void AnimationPoint::ToObject(const AnimationPointJSC& point) {
  // The stored form holds the animation's name and the marker its number. A name that is not in
  // the dictionary leaves 0.
  AniType = 0;
  for (const auto& [kind, name] : AnimationRunner::AniTypeDic())
    if (name == point.anitype()) AniType = static_cast<std::int32_t>(kind);
  AniTime = point.anitime();
  Pos = PosOf(point);
  Rot = RotOf(point);
  Delay = point.delay();
  Time = point.time();
  Fun = point.fun();
  VibrationV3 = game::VibrationV3(point);
  VibrationTime = point.vibrationtime();
  VibrationDelay = point.vibrationdelay();
  // Rot holds Euler angles and is turned into a quaternion only here. The angles stay in the field
  // because a quaternion does not give back the same three numbers for every rotation.
  transform().set_position(Pos);
  transform().set_rotation(wf::Euler(Rot));
}

// The reverse of ToObject, writing into a message the caller owns.
void AnimationPoint::ToJson(AnimationPointJSC& point) const {
  point.set_anitype(AnimationRunner::NameOf(static_cast<AnimationRunner::AniType>(AniType)));
  point.set_anitime(AniTime);
  // The position comes from the transform and not from Pos, so a marker dragged to (1, 2, 3) is
  // stored there even if Pos still holds the loaded place. The rotation below comes from Rot.
  const wf::Vector3 at = transform().position();
  point.set_px(at.x);
  point.set_py(at.y);
  point.set_pz(at.z);
  point.set_rx(Rot.x);
  point.set_ry(Rot.y);
  point.set_rz(Rot.z);
  point.set_delay(Delay);
  point.set_time(Time);
  point.set_fun(Fun);
  point.set_vx(VibrationV3.x);
  point.set_vy(VibrationV3.y);
  point.set_vz(VibrationV3.z);
  point.set_vibrationtime(VibrationTime);
  point.set_vibrationdelay(VibrationDelay);
}

}  // namespace game
