/*
 * Drives what the player sees on a unit: hit effects, the rim flash, numbers over the head, size
 * changes and running dust. A hit goes through atkedEffRefresh, which plays a pooled effect and
 * calls RefreshShader; that raises a flash level, writes it to the materials and queues a call
 * that lowers it again. SetModelScale only starts a size change, and UpdateScale has to be called
 * repeatedly to carry it out.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "combat/units/animation_runner.h"
#include "combat/units/combat_entity.h"
#include "combat/units/combat_link.h"
#include "core/behaviour_util.h"
#include "core/edebug.h"
#include "core/estring.h"
#include "core/scene_node.h"
#include "platform/base/clock.h"
#include "platform/base/maths.h"
#include "platform/render/effects.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"

namespace game {

namespace {

constexpr int kFlashTop = 5;
constexpr float kFlashHold = 0.3f;
constexpr float kHitEffectShow = 1;
// The height for unit types that do not use their own headBloodPos in ShowHpText.
constexpr float kNumberHeight = 2.2f;

bool UsesCharacterShader(wf::SkinnedMeshRenderer& r) {
  auto* m = r.sharedMaterial();
  return m && m->shader() && m->shader()->name() == CombatEntity::kCharacterShader;
}

}  // namespace

// Reuses the slot with the least time left, the lowest index winning a tie: times 0.4, 0, 0.7 pick
// slot 1. Both arrays need at least one entry. A slot's effect is created on first use and kept
// for later hits.
void CombatEntity::atkedEffRefresh() {
  std::size_t slot = 0;
  for (std::size_t i = 1; i < atkedEffpsTimes.size(); ++i)
    if (atkedEffpsTimes[i] < atkedEffpsTimes[slot]) slot = i;
  if (!atkedEffPS[slot]) {
    std::string path = EString::EFormat("Effect/{0}.prefab", AtkedEffName);
    if (auto* made = CombatLink::Current().InstantiateLoaded(path)) {
      SceneNodeHierarchy::ChangeParent(made, &gameObject(), true);
      atkedEffPS[slot] = made->GetComponentInChildren<wf::ParticleSystem>(true);
      made->SetActive(false);
    } else {
      EDebug::LogWarning(EString::EFormat("{0}: {1} is not loaded", gameObject().name(), path));
    }
  }
  if (auto* ps = atkedEffPS[slot].Alive()) {
    ps->gameObject().SetActive(true);
    ps->Play();
    atkedEffpsTimes[slot] = kHitEffectShow;
  }
  // The flash comes even when no effect could be loaded.
  RefreshShader();
}

void CombatEntity::RefreshShader() {
  // Turns the level into three shader values. Level 1 gives red 0.1, power 7.9 and emission 0.3;
  // level 5 gives 0.5, 7.5 and 1.5; level 0 gives 0, 8 and 0.
  auto send = [this] {
    const float x = static_cast<float>(shaderLv);
    _RimColor.r = 0.1f * x;
    _RimPower = 8 - 0.1f * x;
    _EmissionP = 0.3f * x;
    RefreshShaderProperty("_EmissionP", _EmissionP);
    RefreshShaderProperty("_RimPower", _RimPower);
    RefreshShaderProperty("_RimColor", _RimColor);
  };
  // curShaderlv counts hits past the top while shaderLv stays capped. Seven quick hits count to 7
  // but show 5, and the seven expiries then show 5, 4, 3, 2, 1, 0, 0.
  curShaderlv += 1;
  shaderLv = std::min(curShaderlv, kFlashTop);
  send();
  AddDelayId(BehaviourUtil::DelayCall(kFlashHold, [self = wf::Ref<CombatEntity>(this), send] {
    // send captures a bare this, so it may run only after this check.
    auto* u = self.Alive();
    if (!u) return;
    u->shaderLv = std::min(std::max(u->curShaderlv - 1, 0), kFlashTop);
    // Writing the capped level back drops the surplus hits, so a long burst fades no slower than
    // five hits.
    u->curShaderlv = u->shaderLv;
    send();
  }));
}

void CombatEntity::RefreshShaderProperty(const std::string& key, float value) {
  // Other keys are dropped without a message, so a new float property has to be added here before
  // it can reach the materials.
  if (key != "_EmissionP" && key != "_RimPower" && key != "_Mytsxf" && key != "_MyShihuachengdu") return;
  for (auto* r : gameObject().GetComponentsInChildren<wf::SkinnedMeshRenderer>(true))
    if (UsesCharacterShader(*r))
      if (auto* m = r->material()) m->SetFloat(key, value);
}

void CombatEntity::RefreshShaderProperty(const std::string& key, const wf::Color& value) {
  if (key != "_RimColor") return;
  for (auto* r : gameObject().GetComponentsInChildren<wf::SkinnedMeshRenderer>(true))
    if (UsesCharacterShader(*r))
      if (auto* m = r->material()) m->SetColor(key, value);
}

void CombatEntity::PlayHpTextEffect(float delta, std::int32_t labelType) {
  // Cuts the fraction toward zero: -12.7 is shown as -12.
  ShowHpText(std::to_string(wf::SaturateToInt(std::trunc(delta))), labelType, false, 0);
}

void CombatEntity::PlayHpTextEffect(const std::string& delta, std::int32_t labelType, std::int32_t index) {
  ShowHpText(delta, labelType, true, index);
}

void CombatEntity::ShowHpText(const std::string& text, std::int32_t labelType, bool isbuff, std::int32_t index) {
  auto& link = CombatLink::Current();
  if (isHide() || link.IsCameraShotRunning()) return;
  const UnitType t = unitType();
  const bool own =
      t == UnitType::Monster || t == UnitType::Boss || t == UnitType::WorldBoss || t == UnitType::FriendNpc;
  const wf::Vector3 at = position() + wf::Vector3(0, own ? headBloodPos : kNumberHeight, 0);
  link.AddHeadUpBlood(IsHeroSide(t), text, labelType, at, TransformId(), isbuff, index);
}

// A new modelScale only sets up the tween and remembers the value; a further call with the same
// value applies it directly. Going from 1 to 1.5 stores a difference of 0.5 and the direction
// Larger.
void CombatEntity::SetModelScale() {
  if (!tr) {
    EDebug::Log(EString::EFormat("死了还怎么设置大小？名字{0},唯一ID{1},死亡状态{2}", gameObject().name(),
                                 gameObject().GetInstanceID(), isDeath));
    // This call only restores tr; the scale is left alone.
    tr = &transform();
    return;
  }
  if (modelScale != beforModelScale) {
    curModelScaleValue = transform().localScale().x;
    modelScaleTween = modelScale > beforModelScale ? ModelScaleTween::Larger : ModelScaleTween::Small;
    modelScaleBetweenValue = modelScale - beforModelScale;
    beforModelScale = modelScale;
    return;
  }
  transform().set_localScale({modelScale, modelScale, modelScale});
  UpdateYPos();
}

void CombatEntity::UpdateScale() {
  if (modelScaleTween == ModelScaleTween::None) return;
  // Twice the full difference per second, so a change of any size takes about half a second. For 1
  // to 1.5 a step of 0.1 s adds 0.5 * 0.1 * 2 = 0.1.
  curModelScaleValue += modelScaleBetweenValue * wf::Clock::Instance().deltaTime() * 2;
  const bool done =
      modelScaleTween == ModelScaleTween::Larger ? curModelScaleValue >= modelScale : curModelScaleValue <= modelScale;
  if (done) {
    // The last step may overshoot, so the exact target is put in its place.
    curModelScaleValue = modelScale;
    modelScaleTween = ModelScaleTween::None;
  }
  transform().set_localScale({curModelScaleValue, curModelScaleValue, curModelScaleValue});
  UpdateYPos();
}

void CombatEntity::UpdateRunEff() {
  auto* ps = runEffPS.Alive();
  if (!ps) return;
  // Compared first, so that Play and Stop are called on a change and not on every update.
  if (ps->isPlaying() != canMove()) {
    if (canMove())
      ps->Play();
    else
      ps->Stop();
  }
  // disMove has the last word, even when canMove has just started the dust.
  if (disMove()) ps->Stop();
}

}  // namespace game
