/*
 * Exercises the fight controller and skills as a script reaches them: each test registers the
 * combat rules, then finds types and methods in the type registry by name and argument count and
 * invokes them with boxed values. The first test builds a controller over a skill table of two
 * rows and checks the results against the native skillList. The second checks the angle helper and
 * that the timeline steps and summon calls are registered.
 */
#include "bindings/bindings.h"
#include "combat/rules/fight_ctrl.h"
#include "combat/rules/skill.h"
#include "platform/base/type_info.h"
#include "support/arena_fixture.h"

namespace game {
namespace {

class CombatRulesBindings : public testing::ArenaTest {
 protected:
  // The argument count selects the overload, so args must hold exactly what the script would pass.
  // A missing type or method throws, which fails the test with its name instead of dereferencing
  // null.
  static wf::Value Call(const char* type, const char* method, void* self, wf::ValueArray args = {}) {
    const wf::TypeInfo* info = wf::TypeRegistry::Instance().Find(type);
    if (!info) throw std::runtime_error(std::string("no type ") + type);
    const wf::MethodInfo* m = info->FindMethod(method, static_cast<int>(args.size()));
    if (!m) throw std::runtime_error(std::string("no method ") + method);
    return m->invoke(self, args);
  }
};

TEST_F(CombatRulesBindings, ScriptsAddSkillsByOneOrManyAndReadTheirLists) {
  bindings::RegisterCombatRules();
  Rows({{"skill", {"id", "type", "action", "actiontime"}, {{"1", "0", "a,b", "0.5,0.5"}, {"2", "2", "", ""}}}});
  auto* unit = Unit("caster", UnitCamp::HOSTIL, {0, 0, 0}, false);
  unit->set_unitType(UnitType::Monster);
  auto ctrl = std::make_shared<FightCtrl>(unit);
  Call("FightCtrl", "AddSkill", ctrl.get(), {wf::Value(1)});
  // AddSkill takes a single id or an array of ids under the same name and count, so only the kind
  // of value tells them apart.
  Call("FightCtrl", "AddSkill", ctrl.get(), {wf::Value(wf::ValueArray{wf::Value(2)})});
  ASSERT_EQ(ctrl->skillList.size(), 2u);
  wf::Value active = Call("FightCtrl", "get_activeSkill", ctrl.get());
  auto* skill = active.As<Skill>();
  ASSERT_EQ(skill, ctrl->skillList[0].get());
  EXPECT_EQ(Call("Skill", "get_actionTime", skill).AsArray().size(), 2u);
  EXPECT_TRUE(Call("Skill", "get_action", ctrl->skillList[1].get()).IsNone()) << "none, not empty";
  // Skill 7 was never added, so the refusal comes back as a negative code.
  EXPECT_EQ(Call("FightCtrl", "UseSkill", ctrl.get(), {wf::Value(7)}).AsInt(), -3);
  EXPECT_EQ(Call("FightCtrl", "SetNextSkillID", ctrl.get(), {wf::Value(2), wf::Value(true)}).AsInt(), 1);
  Call("FightCtrl", "DelSkill", ctrl.get(), {wf::Value(1)});
  EXPECT_EQ(ctrl->skillList.size(), 1u);
  EXPECT_NE(wf::TypeRegistry::Instance().Find("EFightRst"), nullptr);
}

TEST_F(CombatRulesBindings, ScriptsStepTheCastTimelineAndPlaceSummons) {
  bindings::RegisterCombatRules();
  const wf::Vector3 forward{0, 0, 1}, right{1, 0, 0};
  // The angle has a direction: swapping the arguments turns 270 into 90, and the two add up to
  // 360.
  EXPECT_FLOAT_EQ(Call("FightCtrl", "VectorAngle", nullptr, {wf::Value(forward), wf::Value(right)}).AsFloat(), 270);
  EXPECT_FLOAT_EQ(Call("FightCtrl", "VectorAngle", nullptr, {wf::Value(right), wf::Value(forward)}).AsFloat(), 90);
  const wf::TypeInfo* info = wf::TypeRegistry::Instance().Find("FightCtrl");
  for (auto [name, arity] : {std::pair{"UpdateRealUseSkill", 0},
                             {"UpdateCalcuSkillRst", 0},
                             {"UpdateSkillAction", 0},
                             {"UpdatePostRealUseSkill", 0},
                             {"UpdatePlaySound", 0},
                             {"UpdateProgressSound", 0},
                             {"SkillClear", 0},
                             {"BreakBuff", 0},
                             {"SummonMonsterAction", 0},
                             {"GetSummonMonsterRot", 2},
                             {"SummonMonster", 3}})
    EXPECT_NE(info->FindMethod(name, arity), nullptr) << name;
}

}  // namespace
}  // namespace game
