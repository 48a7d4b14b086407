/*
 * Checks how a skill row moves units and places summons. SkillShift acts at the row's own moment,
 * rolls its rate against the unit's stability and leaves a unit state behind when the push
 * succeeds. RepelDestination and SummonPositions are pure geometry and are checked directly, while
 * the last test runs a whole summon cast through its delays. Rows must be loaded before Row or
 * Skills can look them up by id, and scripted random numbers make the push rolls exact.
 */
#include "cast_fixture.h"
#include "combat/rules/hatred_ctrl.h"
#include "data/skill_cfg.h"

namespace game {
namespace {

using testing::CastTest;
using testing::Victim;

// Cells are matched to these names by position, so a row has to give all 21 in this order, with an
// empty string for a value left out.
const std::vector<std::string> kHeader = {
    "id",           "type",        "fun_type",      "target",           "if_target",
    "distance",     "move_event",  "movetype",      "movepara",         "movehight",
    "hitrate",      "region_type", "region_radius", "region_angle",     "region_length",
    "region_width", "summonid",    "summon_time",   "summon_attackper", "summonid_target",
    "activecount"};

class SkillMove : public CastTest {
 protected:
  skillCfg* Row(std::int32_t id) { return CSDatacfgManager::Instance().GetskillCfg(id); }
  std::size_t StatesOf(UnitStateID state) const {
    std::size_t n = 0;
    for (auto& s : link->unitStates) n += s.state == state;
    return n;
  }
};

TEST_F(SkillMove, PushesRunAtTheirMomentAndRollAgainstStability) {
  Rows({{"skill",
         kHeader,
         {{"1", "2", "0", "2", "True", "10", "0", "3", "1", "2", "5000", "0", "0", "0", "0", "0", "", "", "", "0", "1"},
          {"2", "2", "0", "2", "True", "10", "0", "3", "1", "2", "0", "0", "0", "0", "0", "0", "", "", "", "0", "1"},
          {"3", "2", "0", "2", "True", "10", "1", "5", "0", "1", "0", "0", "0", "0", "0", "0", "", "", "", "0", "1"},
          {"4", "2", "0", "2", "True", "10", "0", "3", "7", "2", "9000",
           "0", "0", "0", "0", "0",    "",   "",  "",  "0", "1"}}}});
  Skills({1, 2, 3, 4});
  FightCtrl::UnitList foes = {foe};
  foe->stable = 5000;
  ctrl->SkillShift(Row(1), FightEnum::EMoveEvent::START_USE_SKILL, &foes);
  EXPECT_TRUE(link->unitStates.empty()) << "moment 0 means after the resolution";
  EXPECT_EQ(link->Count(ReplayExecuteType::UnitState), 0u);
  // Rate 5000 against stability 5000 gives 5000 / (5000 + 5000) = 0.5; a roll of 0.5 still pushes
  // and 0.51 does not.
  wf::Random::Instance().Script({0.5, 0.51});
  ctrl->SkillShift(Row(1), FightEnum::EMoveEvent::SKILL_RST_AFTER, &foes);
  ctrl->SkillShift(Row(1), FightEnum::EMoveEvent::SKILL_RST_AFTER, &foes);
  ASSERT_EQ(StatesOf(UnitStateID::Fend), 1u) << "half the time at equal rate and stability";
  EXPECT_EQ(link->unitStates[0].unit.Alive(), foe);
  EXPECT_EQ(link->unitStates[0].args[3].AsVector(), wf::Vector3(0, 0, 4)) << "two further from the caster";
  EXPECT_EQ(link->Count(ReplayExecuteType::UnitState), 2u) << "recorded with or without movement";

  // With rate and stability both 0 that share would be 0 / 0, and the expected outcome is still no
  // push.
  foe->stable = 0;
  ctrl->SkillShift(Row(2), FightEnum::EMoveEvent::SKILL_RST_AFTER, &foes);
  EXPECT_EQ(StatesOf(UnitStateID::Fend), 1u) << "no rate, no push";
  // A roll of 0.1 passes against a rate of 9000, which leaves the push kind 7 as the reason that
  // nobody moves.
  wf::Random::Instance().Script({0.1});
  ctrl->SkillShift(Row(4), FightEnum::EMoveEvent::SKILL_RST_AFTER, &foes);
  EXPECT_EQ(StatesOf(UnitStateID::Fend), 1u) << "an unknown push kind sends nobody to the origin";

  // The current target is cleared and the foe is dead, so the flash of row 3 has no living target
  // left.
  caster->set_atkTarget({});
  foe->isDeath = true;
  ctrl->SkillShift(Row(3), FightEnum::EMoveEvent::START_USE_SKILL, nullptr);
  EXPECT_EQ(StatesOf(UnitStateID::Flash), 0u);
  EXPECT_EQ(LogCount("闪现必须有目标，技能ID3"), 1);
}

TEST_F(SkillMove, SidewaysPushesCompareWorldX) {
  const wf::Vector3 right{1, 0, 0};
  // Kind 2 pushes along right when the unit's x is above the caster's, 0.5 + 2 = 2.5, and the
  // other way if not. Equal x takes the second branch, 0 - 2 = -2.
  EXPECT_EQ(FightCtrl::RepelDestination(2, {0, 0, 0}, right, {0.5f, 0, 3}, 2), wf::Vector3(2.5f, 0, 3));
  EXPECT_EQ(FightCtrl::RepelDestination(2, {0, 0, 0}, right, {0, 0, 3}, 2), wf::Vector3(-2, 0, 3));
  EXPECT_EQ(FightCtrl::RepelDestination(1, {0, 0, 0}, right, {0, 0, 3}, 2), wf::Vector3(0, 0, 5));
  EXPECT_EQ(FightCtrl::RepelDestination(5, {0, 0, 0}, right, {0, 0, 3}, 2), wf::Vector3(0, 0, 3));
}

TEST_F(SkillMove, SummonPatternsPlaceTheirPoints) {
  Rows({{"skill",
         kHeader,
         {{"1", "2", "4", "0", "False", "0", "0", "0", "", "0", "0", "105", "0", "0", "0", "2", "", "", "", "0", "1"},
          {"2", "2", "4", "0", "False", "0", "0", "0", "", "0", "0", "104", "3", "90", "0", "0", "", "", "", "0", "1"},
          {"3",   "2", "4", "0", "False", "0", "0", "0", "",  "0", "0",
           "101", "2", "0", "0", "0",     "",  "",  "",  "0", "1"}}}});
  const wf::Vector3 f{0, 0, 1}, r{1, 0, 0}, anchor{0, 0, 0};
  bool find = false;
  auto near = [](wf::Vector3 a, wf::Vector3 b) { return wf::Distance(a, b) < 1e-4f; };
  // A line is centred on the anchor and starts on the right at (n - 1) / 2 * width: with width 2
  // that is 2 for three ids and 3 for four.
  auto three = FightCtrl::SummonPositions(*Row(1), 3, 3, anchor, anchor, f, r, find);
  ASSERT_EQ(three.size(), 3u);
  EXPECT_TRUE(find);
  EXPECT_TRUE(near(three[0], {2, 0, 0}) && near(three[1], {0, 0, 0}) && near(three[2], {-2, 0, 0}));
  auto four = FightCtrl::SummonPositions(*Row(1), 4, 4, anchor, anchor, f, r, find);
  EXPECT_TRUE(near(four[0], {3, 0, 0}) && near(four[3], {-3, 0, 0}));
  auto one = FightCtrl::SummonPositions(*Row(2), 1, 1, anchor, anchor, f, r, find);
  EXPECT_TRUE(near(one[0], {0, 0, -3})) << "behind the anchor";
  // The fan is centred on 180 degrees, behind the anchor. Its 90 degrees over two gaps give steps
  // of 45: 225, 180, 135.
  auto fan = FightCtrl::SummonPositions(*Row(2), 3, 3, anchor, anchor, f, r, find);
  for (std::size_t i = 0; i < 3; ++i)
    EXPECT_NEAR(FightCtrl::VectorAngle(f, fan[i]), 225 - 45 * static_cast<float>(i), 1e-3f) << i;

  // The layout counts the summon ids, whatever the number of delays: three delays for two ids make a ring of two
  // with the third summon back at the first point, and one delay for two ids takes the first point of a line of two.
  auto ring = FightCtrl::SummonPositions(*Row(3), 3, 2, anchor, anchor, f, r, find);
  ASSERT_EQ(ring.size(), 3u);
  EXPECT_TRUE(near(ring[0], {0, 0, 2}) && near(ring[1], {0, 0, -2}) && near(ring[2], {0, 0, 2}));
  auto line = FightCtrl::SummonPositions(*Row(1), 1, 2, anchor, anchor, f, r, find);
  ASSERT_EQ(line.size(), 1u);
  EXPECT_TRUE(near(line[0], {1, 0, 0}));
  // The ring shares a full turn among the ids, so a count of zero needs its own answer.
  EXPECT_TRUE(FightCtrl::SummonPositions(*Row(3), 2, 0, anchor, anchor, f, r, find).empty()) << "no ids, no ring";
}

TEST_F(SkillMove, ASummonCastSpawnsAfterItsDelaysWithItsAttackShare) {
  Rows({{"skill", kHeader, {{"1", "2", "4", "101", "False", "0",       "0",     "0",      "",  "0", "0",
                             "0", "0", "0", "0",   "0",     "601,602", "0.5,1", "5000,0", "2", "1"}}}});
  Skills({1});
  caster->atkPower = 300;
  caster->level = 12;
  caster->set_position({4, 0, 0});
  std::vector<Victim*> made;
  // Takes the place of the spawner. The unit gets a HatredCtrl here because the cast is expected
  // to give the summon hatred for the caster's target.
  link->makeSummon = [&](const SummonOrder& order) {
    auto* u = Unit<Victim>("summon" + std::to_string(order.id), UnitCamp::FRIEND, {order.x, 0, order.z}, false);
    u->hatredCtrl = std::make_shared<HatredCtrl>(u);
    made.push_back(u);
    return wf::Ref<CombatEntity>(u);
  };
  ASSERT_EQ(ctrl->UseSkill(0), EFightRst::EFIGHT_OK);
  // The delays are 0.5 and 1: no order after 10 steps, the first by 22 and the second by 42.
  Step(10);
  EXPECT_TRUE(link->summonOrders.empty());
  Step(12);
  ASSERT_EQ(link->summonOrders.size(), 1u);
  Step(20);
  ASSERT_EQ(link->summonOrders.size(), 2u);
  EXPECT_EQ(link->summonOrders[0].id, 601);
  EXPECT_EQ(link->summonOrders[0].lv, 12);
  EXPECT_FLOAT_EQ(link->summonOrders[0].x, 4) << "no captain: the anchor is the caster";
  EXPECT_EQ(LogCount("的召唤需要队长"), 1);
  EXPECT_FALSE(link->summonOrders[0].isFindPos);
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(std::get<1>(link->summonAttributes[0]), "attack");
  // The first share is 5000 of 10000, so 300 * 0.5 = 150.
  EXPECT_FLOAT_EQ(std::get<2>(link->summonAttributes[0]), 150);
  EXPECT_FLOAT_EQ(made[0]->hatredCtrl->GetAimHatred(foe), 100000) << "it hates the caster's target";

  link->makeSummon = nullptr;  // the spawner fails: logged and skipped
  // Puts the last use far in the past so that the second cast is not refused as too soon.
  ctrl->skillList[0]->mLastUseTime = -1000;
  ASSERT_EQ(ctrl->UseSkill(0), EFightRst::EFIGHT_OK);
  Step(40);
  EXPECT_EQ(LogCount("召唤怪601创建失败"), 1);
}

}  // namespace
}  // namespace game
