/*
 * Checks which units a skill reaches and what then happens to them. HitLists calls GetSkillHitList
 * directly with the cast state filled in by hand, so regions are tested without timing. Resolution
 * runs whole casts through UseSkill and Step and looks at damage pieces, reflection, life steal,
 * rage and healing. Pending covers projectile skills, whose outcome waits in
 * damageSeparationSkillList until a later frame. Random rolls that matter are scripted, and the
 * script must list them in the order the code draws them.
 */
#include <algorithm>
#include <cmath>
#include <set>

#include "cast_fixture.h"
#include "combat/rules/buff_ctrl.h"

namespace game {
namespace {

using testing::CastTest;
using testing::Victim;

// Cells are matched to these columns by position. A row therefore needs all 20 cells in this
// order, or 19 where Load puts the id in front.
const std::vector<std::string> kHeader = {"id",           "type",          "fun_type",     "target",
                                          "region_type",  "region_radius", "region_angle", "region_length",
                                          "region_width", "target_num",    "sputter_id",   "sputter_radius",
                                          "sputter_num",  "sputter_hurt",  "Hurt_times",   "coefficient",
                                          "add_anger",    "if_target",     "distance",     "activecount"};

// Collects into a set, so order and repeats are lost: a unit listed twice looks the same as one
// listed once. References that are no longer alive are skipped.
std::set<std::string> Names(const FightCtrl::UnitList& list) {
  std::set<std::string> names;
  for (auto& r : list)
    if (auto* u = r.Alive()) names.insert(u->gameObject().name());
  return names;
}

// The caster stands at the origin facing +z with an ally beside it; the foe stands ahead, two more enemies aside
// and behind.
class HitLists : public CastTest {
 protected:
  Victim* ally = nullptr;
  Victim* side = nullptr;
  Victim* back = nullptr;
  void SetUp() override {
    CastTest::SetUp();
    ally = Unit<Victim>("ally", UnitCamp::FRIEND, {1, 0, 0}, false);
    side = Unit<Victim>("side", UnitCamp::HOSTIL, {3, 0, 0}, false);
    back = Unit<Victim>("back", UnitCamp::HOSTIL, {0, 0, -3}, false);
  }
  // Skills numbered from 1 in row order; each row leaves out its id.
  void Load(std::vector<std::vector<std::string>> rows) {
    std::vector<std::int32_t> ids;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      rows[i].insert(rows[i].begin(), std::to_string(i + 1));
      ids.push_back(static_cast<std::int32_t>(i + 1));
    }
    Rows({{"skill", kHeader, rows}});
    // A new controller per Load keeps skillList free of earlier skills, so index i is the row i
    // that was just loaded, whose id is i + 1.
    ctrl = std::make_shared<FightCtrl>(caster);
    caster->fightCtrl = ctrl;
    for (auto id : ids) ctrl->AddSkill(id);
  }
  // The hit list skill i (from 0) builds against the foe.
  std::set<std::string> HitsOf(std::size_t i) {
    // These fields are what a running cast would have set. BeforPlaySkillPos has to be written
    // too, because region 8 measures from the place where the foe stood at cast start and not from
    // its current place.
    ctrl->curUseSkill = ctrl->skillList[i];
    ctrl->curUseSkillIndex = static_cast<std::int32_t>(i);
    ctrl->atkTarget = foe;
    ctrl->BeforPlaySkillPos = foe->position();
    ctrl->GetSkillHitList(nullptr);
    return Names(ctrl->hitList);
  }
  // Builds the 19 cells after the id. The first cells are type, fun_type and target, so funType
  // comes before target in the row although it is a later parameter. Splash is off, the
  // coefficient is 10000 and there is one hurt and one activation.
  static std::vector<std::string> Area(const std::string& target, const std::string& region, const std::string& radius,
                                       const std::string& angle, const std::string& length, const std::string& width,
                                       const std::string& funType, const std::string& targetNum = "0") {
    return {"2", funType, target, region, radius,  angle, length,  width, targetNum, "0",
            "0", "0",     "0",    "1",    "10000", "0",   "False", "0",   "1"};
  }
};

// The expected sets follow from the layout. The side enemy is 3 away at 90 degrees to the facing,
// so a radius of 2.5 misses it. A fan of 90 degrees reaches 45 to either side and misses it as
// well, while one of 200 reaches 100 and takes it in, but not the enemy behind at 180. Region 10
// with length 3 and angle 90 puts its centre at (3, 0, 0), right on the side enemy.
TEST_F(HitLists, EachTargetAndRegionReachesItsUnits) {
  ally->set_hp(500);
  ally->PD = 10;
  struct Case {
    std::string target, region, radius, angle, length, width, funType;
    std::set<std::string> hits;
  } cases[] = {
      {"1", "0", "0", "0", "0", "0", "0", {"caster"}},
      {"2", "0", "0", "0", "0", "0", "0", {"foe"}},
      {"16", "0", "0", "0", "0", "0", "0", {"foe"}},
      {"3", "1", "2.5", "0", "0", "0", "0", {"foe"}},
      {"3", "1", "2.5", "0", "0", "0", "1", {"caster", "ally"}},  // a heal reaches the own side
      {"3", "2", "1.5", "0", "0", "0", "0", {"foe"}},
      {"3", "3", "5", "90", "0", "0", "0", {"foe"}},
      {"3", "3", "5", "200", "0", "0", "0", {"foe", "side"}},
      {"3", "4", "0", "0", "5", "1", "0", {"foe"}},
      {"3", "5", "9", "0", "9", "9", "0", {}},
      {"3", "6", "0", "0", "4", "1", "0", {"foe", "side", "back"}},
      {"3", "8", "1", "0", "0", "0", "0", {"foe"}},  // around where the foe stood at cast start
      {"3", "10", "1", "90", "3", "0", "0", {"side"}},
      {"3", "99", "9", "0", "0", "0", "0", {}},
      {"4", "0", "0", "0", "0", "0", "0", {"caster", "ally"}},
      {"5", "0", "0", "0", "0", "0", "0", {"foe", "side", "back"}},
      {"6", "0", "0", "0", "0", "0", "0", {}},
      {"7", "0", "0", "0", "0", "0", "0", {"ally"}},
      {"9", "0", "0", "0", "0", "0", "0", {"ally"}},
      {"11", std::to_string(0), "0", "0", "0", "0", "0", {}},  // no such hero and no captain
      {"42", "0", "0", "0", "0", "0", "0", {}},
  };
  std::vector<std::vector<std::string>> rows;
  for (auto& c : cases) rows.push_back(Area(c.target, c.region, c.radius, c.angle, c.length, c.width, c.funType));
  // This row goes after the table's cases, so its index is std::size(cases) and the loop below
  // does not visit it.
  rows.push_back(Area("11", "77", "0", "0", "0", "0", "0"));
  Load(rows);
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(HitsOf(i), cases[i].hits) << "target " << cases[i].target << " region " << cases[i].region;
  // Set only after the loop, because the target 11 case in the table expects an empty list while
  // there is no captain.
  link->captainUnit = ally;
  EXPECT_EQ(HitsOf(std::size(cases)), (std::set<std::string>{"ally"})) << "the captain stands in for a missing hero";
}

TEST_F(HitLists, AFanOfBarsTurnsByHalfItsGapForAnEvenCount) {
  // Places an enemy 3 units out at an angle turned from +z towards +x, within the bars' length of
  // 4.
  auto at = [&](const char* name, float degrees) {
    float r = degrees * 3.14159265f / 180;
    return Unit<Victim>(name, UnitCamp::HOSTIL, {3 * std::sin(r), 0, 3 * std::cos(r)}, false);
  };
  // Moves the three enemies of the fixture 10 away, beyond the bars' length, so that only the
  // units placed by angle can be hit.
  foe->set_position({0, 0, -10});
  side->set_position({0, 0, -10});
  back->set_position({0, 0, -10});
  at("at10", 10), at("at100", 100), at("at190", 190), at("at280", 280), at("at45", 45), at("at0", 0);
  Load({Area("3", "7", "0", "60", "4", "0.5", "0", "4"), Area("3", "7", "0", "60", "4", "0.5", "0", "3"),
        Area("3", "7", "0", "60", "4", "0.5", "0", "0")});
  // The four hits lie 90 degrees apart and are all turned by 10 from the facing; at0 and at45 fall
  // between the bars.
  EXPECT_EQ(HitsOf(0), (std::set<std::string>{"at10", "at100", "at190", "at280"}));
  auto three = HitsOf(1);
  EXPECT_TRUE(three.count("at0")) << "an odd count starts on the facing";
  // At 3 units out, 10 degrees is about 0.52 to the side, which a bar of width 0.5 along the
  // facing does not cover.
  EXPECT_FALSE(three.count("at10"));
  EXPECT_TRUE(HitsOf(2).empty()) << "no bars";
}

TEST_F(HitLists, TheSplashSkipsTheTargetAndAThumpHitsTheTargetAloneUntilTheLast) {
  auto* near = Unit<Victim>("near", UnitCamp::HOSTIL, {1, 0, 2}, false);
  (void)near;
  Rows({{"skill",
         kHeader,
         {{"1", "2",   "0", "2",   "0", "0",     "0", "0",     "0", "0",
           "0", "1.5", "5", "0.5", "1", "10000", "0", "False", "0", "1"},
          {"2", "2", "0", "3", "1", "9",     "0", "0",     "0", "0",
           "0", "0", "0", "0", "1", "10000", "0", "False", "0", "1"}}}});
  Skills({1, 2});
  // The row has sputter_id 0, so the splash is switched on by hand with the row's own radius,
  // number and share.
  ctrl->skillList[0]->InintSputter(true, 1.5f, 5, 0.5f);
  ctrl->curUseSkill = ctrl->skillList[0];
  ctrl->atkTarget = foe;
  ctrl->GetSkillHitList(nullptr);
  EXPECT_EQ(Names(ctrl->hitList), (std::set<std::string>{"foe"}));
  EXPECT_EQ(Names(ctrl->sputterList), (std::set<std::string>{"near"}));

  caster->buffCtrl = std::make_shared<BuffCtrl>(caster);
  // The thump needs both the buff state and a thumpSkillID equal to the id of the skill in use,
  // here 2. The skill's own area has radius 9 and would reach every enemy, so a list with the foe
  // alone shows that the thump has narrowed it.
  caster->buffCtrl->realBuffState = EBuffState::THUMP_STATE;
  caster->thumpSkillID = 2;
  caster->thumpAddValue = 3;
  ctrl->curUseSkill = ctrl->skillList[1];
  ctrl->isLastHurt = false;
  ctrl->GetSkillHitList(nullptr);
  EXPECT_EQ(Names(ctrl->hitList), (std::set<std::string>{"foe"}));
  EXPECT_FALSE(ctrl->skillList[1]->isThump);
  // On the last hurt the area opens up to foe, near, side and back, and the skill takes over the
  // caster's thumpAddValue.
  ctrl->isLastHurt = true;
  ctrl->GetSkillHitList(nullptr);
  EXPECT_EQ(Names(ctrl->hitList).size(), 4u) << "the whole area on the last resolution";
  EXPECT_TRUE(ctrl->skillList[1]->isThump);
  EXPECT_FLOAT_EQ(ctrl->skillList[1]->thumpAddValue, 3);
}

// Three skills for complete casts: skill 1 is a single-target hit split into 3 hurts, skill 2
// resolves twice but reaches nobody, and skill 3 heals within a radius of 5. With atkPower 100 a
// coefficient of 10000 stands for 100 points and 15000 for 150. AddAngerRatio 1 and energy_rate
// 10000 leave the add_anger of a row unchanged.
class Resolution : public CastTest {
 protected:
  void SetUp() override {
    CastTest::SetUp();
    Rows({{"skill",
           kHeader,
           {{"1", "2", "0", "2", "0", "0",     "0",  "0",    "0",  "0",
             "0", "0", "0", "0", "3", "10000", "20", "True", "10", "1"},
            {"2", "2", "2", "6", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "30", "False", "0", "2"},
            {"3", "2", "1", "3", "1", "5",     "0", "0",     "0", "0",
             "0", "0", "0", "0", "0", "15000", "0", "False", "0", "1"}}},
          {"checkpoint", {"id", "energy_rate"}, {{"1", "10000"}}}});
    link->checkpointId = 1;
    Skills({1, 2, 3});
    caster->atkPower = 100;
    caster->maxRage = 1000;
    caster->AddAngerRatio = 1;
  }
};

TEST_F(Resolution, DamageLandsInPiecesWithReflectionAndLifeSteal) {
  foe->rHurt = 0.2f;
  caster->vampire = 0.05f;
  // A high maximum leaves room for the life steal, which would otherwise be cut off at full
  // health.
  caster->maxHp = 10000;
  caster->set_hp(100);
  // A plain hit of exactly 100, then the three piece rolls.
  wf::Random::Instance().Script({0.5, 1.0, 36, 35, 40});
  ASSERT_EQ(ctrl->UseSkill(0), EFightRst::EFIGHT_OK);
  const float t0 = Now();
  // Two frames are enough for the cast to resolve, yet the reflected damage is still on its way,
  // since it lands about 0.3 s later.
  Step(2);
  EXPECT_FLOAT_EQ(caster->hp(), 105) << "5 % of the roll at once";
  EXPECT_FLOAT_EQ(caster->rage, 20) << "rage once per cast";
  Step(30);
  ASSERT_EQ(foe->taken.size(), 3u);
  EXPECT_EQ(foe->taken[0].hp, 36);
  EXPECT_EQ(foe->taken[1].hp, 35);
  // The third roll was 40, but 36 + 35 = 71 of the 100 are already dealt, so 29 remain. The pieces
  // always add up to the full hit here.
  EXPECT_EQ(foe->taken[2].hp, 29) << "capped by what is left";
  // Pieces are 0.3 s apart. The tolerance is one frame, because a piece can only land on a frame
  // boundary.
  EXPECT_NEAR(foe->taken[1].at - foe->taken[0].at, 0.3f, 1.0f / 30 + 1e-4f);
  EXPECT_NEAR(foe->taken[2].at - foe->taken[0].at, 0.6f, 1.0f / 30 + 1e-4f);
  EXPECT_EQ(foe->taken[0].src.Alive(), caster);
  ASSERT_EQ(caster->taken.size(), 1u);
  // 0.2 of the hit of 100, sent back in a single piece although the hit itself came in three.
  EXPECT_EQ(caster->taken[0].hp, 20);
  EXPECT_EQ(caster->taken[0].type, EDamageType::RHURT);
  EXPECT_FALSE(caster->taken[0].src) << "reflection has no source";
  EXPECT_NEAR(caster->taken[0].at - t0, 2.0f / 30 + 0.3f, 1.0f / 30 + 1e-4f);
}

TEST_F(Resolution, ADodgeStillSendsItsPiecesAndNoTargetStillGivesRage) {
  foe->dodge = 8000;  // pD 0.5
  // A roll of 0.1 lies below the dodge chance of 0.5, so the hit is dodged.
  wf::Random::Instance().Script({0.1});
  ASSERT_EQ(ctrl->UseSkill(0), EFightRst::EFIGHT_OK);
  Step(30);
  ASSERT_EQ(foe->taken.size(), 3u);
  for (auto& h : foe->taken) {
    EXPECT_EQ(h.hp, 0);
    EXPECT_EQ(h.type, EDamageType::DODGE);
  }
  // Removes what the first cast gave, so that the 30 below belongs to skill 2 alone.
  caster->rage = 0;
  ASSERT_EQ(ctrl->UseSkill(1), EFightRst::EFIGHT_OK);
  EXPECT_GT(RunOut(), 0);
  EXPECT_FLOAT_EQ(caster->rage, 30) << "two resolutions, one gain";
}

TEST_F(Resolution, AHealReachesTheOwnSideRoundedUp) {
  auto* friendUnit = Unit<Victim>("friend", UnitCamp::FRIEND, {2, 0, 0}, false);
  friendUnit->set_hp(100);
  caster->set_hp(100);
  ctrl->skillList[2]->damage_add_per = 1.5f;
  // The foe is within the radius of 5 too, yet a heal passes it by. Caster and friend go from 100
  // to 250, which gives the two hurts entries of 150 each.
  ASSERT_EQ(ctrl->UseSkill(2), EFightRst::EFIGHT_OK);
  EXPECT_GT(RunOut(), 0);
  EXPECT_FLOAT_EQ(friendUnit->hp(), 250);
  EXPECT_FLOAT_EQ(caster->hp(), 250);
  EXPECT_TRUE(foe->taken.empty());
  ASSERT_EQ(link->hurts.size(), 2u);
  EXPECT_EQ(link->hurts[0].amount, 150);
}

// Projectile skills whose resolution waits in a pending record: skill 1 takes its circle around the caster when
// the record resolves, skill 2 a circle around a random point that the record keeps.
class Pending : public CastTest {
 protected:
  Victim* near = nullptr;
  void SetUp() override {
    CastTest::SetUp();
    // Starts 20 away, far outside the radius of 3, so that it enters the circle only when a test
    // moves it there.
    near = Unit<Victim>("near", UnitCamp::HOSTIL, {0, 0, 20}, false);
    near->set_unitType(UnitType::Monster);
    Rows({{"skill",
           {"id", "type", "fun_type", "target", "region_type", "region_radius", "radiusrage", "if_target", "distance",
            "activecount", "Hurt_times", "coefficient", "damage_separation", "isshoot", "shootspeed", "effect_kick",
            "action", "actiontime"},
           {{"1", "2", "0", "3", "1", "3", "0", "True", "10", "1", "1", "10000", "2", "True", "4", "41", "attack", "1"},
            {"2", "2", "0", "8", "0", "1", "5", "True", "10", "1", "1", "10000", "2", "True", "4", "0", "", ""}}}});
    Skills({1, 2});
    caster->atkPower = 100;
  }
  // Names the unit behind every effect 41, the effect_kick of skill 1. It keeps order and repeats,
  // so a doubled effect would show.
  std::vector<std::string> HitEffectSources() {
    std::vector<std::string> names;
    for (auto& e : link->effects)
      if (auto* u = e.source.Alive(); u && e.id == 41) names.push_back(u->gameObject().name());
    return names;
  }
  // Queues a record directly, without a cast or a flight, ready for the next
  // UpdateCalcuShootSkillRst. The index counts from 0 and is not the skill's id.
  std::shared_ptr<DamageSeparationSkill> Due(std::int32_t skillIndex) {
    auto record = std::make_shared<DamageSeparationSkill>();
    record->Init(skillIndex, 0);
    ctrl->damageSeparationSkillList.push_back(record);
    return record;
  }
};

TEST_F(Pending, ALateListDealsTheDamageWhileHitEffectsShowOnTheCastsOwnList) {
  ASSERT_EQ(ctrl->UseSkill(0), EFightRst::EFIGHT_OK);
  Step(3);
  ASSERT_EQ(ctrl->damageSeparationSkillList.size(), 1u) << "the release only schedules";
  EXPECT_TRUE(link->hurts.empty());
  // The move falls between the release and the resolution. The damage list is built afterwards and
  // includes this unit, while the cast's own list was built before and does not, which is why two
  // units are hurt and one shows the hit effect.
  near->transform().set_position({1, 0, 0});  // walks into the circle while the shot flies
  Step(20);
  EXPECT_TRUE(ctrl->damageSeparationSkillList.empty());
  ASSERT_TRUE(ctrl->isUsingSkill()) << "the cast's animation outlasts the flight";
  ASSERT_EQ(link->hurts.size(), 2u) << "the record's list is taken when it resolves";
  EXPECT_EQ(HitEffectSources(), (std::vector<std::string>{"foe"}));
}

TEST_F(Pending, OneRecordResolvesPerFrameAndAKeptCentreDrawsNothing) {
  Due(0);
  Due(0);
  // Known start value for the counter, which goes up by one when a record resolves.
  ctrl->activecount = 1;
  ctrl->UpdateCalcuShootSkillRst();
  EXPECT_EQ(link->hurts.size(), 1u);
  EXPECT_EQ(ctrl->damageSeparationSkillList.size(), 1u);
  EXPECT_EQ(ctrl->activecount, 2);
  ctrl->UpdateCalcuShootSkillRst();
  EXPECT_EQ(link->hurts.size(), 2u) << "the second one waited for the next frame";
  EXPECT_TRUE(ctrl->damageSeparationSkillList.empty());

  auto record = Due(1);
  record->center = foe->position();
  // The two values are bait: drawing a new random point would use them up, so finding both left
  // proves that the kept centre was used.
  wf::Random::Instance().Script({0.9, 0.9});
  // Given a record, the result goes into the record's shootHitList and not into the controller's
  // hitList.
  ctrl->GetSkillHitList(record);
  EXPECT_EQ(Names(record->shootHitList), (std::set<std::string>{"foe"}));
  EXPECT_EQ(wf::Random::Instance().scriptedLeft(), 2u) << "no new random point for a record that keeps its own";
  // The generator is shared by the whole process, so values left over would leak into the next
  // test.
  wf::Random::Instance().ClearScript();
}

}  // namespace
}  // namespace game
