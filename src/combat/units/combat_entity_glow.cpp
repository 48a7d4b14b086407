// The looks the buff sync switches on and off: the ghost trail of afterimages, the shadow double and the part
// bloom on the main camera. They share one shader list, loaded once per game and kept as a hidden copy.
#include <functional>
#include <map>
#include <string>

#include "combat/units/animation_runner.h"
#include "combat/units/combat_entity.h"
#include "combat/units/combat_link.h"
#include "core/edebug.h"
#include "core/estring.h"
#include "platform/base/application.h"
#include "platform/base/clock.h"
#include "platform/base/maths.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/renderer.h"
#include "presentation/effect_behaviours.h"
#include "presentation/post_effects.h"
#include "ui/ui_assets.h"

namespace game {

namespace {

constexpr const char* kAfterimageIntension = "_Intension";
constexpr const char* kAfterimageRim = "_RimColor";

// The shader list of this game: a hidden copy of its template that outlives scenes.
struct SharedShaderList {
  wf::Ref<AssetShaderList> list;
};

// Calls back at once when the list is ready, otherwise when loading ends, and not at all if
// loading fails. The callback may therefore outlive the unit that asked, so callers pass a wf::Ref
// and check it.
void WithShaderList(std::function<void(AssetShaderList&)> use) {
  if (auto* list = wf::Lazy<SharedShaderList>().list.Alive()) return use(*list);
  CombatLink::Current().LoadAssetAsync(CombatEntity::kShaderListAsset, [use = std::move(use)](wf::Object* asset) {
    auto& shared = wf::Lazy<SharedShaderList>();
    // Several requests can be waiting before the first load ends; the first to arrive makes the
    // copy and the later ones use it.
    if (!shared.list && asset) {
      if (wf::SceneObject* copy = InstantiateAsset(asset)) {
        copy->SetActive(false);
        copy->hideFlags = wf::HideFlags::HideAndDontSave;
        wf::DontDestroyOnLoad(copy);
        shared.list = wf::Ref<AssetShaderList>(copy->GetComponent<AssetShaderList>());
      }
      if (!shared.list) EDebug::LogWarning(EString::EFormat("{0} has no shader list", CombatEntity::kShaderListAsset));
    }
    if (auto* list = shared.list.Alive()) use(*list);
  });
}

// Each unit's count of part-bloom starts and ends, by instance id: a shader list that arrives for an older start
// finds the count moved on.
struct BloomRequests {
  std::map<int, std::int32_t> byUnit;
};

// A unit asked for the first time starts at zero. The reference lets callers advance the count in
// place.
std::int32_t& BloomRequest(const CombatEntity& unit) { return wf::Lazy<BloomRequests>().byUnit[unit.GetInstanceID()]; }

// A preset of a list, or none (logged) for an index the list does not have.
std::shared_ptr<shaderBuff> Preset(const std::vector<std::shared_ptr<shaderBuff>>& list, std::int32_t index,
                                   const char* what) {
  if (index >= 0 && static_cast<std::size_t>(index) < list.size()) return list[static_cast<std::size_t>(index)];
  EDebug::LogWarning(EString::EFormat("no {0} look {1}", what, index));
  return nullptr;
}

// The ghost and shadow-double indices come from buff rows, while each list holds one preset: a row's index past it
// still shows the look, in the first preset.
std::shared_ptr<shaderBuff> PresetOrFirst(const std::vector<std::shared_ptr<shaderBuff>>& list, std::int32_t index,
                                          const char* what) {
  // With one preset in the list, index 0 is found directly, while index 3 or -1 is logged and gets
  // that same preset.
  if (index >= 0 && static_cast<std::size_t>(index) < list.size()) return list[static_cast<std::size_t>(index)];
  EDebug::LogWarning(EString::EFormat("no {0} look {1}; the first one is shown", what, index));
  return list.empty() ? nullptr : list.front();
}

// Without a shader the material keeps the one it has, and the two values are still set.
void GiveAfterimageLook(wf::Material& material, wf::Shader* shader, float intension, const wf::Color& rim) {
  if (shader) material.set_shader(shader);
  material.SetFloat(kAfterimageIntension, intension);
  material.SetColor(kAfterimageRim, rim);
}

}  // namespace

void CombatEntity::ShaderBuffInit() {
  // Position 1 of the list is the afterimage shader; position 0 is used by the part bloom. Until
  // the list arrives ghostShader is empty, and ghosts keep the shader of their source material.
  WithShaderList([self = wf::Ref<CombatEntity>(this)](AssetShaderList& list) {
    if (auto* u = self.Alive()) u->ghostShader = wf::Ref<wf::Shader>(list.At(1));
  });
  const wf::Color grey{0.5f, 0.5f, 0.5f, 0.5f};
  ghostShowList = {std::make_shared<shaderBuff>(2.f, 0.3f, 0.1f, grey, 1.f, wf::Vector3(0, 0, 0))};
  susanooList = {std::make_shared<shaderBuff>(2.f, 0.3f, 0.1f, grey, 1.f, wf::Vector3(0, 0, 0))};
  bloomList = {
      std::make_shared<shaderBuff>(wf::Color{0, 0, 0, 1}, wf::Color{0.3f, 0, 1, 1}, 0.5f, wf::Vector2(0.1f, 0.5f))};
}

void CombatEntity::ShaderBuffDestory() {
  ghostShowList.clear();
  susanooList.clear();
  bloomList.clear();
  // Makes any bloom request still waiting for the shader list out of date, so it cannot act on a
  // unit whose presets are gone.
  ++BloomRequest(*this);
  susanooObj.Reset();
  ghostShader.Reset();
  meshRender.clear();
  curBloom.Reset();
}

void CombatEntity::ShaderBuffDead() {
  isShowGhost = false;
  ExitSusanoo();
  ExitPartBloom();
}

void CombatEntity::EnterGhost(std::int32_t index) {
  auto preset = PresetOrFirst(ghostShowList, index, "ghost");
  if (!preset) return;
  // The renderer list, Intension and _RimColor are shared with EnterSusanoo, so whichever look
  // starts last decides them.
  meshRender.clear();
  for (auto* r : gameObject().GetComponentsInChildren<wf::SkinnedMeshRenderer>(true)) meshRender.emplace_back(r);
  duration = preset->duration;
  interval = preset->interval;
  Intension = preset->Intension;
  _RimColor = preset->_RimColor;
  isShowGhost = true;
}

void CombatEntity::ExitGhost() { isShowGhost = false; }

void CombatEntity::GhostUpdate() {
  if (!isShowGhost) return;
  const wf::Vector3 here = position();
  if (wf::NearlyEqual(here, lastPos)) return;  // a unit that stands still leaves no afterimages
  // Updated on each move, even when the interval below holds the afterimage back, so the
  // standstill test compares with the previous update and not with the last ghost.
  lastPos = here;
  const float now = wf::Clock::Instance().time();
  // With an interval of 0.1, moves at 1.00 and 1.05 leave one set of afterimages, and the next can
  // come from 1.10 on.
  if (now - lastTime < interval) return;
  lastTime = now;
  for (const auto& ref : meshRender) {
    auto* source = ref.Alive();
    if (!source || !source->sharedMesh) continue;
    auto* ghost = wf::SceneObject::Create(gameObject().name() + " afterimage");
    ghost->hideFlags = wf::HideFlags::HideAndDontSave;
    auto* item = ghost->AddComponent<GhostItem>();
    item->duration = duration;
    // A point on the clock, not a length: made at 1.0 with a duration of 0.3, the ghost is due to
    // go at 1.3.
    item->deleteTime = now + duration;
    // Baking freezes the current pose in the ghost's own mesh, so it does not move on with the
    // unit's animation.
    source->BakeMesh(*ghost->AddComponent<wf::MeshFilter>()->mesh());
    auto* renderer = ghost->AddComponent<wf::MeshRenderer>();
    renderer->set_sharedMaterial(source->material());
    // The look goes on the renderer's own material copy; writing to the shared one would recolor
    // the living unit too.
    if (auto* own = renderer->material()) GiveAfterimageLook(*own, ghostShader.Alive(), Intension, _RimColor);
    ghost->transform().set_localScale(source->transform().localScale());
    ghost->transform().set_position(source->transform().position());
    ghost->transform().set_rotation(source->transform().rotation());
    item->meshRenderer = wf::Ref<wf::MeshRenderer>(renderer);
  }
}

void CombatEntity::EnterSusanoo(std::int32_t index) {
  auto preset = PresetOrFirst(susanooList, index, "shadow double");
  if (!preset) return;
  susanooScale = preset->susanooScale;
  _RimColor = preset->_RimColor;
  Intension = preset->Intension;
  offset = preset->offset;
  const std::string path = EString::EFormat("CombatUnit/{0}.prefab", icon);
  // Nothing is loaded here: the prefab must be in memory already, otherwise the look is skipped
  // with a warning.
  wf::SceneObject* twin = CombatLink::Current().InstantiateLoaded(path);
  if (!twin) {
    EDebug::LogWarning(EString::EFormat("{0}: {1} is not loaded, no shadow double", gameObject().name(), path));
    return;
  }
  twin->hideFlags = wf::HideFlags::HideAndDontSave;
  susanooObj = wf::Ref<wf::SceneObject>(twin);
  meshRender.clear();
  for (auto* r : twin->GetComponentsInChildren<wf::SkinnedMeshRenderer>(true)) {
    meshRender.emplace_back(r);
    if (auto* own = r->material()) GiveAfterimageLook(*own, ghostShader.Alive(), Intension, _RimColor);
  }
  // Scaled from the unit's own size, so a unit at 1.5 with a susanooScale of 2 gets a double at 3.
  twin->transform().set_localScale(transform().localScale() * susanooScale);
}

void CombatEntity::SusanooUpdate() {
  auto* twin = susanooObj.Alive();
  if (!twin) return;
  // The double copies the name of the unit's current animation on each update, which keeps the two
  // in step without a link between their runners.
  if (auto* runner = twin->GetComponentInChildren<AnimationRunner>(true); runner && characterAnim)
    runner->Play(characterAnim->aniName, 0, false);
  // The offset is added without being rotated, so the double does not swing around when the unit
  // turns.
  twin->transform().set_position(position() + offset);
  twin->transform().set_rotation(transform().rotation());
}

// Can be called when there is no double, as Dead does for any unit.
void CombatEntity::ExitSusanoo() {
  if (auto* twin = susanooObj.Alive()) wf::DestroyImmediate(twin);
  susanooObj.Reset();
}

void CombatEntity::EnterPartBloom(std::int32_t index) {
  // Each start takes a new number. If a start gets 5 and the bloom ends before the list arrives,
  // the count is 6, and the late callback sees the difference and stops.
  const std::int32_t request = ++BloomRequest(*this);
  WithShaderList([self = wf::Ref<CombatEntity>(this), index, request](AssetShaderList& list) {
    auto* u = self.Alive();
    // A list that arrives after the bloom has ended, or after a newer start, must not light the camera again.
    if (!u || BloomRequest(*u) != request) return;
    auto preset = Preset(u->bloomList, index, "bloom");
    auto* camera = wf::Camera::main();
    if (!preset || !camera) return;
    u->curIndex = index;
    // The camera carries one bloom component, which is reused if present, so a new start
    // overwrites its settings and does not stack a second effect.
    auto* bloom = camera->GetComponent<BloomEffect>();
    if (!bloom) bloom = camera->gameObject().AddComponent<BloomEffect>();
    u->curBloom = wf::Ref<BloomEffect>(bloom);
    bloom->curShader = wf::Ref<wf::Shader>(list.At(0));
    bloom->colorThreshold = preset->_RimColor;
    bloom->bloomColor = preset->_bloomColor;
    bloom->bloomFactor = preset->Intension;
    bloom->blurCenter = preset->_blurCenter;
  });
}

void CombatEntity::BloomUpdate() {
  auto* bloom = curBloom.Alive();
  if (!bloom) return;
  auto preset = Preset(bloomList, curIndex, "bloom");
  if (!preset) return;
  // The glow pulses between Intension and Intension + 0.6: an Intension of 0.5 swings from 0.5 to
  // 1.1 and back every 0.4 on the clock.
  bloom->bloomFactor = preset->Intension + wf::PingPong(wf::Clock::Instance().time() * 3, 0.6f);
}

// Advancing the count cancels a start that still waits for its shader list; removing the effect
// alone would not stop it from coming on later.
void CombatEntity::ExitPartBloom() {
  ++BloomRequest(*this);
  RemoveCameraBloom();
}

void CombatEntity::RemoveCameraBloom() {
  // Looks on the current main camera and not through curBloom, and does nothing if there is no
  // camera or no effect.
  if (auto* camera = wf::Camera::main())
    if (auto* bloom = camera->GetComponent<BloomEffect>()) wf::DestroyImmediate(bloom);
  curBloom.Reset();
}

void CombatEntity::ChangeShader() {
  auto renderers = gameObject().GetComponentsInChildren<wf::SkinnedMeshRenderer>(true);
  if (renderers.empty()) return;
  wf::Shader* character = wf::Shader::Find(kCharacterShader);
  // Checked before the loop, so a missing shader leaves all renderers as they were.
  if (!character) {
    EDebug::LogWarning(EString::EFormat("{0}: no shader {1}", gameObject().name(), kCharacterShader));
    return;
  }
  for (auto* r : renderers) {
    wf::Material* old = r->sharedMaterial();
    // Tests the shared material, because asking for material() would give a private copy even to
    // renderers that need no change.
    if (!old || !old->shader() || old->shader()->name() != wf::shaders::kGlowSelfLit) continue;
    r->material()->set_shader(character);  // the renderer's own copy; the shared material stays as it was
  }
}

}  // namespace game
