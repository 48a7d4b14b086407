// What a cast shows: which unit an effect plays on and where, when delayed ones play, which effects show above the
// black screen, and where projectiles go.
#include <cmath>

#include "cast_fixture.h"
#include "core/event_bus.h"

namespace game {
namespace {

using testing::CastTest;
using testing::Victim;

// Row cells follow this order. Ids 60 and 99, used further down, have no row: 60 still plays as a
// hit effect, while 99 in effect_skill is logged as not found.
const std::vector<std::string> kEffectHeader = {"id",       "srcname", "type",        "target",
                                                "isoffset", "isline",  "MultipleType"};
// 50 plain, 51 on the attack target, 52 placed by offset, 53 a line, 54 a projectile, 55 a projectile per unit hit
// that also aims at the unit given.
const std::vector<std::vector<std::string>> kEffects = {
    {"50", "plain", "0", "0", "False", "False", "0"}, {"51", "onTarget", "0", "1", "False", "False", "0"},
    {"52", "offset", "0", "1", "True", "False", "0"}, {"53", "line", "0", "0", "False", "True", "0"},
    {"54", "bolt", "1", "0", "False", "False", "0"},  {"55", "bolts", "1", "0", "False", "False", "1"},
};

// Skills loads the tables, Use builds a controller with one of those skills as the current one,
// and Skill does both for a single row. The tests then call the show methods directly, without
// running a cast, and read what the link recorded. The link outlives a controller, so a test that
// loops over cases clears the recorded effects or shots itself.
class SkillShow : public CastTest {
 protected:
  Victim* second = nullptr;

  void SetUp() override {
    CastTest::SetUp();
    second = Unit<Victim>("second", UnitCamp::HOSTIL, {2, 0, 0}, false);
    second->set_unitType(UnitType::Monster);
  }
  // The skill rows, ids 1, 2 ... in order; the tables load once a test.
  void Skills(const std::vector<std::string>& header, const std::vector<std::vector<std::string>>& rows) {
    std::vector<std::string> h = {"id", "if_target"};
    h.insert(h.end(), header.begin(), header.end());
    std::vector<std::vector<std::string>> cells;
    for (const auto& row : rows) {
      // The size is read before the row is added, so ids start at 1 and follow the order of the
      // rows.
      cells.push_back({std::to_string(cells.size() + 1), "True"});
      cells.back().insert(cells.back().end(), row.begin(), row.end());
    }
    Rows({{"effect", kEffectHeader, kEffects}, {"skill", h, cells}});
  }
  // The caster's skill of that id, made current as a cast would.
  void Use(std::int32_t id) {
    ctrl = std::make_shared<FightCtrl>(caster);  // a skill from its row alone: heroes need no learned record
    // The fixture and the caster both need the new controller. A hit list set on the old one is
    // lost, so tests fill it after this call.
    caster->fightCtrl = ctrl;
    // Written as game::Skill because the method Skill hides the class name inside the fixture.
    ctrl->skillList.push_back(std::make_shared<game::Skill>(id, 0, *caster));
    ctrl->curUseSkill = ctrl->skillList[0];
    ctrl->curUseSkillIndex = 0;
    ctrl->atkTarget = foe;
  }
  void Skill(const std::vector<std::string>& header, const std::vector<std::string>& cells) {
    Skills(header, {cells});
    Use(1);
  }
  const testing::ArenaLink::Effect& Played(std::size_t i) const { return link->effects.at(i); }
};

TEST_F(SkillShow, CastEffectsPlayOnTheRightUnitAndPlace) {
  // The lists run in parallel, so 50 gets speed 1.5. Show times of 0 make the effects play during
  // the call, with no step needed.
  Skill({"effect_sing", "sing_showtime", "sing_playspeed"}, {"50,51,52", "0,0,0", "1.5,1,1"});
  ctrl->SkillCastingEffect();
  ASSERT_EQ(link->effects.size(), 3u);
  EXPECT_EQ(Played(0).source.Raw(), caster);
  EXPECT_EQ(Played(0).playSpeed, 1.5f);
  EXPECT_EQ(Played(0).position, wf::Vector3(0, 0, 0));
  EXPECT_FALSE(Played(0).host) << "only lines have a host";
  EXPECT_EQ(Played(1).source.Raw(), foe) << "a row of target 1 plays on the attack target";
  EXPECT_EQ(Played(2).source.Raw(), caster) << "an offset effect plays on the caster";
  // The effect stays on the caster, so its place is given as the vector from there to the attack
  // target.
  EXPECT_EQ(Played(2).position, foe->position() - caster->position());
}

TEST_F(SkillShow, OnlyAHeroCastingARageSkillShowsAboveTheBlackScreen) {
  struct Case {
    UnitType caster;
    const char* kind;  // 0 rage, 2 normal
    bool inBlack;
  };
  // Both skills play 50 and 51 but list only 50 as a black-screen effect, so 51 serves as the
  // control in each case.
  Skills({"type", "effect_sing", "black_effect"}, {{"0", "50,51", "50"}, {"2", "50,51", "50"}});
  for (Case c : {Case{UnitType::Hero, "0", true}, Case{UnitType::Captain, "0", true},
                 Case{UnitType::Monster, "0", false}, Case{UnitType::Hero, "2", false}}) {
    link->effects.clear();
    caster->set_unitType(c.caster);
    // The std::string makes this compare the text; two char pointers would compare addresses.
    Use(c.kind == std::string("0") ? 1 : 2);
    ctrl->SkillCastingEffect();
    ASSERT_EQ(link->effects.size(), 2u);
    EXPECT_EQ(Played(0).inBlack, c.inBlack) << static_cast<int>(c.caster) << " kind " << c.kind;
    EXPECT_FALSE(Played(1).inBlack) << "51 is not listed";
  }
}

TEST_F(SkillShow, DelayedPlainEffectsKeepTheirTimeAndOthersFollowTheAttackSpeed) {
  // Shortens the delays of 53 and 60 to 0.4 * 0.5 = 0.2 seconds, while the plain effect 50 keeps
  // its 0.4.
  caster->atkSpeed = 0.5f;
  Skill({"effect_skill", "skill_showtime", "effect_skill_event", "effect_kick", "kick_showtime"},
        {"50,53", "0.4,0.4", "2,2", "60", "0.4"});
  ctrl->hitList = {foe, second};
  const float t0 = Now();
  ctrl->SkillEffect(FightEnum::ESkillStateEvent::ESKILL_EVENT_AFTER, ctrl->curUseSkill);
  ctrl->SkillHitEffect(ctrl->curUseSkill, ctrl->hitList);
  EXPECT_TRUE(link->effects.empty());
  Step(45);
  ASSERT_EQ(link->effects.size(), 5u);
  // The effects were recorded at different times, so they are grouped by id. The pointers hold as
  // long as nothing more is added to link->effects.
  std::map<std::int32_t, std::vector<const testing::ArenaLink::Effect*>> byId;
  for (auto& e : link->effects) byId[e.id].push_back(&e);
  ASSERT_EQ(byId[50].size(), 1u);
  // An effect may start up to one step of 1/30 second late; the 1e-4 allows for float rounding.
  EXPECT_NEAR(byId[50][0]->at - t0, 0.4f, 1.0f / 30 + 1e-4f);
  ASSERT_EQ(byId[53].size(), 2u) << "a line to each unit hit";
  EXPECT_NEAR(byId[53][0]->at - t0, 0.2f, 1.0f / 30 + 1e-4f);
  EXPECT_EQ(byId[53][0]->source.Raw(), caster);
  EXPECT_EQ(byId[53][0]->host.Raw(), foe);
  EXPECT_EQ(byId[53][1]->host.Raw(), second);
  ASSERT_EQ(byId[60].size(), 2u) << "a hit effect on each unit hit";
  EXPECT_NEAR(byId[60][0]->at - t0, 0.2f, 1.0f / 30 + 1e-4f);
  EXPECT_EQ(byId[60][0]->source.Raw(), foe) << "the hit effect plays on the unit hit";
  EXPECT_EQ(byId[60][0]->host.Raw(), caster);
}

TEST_F(SkillShow, OnlyEffectsOfTheMomentPlayAndBadRowsAreLogged) {
  Skill({"effect_skill", "effect_skill_event", "isshoot"}, {"50,54,99", "1,2,2", "False"});
  ctrl->SkillEffect(FightEnum::ESkillStateEvent::ESKILL_EVENT_BEFORE, ctrl->curUseSkill);
  ASSERT_EQ(link->effects.size(), 1u);
  EXPECT_EQ(Played(0).id, 50);
  ctrl->SkillEffect(FightEnum::ESkillStateEvent::ESKILL_EVENT_AFTER, ctrl->curUseSkill);
  EXPECT_EQ(link->effects.size(), 1u);
  EXPECT_TRUE(link->shots.empty()) << "a projectile row on a skill that does not shoot plays nothing";
  // Both moments were run, so a count of 1 means that an entry of another moment is passed over
  // without a message.
  EXPECT_EQ(LogCount("非投射技能使用了投射类的特效!!! 技能id 1  特效id 54"), 1);
  EXPECT_EQ(LogCount("技能 id1 配置的特效99特效表里未找到"), 1);
}

TEST_F(SkillShow, ProjectileEffectsGoAtEachUnitHitOrAtThePoint) {
  Skill({"effect_skill", "effect_skill_event", "isshoot", "shootspeed", "target"}, {"55,54", "2,2", "True", "10", "2"});
  ctrl->hitList = {foe, second};
  ctrl->SkillEffect(FightEnum::ESkillStateEvent::ESKILL_EVENT_AFTER, ctrl->curUseSkill);
  // 55: per unit hit, each aimed at that unit and then the ordinary shot at the attack target; 54: one shot.
  ASSERT_EQ(link->shotCalls.size(), 5u);
  // Shots 0 and 2 go at the units hit, 1 and 3 are the ordinary ones, and 4 comes from effect 54.
  EXPECT_EQ(link->shotCalls[0].target.Raw(), foe);
  EXPECT_EQ(link->shotCalls[0].position, foe->position());
  EXPECT_FALSE(link->shotCalls[0].isatk);
  EXPECT_EQ(link->shotCalls[1].target.Raw(), foe) << "the ordinary shot goes at the attack target";
  EXPECT_EQ(link->shotCalls[1].position, wf::Vector3(0, 0, 0));
  EXPECT_EQ(link->shotCalls[2].target.Raw(), second);
  EXPECT_EQ(link->shotCalls[4].id, 54);
}

TEST_F(SkillShow, FanShotsSpreadEvenlyAroundTheFacing) {
  struct Case {
    std::int32_t n;
    float angle;
    std::vector<float> want;
  };
  // Four shots over 60 degrees leave three gaps of 20, from -30 to 30. A full circle divides by
  // the count instead, 360 / 3 = 120, since -180 and 180 are the same direction. A single shot
  // goes straight ahead, and a count of zero or less gives none.
  for (const Case& c : {Case{4, 60, {-30, -10, 10, 30}}, Case{3, 60, {-30, 0, 30}}, Case{1, 60, {0}},
                        Case{3, 360, {-120, 0, 120}}, Case{0, 360, {}}, Case{-2, 60, {}}}) {
    auto got = FightCtrl::FanAngles(c.n, c.angle);
    ASSERT_EQ(got.size(), c.want.size()) << c.n << " shots over " << c.angle;
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.want[i], 1e-4f) << c.n << " shots, " << i;
  }

  caster->atkSpeed = 0.5f;
  Skill({"target", "target_num", "region_angle", "region_radius", "shootspeed", "isshoot"},
        {"6", "3", "60", "4", "10", "True"});
  ctrl->ShootEffect(54, ctrl->curUseSkill, {0, 0, 0});
  ASSERT_EQ(link->shotCalls.size(), 3u);
  // The outer shots end 4 away at 30 degrees either side: x is 4 * 0.5 = 2 and z about 3.46.
  const float side = 4 * std::sin(30 * 3.14159265f / 180), ahead = 4 * std::cos(30 * 3.14159265f / 180);
  const wf::Vector3 want[] = {{-side, 0, ahead}, {0, 0, 4}, {side, 0, ahead}};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(wf::Distance(link->shotCalls[i].position, want[i]), 0, 1e-3f) << i;
    EXPECT_TRUE(link->shotCalls[i].isatk);
    EXPECT_FALSE(link->shotCalls[i].target);
    EXPECT_EQ(link->shotCalls[i].speed, 20) << "the fan's speed follows the attack speed";
  }
}

TEST_F(SkillShow, ShotsByTargetAndRegion) {
  struct Case {
    const char *target, *region;
    bool isatk, atTarget;
    float speed;  // shootspeed 10 at attack-speed factor 0.5
  };
  caster->atkSpeed = 0.5f;
  // The first two cases do not aim at the foe and fly at 10 / 0.5 = 20; the third aims at the foe
  // and keeps the row's speed of 10.
  const Case cases[] = {{"6", "5", true, false, 20}, {"3", "8", false, false, 20}, {"2", "1", false, true, 10}};
  std::vector<std::vector<std::string>> rows;
  for (const Case& c : cases) rows.push_back({c.target, c.region, "10", "3"});
  Skills({"target", "region_type", "shootspeed", "target_num"}, rows);
  std::int32_t id = 0;
  for (const Case& c : cases) {
    link->shotCalls.clear();
    Use(++id);
    ctrl->ShootEffect(54, ctrl->curUseSkill, {1, 0, 1});
    ASSERT_EQ(link->shotCalls.size(), 1u) << c.target;
    EXPECT_EQ(link->shotCalls[0].isatk, c.isatk) << c.target;
    EXPECT_EQ(link->shotCalls[0].target.Raw() == foe, c.atTarget) << c.target;
    EXPECT_EQ(link->shotCalls[0].speed, c.speed) << c.target;
  }

  link->shotCalls.clear();
  // The controller still holds skill 3 from the last case, the one that aims at the attack target,
  // so without a target nothing is shot.
  ctrl->atkTarget = {};
  ctrl->ShootEffect(54, ctrl->curUseSkill, {1, 0, 1});
  EXPECT_TRUE(link->shotCalls.empty());
  EXPECT_EQ(LogCount("caster 的技能 3 的特效 54 出错.. atkTarget:False"), 1);
}

TEST_F(SkillShow, TheLoopingEffectsOfTheSkillAreAskedToEnd) {
  Skill({"effect_sing", "effect_skill"}, {"50", "53,54"});
  std::vector<std::pair<std::int32_t, std::int32_t>> asked;
  // ASSERT_NE returns from the callback alone, which keeps a null removal from being read.
  auto listener = EventFunc<ZEvent>::FromCallable({reinterpret_cast<std::uintptr_t>(this), 9}, [&asked](ZEvent& e) {
    auto* removal = dynamic_cast<RemoveEffect*>(&e);
    ASSERT_NE(removal, nullptr);
    EXPECT_EQ(e.arg.AsInt(), removal->id);
    asked.push_back({removal->id, removal->instanceID});
  });
  ZEventCenter::AddEventListener("REMOVE_LOOP_EFF", listener);
  ctrl->RemoveLoopEff();
  // The callback refers to the local list asked, so the listener has to leave the shared event
  // centre before the test returns.
  ZEventCenter::RemoveEventListener("REMOVE_LOOP_EFF", listener);
  const std::int32_t owner = caster->TransformId();
  // The sing effect comes first, then the skill effects in list order, with the caster's transform
  // id as the instance.
  EXPECT_EQ(asked, (std::vector<std::pair<std::int32_t, std::int32_t>>{{50, owner}, {53, owner}, {54, owner}}));
}

}  // namespace
}  // namespace game
