/*
 * Checks what scripts may see and change of a unit's buffs. Each test loads one buff row,
 * initialises a unit so that its BuffCtrl exists, adds the buff and then looks at the result
 * through the registered description. Much of it guards the width of the state mask, which uses
 * bits above the low 32 and would lose states if a binding narrowed it.
 */
#include <gtest/gtest.h>

#include "bindings/bindings.h"
#include "combat/rules/buff_ctrl.h"
#include "platform/base/type_info.h"
#include "support/arena_fixture.h"

namespace game::testing {
namespace {

class CombatRuleBindings : public ArenaTest {
 protected:
  void SetUp() override {
    ArenaTest::SetUp();
    bindings::RegisterCombatBuffs();
  }
};

TEST_F(CombatRuleBindings, ScriptsReadTheAggregatesAndWriteOnlyTheFourTheyMay) {
  // Function 50 feeds the attack aggregate with its parameter, so adding buff 1 brings mBuffATNum
  // to 1500.
  Rows({{"buff", {"id", "lasttime", "fun1", "para1", "anti_repeat"}, {{"1", "5", "50", "1500", "True"}}}});
  auto* unit = Unit("scripted", UnitCamp::HOSTIL, {0, 0, 0});
  unit->Init();
  const auto* type = wf::TypeRegistry::Instance().Find("BuffCtrl");
  ASSERT_NE(type, nullptr);
  BuffCtrl* ctrl = unit->buffCtrl.get();
  const wf::ValueArray one{wf::Value(1)};
  type->FindMethod("AddBuff", 1)->invoke(ctrl, one);
  EXPECT_EQ(type->FindField("mBuffATNum")->get(ctrl).AsInt(), 1500);
  // The aggregates are worked out by the buff code, so scripts can read them but not set them. The
  // four names in the loop below are the exceptions.
  EXPECT_TRUE(type->FindField("mBuffATNum")->readOnly);
  EXPECT_TRUE(type->FindField("mHpLineNum")->readOnly);
  for (const char* writable : {"curnum", "mAnitNum", "mAuraAddHPRadius", "mAuraReduceHPRadius"})
    EXPECT_FALSE(type->FindField(writable)->readOnly) << writable;
  EXPECT_TRUE(type->FindMethod("IsHaveBuff", 1)->invoke(ctrl, one).AsBool());
  EXPECT_NE(type->FindMethod("AddBuff", 2), nullptr);
  EXPECT_NE(wf::TypeRegistry::Instance().Find("HatredCtrl")->FindMethod("GetMaxHatredEntity", 0), nullptr);
}

TEST_F(CombatRuleBindings, ScriptsNameAStateRecordByItsWholeSixtyFourBitState) {
  // Function 144 gives the fierce wind state, so buff 7 leaves one state record to remove.
  Rows({{"buff", {"id", "lasttime", "fun1", "para1", "anti_repeat"}, {{"7", "5", "144", "5", "True"}}}});
  auto* unit = Unit("scripted", UnitCamp::HOSTIL, {0, 0, 0});
  unit->Init();
  const auto* type = wf::TypeRegistry::Instance().Find("BuffCtrl");
  BuffCtrl* ctrl = unit->buffCtrl.get();
  ctrl->AddBuff(7);
  ASSERT_EQ(ctrl->buffStateList.size(), 1u);
  const auto wind = static_cast<std::int64_t>(BuffEnum::Bits(EBuffState::FIERCE_WIND));
  // The low 32 bits alone name no state: the record stays.
  type->FindMethod("RemoveBuffStateByState", 1)->invoke(ctrl, wf::ValueArray{wf::Value(wind & 0xFFFFFFFF)});
  EXPECT_EQ(ctrl->buffStateList.size(), 1u);
  // A binding that cut its argument to 32 bits would treat this call like the one above and leave
  // the record in place. When the record goes, its id has to leave the parallel id list too.
  type->FindMethod("RemoveBuffStateByState", 1)->invoke(ctrl, wf::ValueArray{wf::Value(wind)});
  EXPECT_TRUE(ctrl->buffStateList.empty());
  EXPECT_TRUE(ctrl->buffStateIDList.empty());
  type->FindMethod("RemoveBuffState", 1)->invoke(ctrl, wf::ValueArray{wf::Value(-1)});  // out of range: nothing
  // The first pair spells out its type so that the braced ones after it can take the same one.
  for (auto [name, arity] :
       {std::pair{"CheckPlagueDust", 0}, {"CheckFierceWind", 1}, {"DalayAddBuff", 3}, {"AddSkillBuff", 3}})
    EXPECT_NE(type->FindMethod(name, arity), nullptr) << name;
}

// The mask is 64 bits wide: its high states must cross to scripts whole, as enumeration values and as the long
// that the state queries take.
TEST_F(CombatRuleBindings, ScriptsSeeTheWholeStateMask) {
  Rows({{"buff", {"id", "lasttime", "fun1", "para1", "anti_repeat"}, {{"1", "5", "145", "0", "True"}}}});
  auto* unit = Unit("scripted", UnitCamp::HOSTIL, {0, 0, 0});
  unit->Init();
  auto& types = wf::TypeRegistry::Instance();
  std::int64_t reduceHp = 0;
  // The state is read from the entries because their values are wide enough for bit 58. The lookup
  // by name further down fills a 32-bit integer, which is enough for a function number such as
  // 145.
  for (const auto& e : types.Find("EBuffState")->enumEntries())
    if (e.name == "REDUCE_HP") reduceHp = e.value;
  EXPECT_EQ(reduceHp, std::int64_t{1} << 58);
  std::int32_t fun = 0;
  ASSERT_TRUE(types.Find("EBuffFunType")->EnumValue("REDUCE_HP", fun));
  EXPECT_EQ(fun, 145);

  const auto* type = types.Find("BuffCtrl");
  BuffCtrl* ctrl = unit->buffCtrl.get();
  type->FindMethod("AddBuff", 1)->invoke(ctrl, wf::ValueArray{wf::Value(1)});
  const wf::ValueArray state{wf::Value(reduceHp)};
  EXPECT_TRUE(type->FindMethod("HasBuffState", 1)->invoke(ctrl, state).AsBool());
  // The mask equals the single bit, so the buff set its own state and no other.
  EXPECT_EQ(type->FindMethod("get_realBuffState", 0)->invoke(ctrl, {}).AsLong(), reduceHp);
  EXPECT_TRUE(type->FindMethod("IsHaveFunBuff", 1)->invoke(ctrl, wf::ValueArray{wf::Value(fun)}).AsBool());
  // Bit 5 was never set, so the query must say no; without this check, one that always said yes
  // would pass.
  EXPECT_FALSE(
      type->FindMethod("HasBuffState", 1)->invoke(ctrl, wf::ValueArray{wf::Value(std::int64_t{1} << 5)}).AsBool());
}

}  // namespace
}  // namespace game::testing
