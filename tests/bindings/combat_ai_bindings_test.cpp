/*
 * Drives the team combo manager and a unit's AI rules by name, as scripts do, on top of small
 * config tables. The rows have to be in place before either Init runs, because the lists are built
 * from them. The manager is a singleton, so the value that scripts get must be the very object the
 * native code uses, and its state is cleared before the AI half begins.
 */
#include "bindings/bindings.h"
#include "combat/rules/ai_ctrl.h"
#include "combat/rules/team_skill_mgr.h"
#include "data/combat_cfg.h"
#include "data/skill_cfg.h"
#include "platform/base/type_info.h"
#include "support/arena_fixture.h"

namespace game {
namespace {

class CombatAiBindings : public testing::ArenaTest {
 protected:
  static wf::Value Call(const char* type, const char* method, void* self, wf::ValueArray args = {}) {
    const wf::TypeInfo* info = wf::TypeRegistry::Instance().Find(type);
    if (!info) throw std::runtime_error(std::string("no type ") + type);
    const wf::MethodInfo* m = info->FindMethod(method, static_cast<int>(args.size()));
    if (!m) throw std::runtime_error(std::string("no method ") + method);
    return m->invoke(self, args);
  }
};

TEST_F(CombatAiBindings, ScriptsDriveTheComboAndReadARulesLists) {
  bindings::RegisterCombatAi();
  // Two combos, with ids 2 and 3, and one AI rule with an empty condition and two behaviours.
  Rows({{"superskill", {"id", "type", "skillid", "upnumber"}, {{"2", "1", "7", "1"}, {"3", "1", "8", "1"}}},
        {"npcAI", {"id", "condition", "behavior"}, {{"1", "", "4,5"}}}});
  auto& mgr = TeamSkillMgr::Instance();
  mgr.Init();
  wf::Value instance = Call("TeamSkillMgr", "Instance", nullptr);
  ASSERT_EQ(instance.As<TeamSkillMgr>(), &mgr);
  // Two overloads share the name. The first adds the given 3, the one without an argument adds 1,
  // and the rage ends at 4.
  Call("TeamSkillMgr", "AddRage", &mgr, {wf::Value(3)});
  Call("TeamSkillMgr", "AddRage", &mgr);
  EXPECT_EQ(mgr.rage, 4);
  // The argument is the id of the combo's row, not a position in the list: there are two combos,
  // and the row read back below has id 3.
  EXPECT_TRUE(Call("TeamSkillMgr", "SelectSkill", &mgr, {wf::Value(3)}).AsBool());
  EXPECT_EQ(Call("TeamSkillMgr", "get_skillList", &mgr).AsArray().size(), 2u);
  EXPECT_EQ(Call("TeamSkillMgr", "get_TEAM_SKILL_ADDEXP", nullptr).AsText(), "TEAM_SKILL_ADDEXP");
  EXPECT_EQ(Call("TeamSkillMgr", "get_RRFRESH", nullptr).AsText(), "TeamSkill_RRFRESH");
  EXPECT_FALSE(Call("TeamSkillMgr", "get_isUseingSkill", &mgr).AsBool());
  EXPECT_FLOAT_EQ(Call("TeamSkillMgr", "get_damage", &mgr).ToFloat(), 1);
  EXPECT_EQ(wf::TypeRegistry::Instance().Find("TeamSkillMgr")->FindField("damage"), nullptr)
      << "the fight's readouts are no field a script could overwrite";
  wf::Value combo = Call("TeamSkillMgr", "get_curSelectSkill", &mgr);
  auto* row = Call("TeamSkill", "get_mpJson", combo.As<TeamSkill>()).As<superskillCfg>();
  ASSERT_TRUE(row) << "the screens read a combo's names and icons from its row";
  EXPECT_EQ(row->id, 3);
  // Clear is registered with one parameter, so an empty value is passed to find it by argument
  // count.
  Call("TeamSkillMgr", "Clear", &mgr, {wf::Value()});

  auto* unit = Unit("npc", UnitCamp::HOSTIL, {0, 0, 0}, false);
  AICtrl ai(unit);
  // Rule ids arrive as texts in a script array; "1" finds the npcAI row above.
  Call("AICtrl", "Init", &ai, {wf::Value(wf::ValueArray{wf::Value(std::string("1"))})});
  ASSERT_EQ(ai.aiList.size(), 1u);
  // The row's "4,5" is split into two behaviour ids, while the empty condition text yields no
  // array at all. Scripts have to test for none before they read a length.
  EXPECT_EQ(Call("AIObject", "get_behaviorID", ai.aiList[0].get()).AsArray().size(), 2u);
  EXPECT_TRUE(Call("AIObject", "get_conditionID", ai.aiList[0].get()).IsNone()) << "none, not empty";
  auto* rule = Call("AIObject", "get_mpJson", ai.aiList[0].get()).As<npcAICfg>();
  ASSERT_TRUE(rule);
  EXPECT_EQ(rule->behavior, "4,5");
  EXPECT_TRUE(Call("AICtrl", "CheckRelation", &ai, {wf::Value(7), wf::Value(3), wf::Value(1), wf::Value(5)}).AsBool());
}

}  // namespace
}  // namespace game
