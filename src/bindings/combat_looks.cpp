// What scripts reach of a unit's looks, of the opponent's hero units and of the hero class chooser. A placement
// crosses as its own small object, so that a script can build one field by field as the level data does.
#include <memory>
#include <string>
#include <vector>

#include "bindings/bindings.h"
#include "combat/units/combat_entity.h"
#include "combat/units/hero_factory.h"
#include "combat/units/hero_npc.h"
#include "core/edebug.h"
#include "core/estring.h"
#include "data/hero_unit.h"
#include "data/map_data.pb.h"
#include "data/unit_cfg.h"
#include "platform/base/type_info.h"

namespace game::bindings {

namespace {

// A monster placement as scripts make it.
class LevelMonsterPlacement : public wf::Object {
 public:
  std::int32_t id = 0;
  float x = 0, y = 0, z = 0, rot = 0;
  std::int32_t lv = 0;

  JSCLevelMonsterConfig ToConfig() const {
    JSCLevelMonsterConfig out;
    out.set_id(id), out.set_x(x), out.set_y(y), out.set_z(z), out.set_rot(rot), out.set_lv(lv);
    return out;
  }
};

// Records cross as script handles; a unit keeps its record, so only a share of it will do.
template <class T>
std::shared_ptr<T> Shared(const wf::Value& v, const char* what) {
  auto owned = std::dynamic_pointer_cast<T>(v.AsShared());
  if (!owned && !v.IsNone())
    EDebug::LogError(EString::EFormat("HeroNpc.Create: the {0} is not a record of its own", what));
  return owned;
}

bool Placement(const wf::Value& v, JSCLevelMonsterConfig& out) {
  auto* p = v.As<LevelMonsterPlacement>();
  if (!p) {
    EDebug::LogError("HeroNpc.Create: no placement; the unit is not built");
    return false;
  }
  out = p->ToConfig();
  return true;
}

void CreateFromRecord(HeroNpc* self, wf::Value record, wf::Value placement) {
  JSCLevelMonsterConfig at;
  if (!Placement(placement, at)) return;
  self->Create(Shared<CSHeroUnit>(record, "hero record"), at);
}

void CreateFromRow(HeroNpc* self, wf::Ref<herosCfg> row, wf::Value placement, wf::Value skillList) {
  auto* config = row.Alive();
  if (!config) return EDebug::LogError("HeroNpc.Create: no heros row; the unit is not built");
  JSCLevelMonsterConfig at;
  if (!Placement(placement, at)) return;
  if (skillList.IsNone()) return self->Create(*config, at, nullptr);
  std::vector<std::shared_ptr<CSSkillData>> skills;
  for (const wf::Value& entry : skillList.AsArray())
    if (auto skill = Shared<CSSkillData>(entry, "skill entry")) skills.push_back(std::move(skill));
  self->Create(*config, at, &skills);
}

// The character shader takes a colour under "_RimColor" and a number under its float keys.
void RefreshShaderProperty(CombatEntity* self, std::string key, wf::Value value) {
  if (value.kind() == wf::ValueKind::Colour)
    self->RefreshShaderProperty(key, value.AsColor());
  else
    self->RefreshShaderProperty(key, value.ToFloat());
}

void DescribePlacement() {
  using P = LevelMonsterPlacement;
  wf::TypeBuilder<P> b("JSCLevelMonsterConfig");
  b.Field("id", &P::id).Field("x", &P::x).Field("y", &P::y).Field("z", &P::z).Field("rot", &P::rot);
  b.Field("lv", &P::lv);
}

void DescribeHeroNpc() {
  using N = HeroNpc;
  wf::TypeBuilder<N> b("HeroNpc");
  b.Base(*wf::TypeRegistry::Instance().Find("CombatEntity"));
  b.Field("IsTrigger", &N::IsTrigger);
  b.MethodOf<&CreateFromRecord>("Create").MethodOf<&CreateFromRow>("Create");
  b.Method<&N::InitPos>("InitPos").Method<&N::CalcuFinalProp>("CalcuFinalProp");
  // Addhurt and the one-argument OnTriggerFun come with the unit's description and reach the monster's versions.
  b.Method<static_cast<void (Monster::*)(wf::Ref<CombatEntity>, std::int32_t)>(&N::OnTriggerFun)>("OnTriggerFun");
}

void DescribeHeroFactory() {
  wf::TypeBuilder<HeroFactory> b("HeroFactory", wf::TypeKind::Static);
  b.Method<&HeroFactory::Create>("Create");
}

}  // namespace

void DescribeUnitLooks(wf::TypeBuilder<CombatEntity>& b) {
  using U = CombatEntity;
  b.Field("AtkedEffName", &U::AtkedEffName);
  b.Method<&U::ShaderBuffInit>("ShaderBuffInit").Method<&U::ShaderBuffDestory>("ShaderBuffDestory");
  b.Method<&U::EnterGhost>("EnterGhost").Method<&U::ExitGhost>("ExitGhost").Method<&U::GhostUpdate>("GhostUpdate");
  b.Method<&U::EnterSusanoo>("EnterSusanoo").Method<&U::ExitSusanoo>("ExitSusanoo");
  b.Method<&U::SusanooUpdate>("SusanooUpdate").Method<&U::EnterPartBloom>("EnterPartBloom");
  b.Method<&U::ExitPartBloom>("ExitPartBloom").Method<&U::BloomUpdate>("BloomUpdate");
  b.Method<&U::atkedEffRefresh>("atkedEffRefresh").Method<&U::RefreshShader>("RefreshShader");
  b.MethodOf<&RefreshShaderProperty>("RefreshShaderProperty").Method<&U::ChangeShader>("ChangeShader");
  b.Method<static_cast<void (U::*)(float, std::int32_t)>(&U::PlayHpTextEffect)>("PlayHpTextEffect");
  b.Method<static_cast<void (U::*)(const std::string&, std::int32_t, std::int32_t)>(&U::PlayHpTextEffect)>(
      "PlayHpTextEffect");
  b.Method<&U::UpdateScale>("UpdateScale").Method<&U::UpdateRunEff>("UpdateRunEff");
  b.Method<&U::SetNotSelected>("SetNotSelected").Method<&U::SetHidePart>("SetHidePart");
  b.Method<static_cast<void (U::*)(bool, float)>(&U::SetDistortion)>("SetDistortion");
  b.Method<static_cast<void (U::*)(bool)>(&U::SetDistortion)>("SetDistortion");
  b.Method<&U::lucency>("lucency");
}

void RegisterCombatLooks() {
  DescribePlacement();
  DescribeHeroNpc();
  DescribeHeroFactory();
}

}  // namespace game::bindings
