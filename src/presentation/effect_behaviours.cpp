/*
 * Holds small, independent components for effects and scene objects: they delay, destroy or switch
 * off an object, align it to the ground, fade, follow, face the camera, scroll a texture or swap
 * materials. Their type descriptions sit in one shared struct that the Type methods read. Delayed
 * calls go through BehaviourUtil and hold a weak reference, so a call that comes after its
 * component is gone does nothing.
 */
#include "presentation/effect_behaviours.h"

#include <algorithm>
#include <cmath>

#include "core/behaviour_util.h"
#include "core/scene_node.h"
#include "platform/animation/animation.h"
#include "platform/base/application.h"
#include "platform/base/random.h"
#include "platform/base/type_info.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/scene/scene.h"

namespace game {
namespace {

// Each member builds one description when the struct is made. The quoted names are separate from
// the C++ names, so renaming a member in code leaves its described name unchanged. State such as
// DelayDestroy::endTime is not described.
struct EffectBehaviourDescriptions {
  const wf::TypeInfo* shaderList =
      &wf::TypeBuilder<AssetShaderList>("AssetShaderList").Field("goList", &AssetShaderList::goList).info();
  const wf::TypeInfo* assetsList = &wf::TypeBuilder<AssetsList>("AssetsList")
                                        .Field("keys", &AssetsList::keys)
                                        .Field("assets", &AssetsList::assets)
                                        .Method<&AssetsList::GetAsset>("GetAsset")
                                        .Method<&AssetsList::Clear>("Clear")
                                        .info();
  const wf::TypeInfo* mainList =
      &wf::TypeBuilder<ShaderList>("ShaderList").Field("mainList", &ShaderList::mainList).info();
  const wf::TypeInfo* delay = &wf::TypeBuilder<Delay>("Delay")
                                   .Field("delayTime", &Delay::delayTime)
                                   .Field("isDelayCall", &Delay::isDelayCall)
                                   .Method<&Delay::DelayFunc>("DelayFunc")
                                   .info();
  const wf::TypeInfo* delayAni = &wf::TypeBuilder<DelayAni>("DelayAni").Field("ani", &DelayAni::ani).info();
  // The cast gives the field pointer the type of a DelayDestroy member; the address of an
  // inherited member would otherwise carry the base class's type.
  const wf::TypeInfo* delayDestroy =
      &wf::TypeBuilder<DelayDestroy>("DelayDestroy")
           .Field("ignoreTimeScale", static_cast<bool DelayDestroy::*>(&DelayDestroy::ignoreTimeScale))
           .Field("delay", &DelayDestroy::delay)
           .info();
  const wf::TypeInfo* watcher =
      &wf::TypeBuilder<DistanceWatcher>("DistanceWatcher").Field("reference", &DistanceWatcher::reference).info();
  const wf::TypeInfo* adjust = &wf::TypeBuilder<EffectAdjust>("EffectAdjust").info();
  const wf::TypeInfo* ghost = &wf::TypeBuilder<GhostItem>("GhostItem")
                                   .Field("duration", &GhostItem::duration)
                                   .Field("deleteTime", &GhostItem::deleteTime)
                                   .Field("meshRenderer", &GhostItem::meshRenderer)
                                   .info();
  const wf::TypeInfo* changeParent = &wf::TypeBuilder<ChangeParent>("ChangeParent")
                                          .Method<&ChangeParent::Init>("Init")
                                          .Method<&ChangeParent::OnChange>("OnChange")
                                          .info();
  const wf::TypeInfo* follower =
      &wf::TypeBuilder<PositionFollower>("PositionFollower").Field("reference", &PositionFollower::reference).info();
  const wf::TypeInfo* billboard = &wf::TypeBuilder<FixScreenSizeBillBoard>("FixScreenSizeBillBoard")
                                       .Field("fixScreenSize", &FixScreenSizeBillBoard::fixScreenSize)
                                       .Field("scaleAdjust", &FixScreenSizeBillBoard::scaleAdjust)
                                       .info();
  const wf::TypeInfo* scroll = &wf::TypeBuilder<AnimationScrollTexture1>("AnimationScrollTexture1")
                                    .Field("Speed", &AnimationScrollTexture1::Speed)
                                    .Method<&AnimationScrollTexture1::Main>("Main")
                                    .info();
  const wf::TypeInfo* heroMaterial = &wf::TypeBuilder<HeorSetMaterial>("HeorSetMaterial")
                                          .Field("NormalMat", &HeorSetMaterial::NormalMat)
                                          .Field("GaoguangMat", &HeorSetMaterial::GaoguangMat)
                                          .Field("CurRender", &HeorSetMaterial::CurRender)
                                          .Method<&HeorSetMaterial::SetMaterials>("SetMaterials")
                                          .info();
};

EffectBehaviourDescriptions& Descriptions() { return wf::Lazy<EffectBehaviourDescriptions>(); }

// Leaves out the square root, so a caller must compare the result with a squared limit.
float SquaredDistance(wf::Vector3 a, wf::Vector3 b) {
  wf::Vector3 d = a - b;
  return d.x * d.x + d.y * d.y + d.z * d.z;
}

// The shortest turn that carries direction `from` onto `to`; opposite directions turn half round a side axis.
wf::Quaternion FromTo(wf::Vector3 from, wf::Vector3 to) {
  from = wf::Normalized(from);
  to = wf::Normalized(to);
  float cosine = glm::dot(from, to);
  // Near opposite directions both 1 + cosine and the cross product approach zero and could not be
  // normalised. The side axis comes from a cross product with x, or with z when `from` itself lies
  // along x.
  if (cosine < -0.9999f) {
    wf::Vector3 side = glm::cross(wf::Vector3{1, 0, 0}, from);
    if (glm::dot(side, side) < 1e-6f) side = glm::cross(wf::Vector3{0, 0, 1}, from);
    return wf::AngleAxis(180, wf::Normalized(side));
  }
  wf::Vector3 axis = glm::cross(from, to);
  // The scalar 1 + cosine and the cross product give the half angle once normalised: for a 90
  // degree turn both have length 1, which becomes 0.707 each, the cosine and sine of 45 degrees.
  return glm::normalize(wf::Quaternion(1 + cosine, axis.x, axis.y, axis.z));
}

}  // namespace

const wf::TypeInfo& AssetShaderList::Type() { return *Descriptions().shaderList; }
const wf::TypeInfo& AssetsList::Type() { return *Descriptions().assetsList; }
const wf::TypeInfo& ShaderList::Type() { return *Descriptions().mainList; }
const wf::TypeInfo& Delay::Type() { return *Descriptions().delay; }
const wf::TypeInfo& DelayAni::Type() { return *Descriptions().delayAni; }
const wf::TypeInfo& DelayDestroy::Type() { return *Descriptions().delayDestroy; }
const wf::TypeInfo& DistanceWatcher::Type() { return *Descriptions().watcher; }
const wf::TypeInfo& EffectAdjust::Type() { return *Descriptions().adjust; }
const wf::TypeInfo& GhostItem::Type() { return *Descriptions().ghost; }
const wf::TypeInfo& ChangeParent::Type() { return *Descriptions().changeParent; }
const wf::TypeInfo& PositionFollower::Type() { return *Descriptions().follower; }
const wf::TypeInfo& FixScreenSizeBillBoard::Type() { return *Descriptions().billboard; }
const wf::TypeInfo& AnimationScrollTexture1::Type() { return *Descriptions().scroll; }
const wf::TypeInfo& HeorSetMaterial::Type() { return *Descriptions().heroMaterial; }

wf::Shader* AssetShaderList::At(int index) const {
  if (index < 0 || index >= static_cast<int>(goList.size())) return nullptr;
  return goList[static_cast<std::size_t>(index)].Alive();
}

// Keys and assets are paired by position. The first of several equal keys wins, and a key without
// a partner gives an empty text: with two keys and one asset the second key finds nothing.
std::string AssetsList::GetAsset(const std::string& key) const {
  auto at = std::find(keys.begin(), keys.end(), key);
  auto index = static_cast<std::size_t>(at - keys.begin());
  if (at == keys.end() || index >= assets.size()) return {};
  return assets[index];
}

void AssetsList::Clear() {
  keys.clear();
  assets.clear();
}

// Runs twice per delay. The first enable switches the object off and schedules DelayFunc; the
// enable that DelayFunc causes finds isDelayCall set, clears it and leaves the object on. The next
// enable after that starts a new delay.
void Delay::OnEnable() {
  if (isDelayCall) {
    isDelayCall = false;
    return;
  }
  gameObject().SetActive(false);
  // The call lives on the timer host, so it still comes while this object is switched off.
  BehaviourUtil::DelayCall(delayTime, [self = wf::Ref<Delay>(this)] {
    if (Delay* delay = self.Alive()) delay->DelayFunc();
  });
}

void Delay::DelayFunc() {
  // The flag must be set before the object is activated, or OnEnable would switch it off again and
  // schedule another round.
  isDelayCall = true;
  gameObject().SetActive(true);
}

// Starts the clip at a random point of its length, so copies of the same effect do not move in
// step. The component then removes only itself and leaves the object in place.
void DelayAni::Start() {
  wf::Animation* animation = ani ? ani.Alive() : GetComponent<wf::Animation>();
  if (animation && animation->clip()) {
    wf::AnimationClip* clip = animation->clip();
    std::string stateName = animation->defaultClipName.empty() ? clip->name : animation->defaultClipName;
    if (wf::AnimationState* state = animation->GetState(stateName))
      state->time = wf::Random::Instance().Range(0.0f, state->length());
  }
  wf::Destroy(this);
}

void DelayDestroy::Start() {
  // Here the timed Destroy does the waiting and the component is no longer needed. In the other
  // case it stays, and Update compares time() with endTime.
  if (!ignoreTimeScale) {
    wf::Destroy(&gameObject(), delay);
    wf::Destroy(this);
    return;
  }
  endTime = time() + delay;
}

void DelayDestroy::Update() {
  // endTime is set only in the ignoreTimeScale case, so the flag is tested before it is read.
  if (ignoreTimeScale && time() > endTime) wf::Destroy(&gameObject());
}

void DistanceWatcher::Update() {
  wf::Transform* target = reference.Alive();
  // The limit is a squared distance, so the object goes off within about 1.41 units of the
  // reference, and also when the reference is gone.
  if (!target || SquaredDistance(target->position(), transform().position()) < 2) gameObject().SetActive(false);
}

void EffectAdjust::Start() {
  tr = wf::Ref<wf::Transform>(&transform());
  beforPos = {0, 0, 0};
  Align();
}

void EffectAdjust::Update() {
  if (transform().position() != beforPos) Align();
}

void EffectAdjust::Align() {
  // The ray starts 100 above the object and runs 200 down, so it finds ground up to 100 above or
  // below. On a miss beforPos stays unchanged, and Update tries again as long as the position
  // differs from it.
  wf::Vector3 from = transform().position() + wf::Vector3{0, 100, 0};
  if (!wf::Physics::Raycast(from, {0, -1, 0}, hit, 200, wf::Layers::GetMask({"Ground", "T4MObj"}))) return;
  // Keep the heading: only the up axis follows the ground.
  wf::Quaternion tilt = FromTo(transform().up(), hit.normal);
  // The tilt multiplies from the left because up() and the hit normal are both world directions.
  transform().set_rotation(tilt * transform().rotation());
  beforPos = transform().position();
  ++alignments;
}

// The rim alpha is the share of the duration still left: with duration 2 and deleteTime 10 it is
// 0.5 at time 9. Returning at deleteTime keeps it from going below zero.
void GhostItem::Update() {
  float now = time();
  if (now >= deleteTime) {
    wf::Destroy(&gameObject());
    return;
  }
  wf::MeshRenderer* renderer = meshRenderer.Alive();
  wf::Material* material = renderer ? renderer->material() : nullptr;
  if (!material) return;
  wf::Color rim = material->GetColor("_RimColor");
  // A zero duration has nothing to fade through: the afterimage is fully faded at once.
  rim.a = duration > 0 ? (deleteTime - now) / duration : 0;
  material->SetColor("_RimColor", rim);
}

void ChangeParent::Init(float delayTime) {
  delayID = BehaviourUtil::DelayCall(delayTime, [self = wf::Ref<ChangeParent>(this)] {
    if (ChangeParent* c = self.Alive()) c->OnChange();
  });
}

// Without an "Effects" object in the scene the parent stays as it is.
void ChangeParent::OnChange() {
  wf::SceneObject* effects = wf::SceneObject::Find("Effects");
  if (!effects) return;
  SceneNodeHierarchy::ChangeParent(&gameObject(), effects, false);
}

void ChangeParent::OnDestroy() {
  if (delayID) BehaviourUtil::StopRoutine(delayID);
}

// Copies the position only, so rotation and scale remain the object's own; once the reference is
// gone it stays where it was.
void PositionFollower::Update() {
  if (wf::Transform* target = reference.Alive()) transform().set_position(target->position());
}

void FixScreenSizeBillBoard::Awake() { mainCamera = wf::Ref<wf::Camera>(wf::Camera::main()); }

// The scale is remembered on enable and put back on disable, so the factor from one enabled period
// does not build up in the next.
void FixScreenSizeBillBoard::OnEnable() { localScale = transform().localScale(); }

void FixScreenSizeBillBoard::OnDisable() { transform().set_localScale(localScale); }

// Each unit away from 14 counts only 0.3, which softens the growth. With adjust 1 the factor is
// 1.75 at distance 14, 2.125 at 24 and 1.375 at 4.
wf::Vector3 FixScreenSizeBillBoard::ScaleAt(wf::Vector3 remembered, float distance, float adjust) {
  return remembered * (((distance - 14) * 0.3f + 14) * 0.125f * adjust);
}

void FixScreenSizeBillBoard::Update() {
  wf::Camera* camera = mainCamera.Alive();
  if (!camera) return;
  wf::Transform& eye = camera->transform();
  wf::Vector3 position = transform().position();
  // Looks along the camera's forward direction rather than at the camera, so billboards across the
  // screen all stay parallel to the view plane.
  transform().LookAt(position + eye.forward(), eye.up());
  if (!fixScreenSize) return;
  float distance = std::sqrt(SquaredDistance(position, eye.position()));
  // Works from the remembered scale, not the current one, which would multiply itself up frame
  // after frame.
  transform().set_localScale(ScaleAt(localScale, distance, scaleAdjust));
}

void AnimationScrollTexture1::FixedUpdate() {
  auto* renderer = GetComponent<wf::Renderer>();
  wf::Material* material = renderer ? renderer->material() : nullptr;
  // The offset travels in a colour's four channels, with the vertical part in the second. It
  // follows from the absolute time, so objects of equal Speed scroll together: time 2 and Speed
  // 0.5 give -1.
  if (material) material->SetColor("_MainTex_Offset", {0, -(ScriptComponentBase::time() * Speed), 0, 0});
}

// Replaces the renderer's whole material list, so each of the two lists must hold an entry for
// every slot in slot order.
void HeorSetMaterial::SetMaterials(bool isGaoguang) {
  if (wf::SkinnedMeshRenderer* renderer = CurRender.Alive())
    renderer->sharedMaterials = isGaoguang ? GaoguangMat : NormalMat;
}

}  // namespace game
