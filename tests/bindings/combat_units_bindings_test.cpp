/*
 * Reads and writes combat units through their registered fields, methods and enum names, then
 * checks the native object for the effect. SetUp registers the bindings after the arena is set up,
 * and Type and Call throw on an unknown name, so a missing binding fails with that name.
 */
#include <gtest/gtest.h>

#include "bindings/bindings.h"
#include "platform/base/type_info.h"
#include "support/arena_fixture.h"

namespace game::testing {
namespace {

class CombatUnitBindings : public ArenaTest {
 protected:
  void SetUp() override {
    ArenaTest::SetUp();
    bindings::RegisterCombatUnits();
  }
  static const wf::TypeInfo& Type(const char* name) {
    const auto* t = wf::TypeRegistry::Instance().Find(name);
    if (!t) throw std::runtime_error(std::string("no type ") + name);
    return *t;
  }
  // Type has already thrown for an unknown type, so only the method lookup is left to check; the
  // number of args picks the overload.
  static wf::Value Call(const char* type, const char* method, void* self, wf::ValueArray args = {}) {
    const wf::MethodInfo* m = Type(type).FindMethod(method, static_cast<int>(args.size()));
    if (!m) throw std::runtime_error(std::string("no method ") + method);
    return m->invoke(self, args);
  }
};

TEST_F(CombatUnitBindings, ScriptsReachTheUnitsVirtualPropertiesAndOperationsByName) {
  auto* unit = Unit("scripted", UnitCamp::HOSTIL, {0, 0, 0});
  auto* enemy = Unit("enemy", UnitCamp::FRIEND, {2, 0, 0});
  unit->Init();
  const auto& type = Type("CombatEntity");
  // The write must reach the unit's own hp, and PerHP then follows it, reading 25 for 250.
  type.FindField("hp")->set(unit, wf::Value(250.0f));
  EXPECT_FLOAT_EQ(unit->hp(), 250);
  EXPECT_EQ(type.FindField("PerHP")->get(unit).AsInt(), 25);
  EXPECT_EQ(type.FindField("canMove")->get(unit).AsBool(), false) << "inherited from the path agent";
  // The test assigns no target before this read; the getter itself finds the enemy two units away
  // in the other camp.
  EXPECT_EQ(type.FindField("atkTarget")->get(unit).As<CombatEntity>(), enemy) << "reading searches";
  Call("CombatEntity", "SetViewModel", unit, {wf::Value(true)});
  EXPECT_TRUE(unit->IsShowRender);
  EXPECT_EQ(Call("CombatEntity", "getposid", unit, {wf::Value(13)}).AsInt(), 1);
  EXPECT_EQ(Type("UnitType").EnumName(10), std::string("HeroNPC"));
  EXPECT_EQ(Type("EBehaviorID").EnumName(20), std::string("Sleep"));
}

TEST_F(CombatUnitBindings, ScriptsPlayClipsThroughTheRunner) {
  auto* unit = Unit("scripted", UnitCamp::HOSTIL, {0, 0, 0});
  unit->Init();
  auto* runner = unit->characterAnim.Alive();
  Call("AnimationRunner", "Play", runner, {wf::Value("attack"), wf::Value(0.0f), wf::Value(true)});
  EXPECT_EQ(runner->aniName, "attack");
  EXPECT_FLOAT_EQ(Call("AnimationRunner", "GetActionTime", runner, {wf::Value("death")}).AsFloat(), 1.5f);
}

}  // namespace
}  // namespace game::testing
