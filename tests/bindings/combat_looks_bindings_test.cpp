/*
 * Covers the script side of how units are built and how they look: hero NPCs made from a record or
 * a config row, the choice of hero class, floating numbers and shader properties. The fixture
 * swaps the arena's link for one that keeps the floating texts, loads one hero row and registers
 * the unit and look descriptions. The tests then call by name and argument count and check the
 * native units, the kept texts, the log and the material.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bindings/bindings.h"
#include "combat/units/hero_npc.h"
#include "data/hero_unit.h"
#include "data/unit_cfg.h"
#include "platform/base/type_info.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "support/arena_fixture.h"

namespace game::testing {
namespace {

// The arena's fight, keeping the floating numbers' texts.
class TextLink : public ArenaLink {
 public:
  std::vector<std::pair<std::string, bool>> texts;  // (text, isbuff)
  void AddHeadUpBlood(bool, const std::string& text, std::int32_t, wf::Vector3, std::int32_t, bool isbuff,
                      std::int32_t) override {
    // Nothing is passed on to the base, so the texts are kept and not shown.
    texts.push_back({text, isbuff});
  }
};

class CombatLookBindings : public ArenaTest {
 protected:
  TextLink* texts = nullptr;

  void SetUp() override {
    ArenaTest::SetUp();
    auto owned = std::make_unique<TextLink>();
    // The new link takes over the driver while link still points at the one that ArenaTest
    // installed.
    owned->driver = link->driver;
    // Both raw pointers are taken before the move, because owned is empty afterwards. From here
    // the base fixture and the tests look at the same link.
    link = texts = owned.get();
    CombatLink::Install(std::move(owned));
    PreloadEffects();
    Rows({{"heros", {"id", "name", "icon", "hp", "skills"}, {{"1", "guan", "guan", "2000", "31,32"}}}});
    bindings::RegisterCombatUnits();
    bindings::RegisterCombatLooks();
  }
  static const wf::TypeInfo& Type(const char* name) {
    const auto* t = wf::TypeRegistry::Instance().Find(name);
    if (!t) throw std::runtime_error(std::string("no type ") + name);
    return *t;
  }
  static wf::Value Call(const char* type, const char* method, void* self, wf::ValueArray args = {}) {
    const wf::MethodInfo* m = Type(type).FindMethod(method, static_cast<int>(args.size()));
    if (!m) throw std::runtime_error(std::string("no method ") + method);
    return m->invoke(self, args);
  }
  // A placement as a script fills one in.
  static wf::Value Placement(float x, float z) {
    // The placement is made through its description and filled in field by field. The value
    // returned shares ownership, so the object outlives this function.
    std::shared_ptr<wf::Object> at = Type("JSCLevelMonsterConfig").construct();
    Type("JSCLevelMonsterConfig").FindField("x")->set(at.get(), wf::Value(x));
    Type("JSCLevelMonsterConfig").FindField("z")->set(at.get(), wf::Value(z));
    return wf::Value(at);
  }
  // A unit without a Create call, so its tpl is still empty and shows whether Create accepted its
  // arguments.
  HeroNpc* Bare() { return UnitObject("npc", {0, 0, 0})->AddComponent<HeroNpc>(); }
};

TEST_F(CombatLookBindings, ScriptsBuildHeroNpcsFromARecordOrARowAtTheirPlacement) {
  auto record = std::make_shared<CSHeroUnit>(1, CSDatacfgManager::Instance().GetherosCfg(1));
  record->Init();
  auto* fromRecord = Bare();
  // The record goes in as a shared pointer, so the unit can keep the same record instead of a
  // copy. The placement (2, 3) gives x and z, and sets both the position and the start position.
  Call("HeroNpc", "Create", fromRecord, {wf::Value(record), Placement(2, 3)});
  EXPECT_EQ(fromRecord->tpl, record);
  EXPECT_FLOAT_EQ(fromRecord->position().x, 2);
  EXPECT_FLOAT_EQ(fromRecord->startPos.z, 3);

  auto* fromRow = Bare();
  wf::Ref<herosCfg> row(CSDatacfgManager::Instance().GetherosCfg(1));
  // A row leads to a different path from a record: the unit makes a record of its own from the
  // row. The third argument is the skill list, left empty here.
  Call("HeroNpc", "Create", fromRow, {wf::Value(row), Placement(4, 0), wf::Value()});
  ASSERT_TRUE(fromRow->tpl);
  EXPECT_EQ(static_cast<int>(fromRow->tpl->lv), 99) << "no skill list: the row's skills at level 1";
  EXPECT_EQ(fromRow->skills, "31,32");

  // Both refusals leave the unit without a record and log one line: the first has no placement,
  // the second has one but not a record it can hold.
  auto* unplaced = Bare();
  Call("HeroNpc", "Create", unplaced, {wf::Value(record), wf::Value()});
  auto* borrowed = Bare();
  // This is the same record as before, but a wf::Ref carries no share in its ownership, so the
  // unit could not keep it alive.
  Call("HeroNpc", "Create", borrowed, {wf::Value(wf::Ref<CSHeroUnit>(record.get())), Placement(0, 0)});
  EXPECT_FALSE(unplaced->tpl);
  EXPECT_FALSE(borrowed->tpl) << "a record the unit could not keep";
  EXPECT_EQ(LogCount("HeroNpc.Create: no placement"), 1);
  EXPECT_EQ(LogCount("HeroNpc.Create: the hero record is not a record of its own"), 1);

  EXPECT_FALSE(Type("HeroNpc").FindField("IsTrigger")->get(fromRecord).AsBool());
  // InitPos moves the start position and leaves the unit where it stands: startPos.x becomes 9
  // while position().x stays 2.
  Call("HeroNpc", "InitPos", fromRecord, {wf::Value(wf::Vector3{9, 0, 9}), wf::Value(wf::Quaternion(1, 0, 0, 0))});
  EXPECT_FLOAT_EQ(fromRecord->startPos.x, 9);
  EXPECT_FLOAT_EQ(fromRecord->position().x, 2);
}

TEST_F(CombatLookBindings, ScriptsChooseAHeroClassAndDriveTheLooksByName) {
  // The hero id is 1 in both calls, so the second argument decides: 1 gives the remote class, 0
  // the local one.
  EXPECT_EQ(Call("HeroFactory", "Create", nullptr, {wf::Value(1), wf::Value(1)}).AsText(), "RemoteHero");
  EXPECT_EQ(Call("HeroFactory", "Create", nullptr, {wf::Value(1), wf::Value(0)}).AsText(), "Hero");

  auto* u = Unit("scripted", UnitCamp::HOSTIL, {0, 0, 0});
  u->Init();
  // The number form shows 12.5 as "12", without its fraction. The text form below takes one
  // argument more and passes "+5" through unchanged.
  Call("CombatEntity", "PlayHpTextEffect", u, {wf::Value(12.5f), wf::Value(1)});
  Call("CombatEntity", "PlayHpTextEffect", u, {wf::Value("+5"), wf::Value(2), wf::Value(3)});
  EXPECT_EQ(texts->texts, (std::vector<std::pair<std::string, bool>>{{"12", false}, {"+5", true}}));
  Call("CombatEntity", "SetDistortion", u, {wf::Value(false)});
  EXPECT_FALSE(u->IsShowRender);
  // The character shader is registered under the name the unit code knows, with the lit skinned
  // source, so that the model can carry a material using it.
  auto& character = wf::Shader::Register(
      std::make_unique<wf::Shader>(CombatEntity::kCharacterShader, wf::Shader::Find(wf::shaders::kLitSkinned)->source(),
                                   wf::BlendMode::Opaque, 2000, true));
  wf::Material look(&character);
  auto* model = u->gameObject().GetComponentInChildren<wf::SkinnedMeshRenderer>();
  model->set_sharedMaterial(&look);
  const wf::Color red{1, 0, 0, 1};
  Call("CombatEntity", "RefreshShaderProperty", u, {wf::Value("_RimColor"), wf::Value(red)});
  Call("CombatEntity", "RefreshShaderProperty", u, {wf::Value("_RimPower"), wf::Value(2)});
  // Read back from the renderer's material, which is what the model is drawn with, so the property
  // has gone all the way from the script call to the mesh.
  EXPECT_EQ(model->material()->GetColor("_RimColor"), red);
  EXPECT_FLOAT_EQ(model->material()->GetFloat("_RimPower"), 2) << "a whole number serves as the float";
}

}  // namespace
}  // namespace game::testing
