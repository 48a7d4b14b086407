// The driver among real units: lookups by camp, aggro and distance, the freezes, rounds by distance and results.
#include <gtest/gtest.h>

#include <functional>

#include "combat/rules/hatred_ctrl.h"
#include "combat/units/i_behavior_ctrl.h"
#include "data/game_data_mgr.h"
#include "data/level_config_manager.h"
#include "data/mode_data.h"
#include "fight/game_mgr.h"
#include "fight/hero_mgr.h"
#include "fight/npc_mgr.h"
#include "fight/replay_mgr.h"
#include "presentation/camera_shot_mgr.h"
#include "support/arena_fixture.h"

namespace game {
namespace {

// These tests run the fight driver against real units and check what it finds, freezes, starts and
// awards. The fixture loads small config tables and one map, then Fight creates the driver and
// brings it up through the same events a scene sends. Hero, Monster and Friend build a unit and
// enter it in the manager lists that the driver's lookups read, so a unit counts for the driver by
// being in a list. Hear records the events the driver sends back. The managers are shared
// singletons, so a test that plays several fights must clear up between them.
class FightUnits : public testing::ArenaTest {
 protected:
  void SetUp() override {
    ArenaTest::SetUp();
    // The checkpoints differ mainly in passType, which selects the rules of the fight. 1015 and
    // 1115 share passType 15 and differ in bigType, which decides whether the win gets a grade.
    // The second and third stars of 1001 need condition 3 with value 0 and condition 6 with value
    // 2; the zeros in the other rows are a condition that is never met.
    Rows({{"checkpoint",
           {"id", "mapID", "bigType", "passType", "time", "enterPlotId", "gradeType2", "gradeValue2", "gradeType3",
            "gradeValue3"},
           {{"1001", "7", "1", "2", "90", "1", "3", "0", "6", "2"},
            {"1005", "7", "1", "5", "90", "1", "0", "0", "0", "0"},
            {"1021", "7", "21", "21", "90", "1", "0", "0", "0", "0"},
            {"1011", "7", "4", "11", "90", "1", "0", "0", "0", "0"},
            {"1012", "7", "1", "12", "300", "1", "0", "0", "0", "0"},
            {"1015", "7", "5", "15", "90", "1", "0", "0", "0", "0"},
            {"1115", "7", "1", "15", "90", "1", "0", "0", "0", "0"},
            {"1016", "7", "1", "16", "90", "1", "0", "0", "0", "0"},
            {"1019", "7", "1", "19", "90", "1", "0", "0", "0", "0"},
            {"1024", "7", "1", "24", "90", "1", "0", "0", "0", "0"},
            {"1025", "7", "1", "25", "90", "1", "0", "0", "0", "0"}}},
          {"all_config", {"id", "int_value"}, {{"1000", "0"}}},
          {"taixuTip", {"id"}, {{"1"}, {"2"}}}});
    // The level's id has to equal the mapID 7 of the checkpoint rows. Its two monster entries give
    // the rounds a trigger distance of 4, the base of the reach worked out in the round test.
    JSCMapDataConfig root;
    JSCLevelConfig* level = root.add_jarr();
    level->set_id(7);
    level->add_monsters()->set_distance(4);
    level->add_monsters()->set_distance(4);
    const std::string bytes = root.SerializeAsString();
    LoadLevels(Bytes(bytes.begin(), bytes.end()));
  }

  // Pass start = false when units must already stand on the field as the fight begins; the caller
  // then sends PLOT_END itself. Units added after a normal start miss whatever the driver does to
  // the field at that moment.
  GameMgr* Fight(std::uint32_t checkpoint, bool start = true) {
    CSGameDataMgr::Instance().levelData->checkpointUnit = std::make_shared<CSCheckPointUnit>(checkpoint);
    mgr = wf::SceneObject::Create("GameMgr")->AddComponent<GameMgr>();
    ZEventCenter::DispatchEvent(ZEvent("SCENE_LOAD_OK", static_cast<std::int32_t>(checkpoint)));
    if (start) ZEventCenter::DispatchEvent(ZEvent("PLOT_END"));
    return mgr;
  }
  // A unit as the arena makes one, but kept out of the arena's stand-in link: the driver's own link is in force.
  CombatEntity* Make(const char* name, UnitCamp camp, wf::Vector3 at) {
    auto* root = wf::SceneObject::Create(name);
    root->transform().set_position(at);
    root->AddComponent<wf::Seeker>();
    auto* model = wf::SceneObject::Create("model");
    model->transform().SetParent(&root->transform(), false);
    auto* anim = model->AddComponent<wf::Animation>();
    anim->AddClip(Clip("idle", 1, true));
    anim->AddClip(Clip("run", 0.8f, true));
    auto* runner = model->AddComponent<AnimationRunner>();
    auto* u = root->AddComponent<CombatEntity>();
    u->characterAnim = wf::Ref<AnimationRunner>(runner);
    u->unitCamp = camp;
    // Ids run on from 101 and are not reset within a test, so a lookup by id can't match two units
    // unless a test assigns ids by hand.
    u->id = ++nextId;
    u->maxHp = 1000;
    u->set_hp(1000);
    return u;
  }
  // Heroes go into the team list, while friendly npcs go into a list of their own, although both
  // have the camp FRIEND. Lookups of the friendly side join the two, heroes first.
  CombatEntity* Hero(wf::Vector3 at) {
    CombatEntity* u = Make("hero", UnitCamp::FRIEND, at);
    u->set_unitType(UnitType::Hero);
    HeroMgr::instance().herolist.emplace_back(u);
    return u;
  }
  // This fills monsterList and leaves curNpcList alone. A test about rounds or about hostiles left
  // in the round has to add the monster to curNpcList as well.
  CombatEntity* Monster(wf::Vector3 at, UnitType type = UnitType::Monster) {
    CombatEntity* u = Make("monster", UnitCamp::HOSTIL, at);
    u->set_unitType(type);
    NpcMgr::instance().monsterList.emplace_back(u);
    return u;
  }
  CombatEntity* Friend(wf::Vector3 at, UnitType type = UnitType::FriendNpc) {
    CombatEntity* u = Make("friend", UnitCamp::FRIEND, at);
    u->set_unitType(type);
    NpcMgr::instance().friendsList.emplace_back(u);
    return u;
  }
  void Hear(std::initializer_list<const char*> names) {
    for (const char* name : names)
      ZEventCenter::AddEventListener(name, EventFunc<ZEvent>::FromCallable({9, 9}, [this](ZEvent& ev) {
                                       // Name and argument are pushed together, so args[i] belongs
                                       // to heard[i]. Clear both or neither.
                                       heard.push_back(ev.name);
                                       args.push_back(ev.arg);
                                     }));
  }

  GameMgr* mgr = nullptr;
  std::int32_t nextId = 100;
  std::vector<std::string> heard;
  std::vector<wf::Value> args;
};

TEST_F(FightUnits, NearestEnemyTakesTheMostHatedThenTheNearestInRange) {
  Fight(1001);
  CombatEntity* hero = Hero({0, 0, 0});
  CombatEntity* near = Monster({2, 0, 0});
  CombatEntity* far = Monster({6, 0, 0});
  // The dead and the unselectable monster both stand closer than the one expected, at 1 and 1.5
  // against 2, so a lookup that forgot either filter would return the wrong unit.
  CombatEntity* dead = Monster({1, 0, 0});
  dead->isDeath = true;
  CombatEntity* hidden = Monster({1.5f, 0, 0});
  hidden->isNotSelected = true;
  EXPECT_EQ(mgr->GetNearestEnemy(EntityRef(hero)).Raw(), near);  // no aggro table: the nearest living one

  hero->hatredCtrl = std::make_shared<HatredCtrl>(hero);
  EXPECT_EQ(mgr->GetNearestEnemy(EntityRef(hero)).Raw(), near);  // nobody above 0: all are candidates
  hero->hatredCtrl->AddHatred(far, 50);
  hero->hatredCtrl->AddHatred(dead, 500);  // the dead do not set the bar
  EXPECT_EQ(mgr->GetNearestEnemy(EntityRef(hero)).Raw(), far);
  hero->findEnemyRange = 4;  // the most hated is out of range: none, although another is near
  EXPECT_EQ(mgr->GetNearestEnemy(EntityRef(hero)).Raw(), nullptr);
  hero->findEnemyRange = 0;

  hero->atkRange = 3;
  // The monster at 2 is within the range of 3 but is not taken: aggro narrows the candidates to
  // the far one first, and that one stands at 6. With 7 passed in, the same candidate is in reach.
  EXPECT_EQ(mgr->GetNearestAtkRangedEnemy(EntityRef(hero)).Raw(), nullptr);
  EXPECT_EQ(mgr->GetNearestAtkRangedEnemy(EntityRef(hero), 7).Raw(), far);

  // Monsters look among the heroes and friendly units.
  CombatEntity* ally = Friend({5, 0, 0});
  // The ally is 1 away from this monster and the hero 6, so the friendly npc list must take part
  // in the search.
  EXPECT_EQ(mgr->GetNearestEnemy(EntityRef(far)).Raw(), ally);
  EXPECT_EQ(mgr->GetEntityByID(true, hero->id).Raw(), hero);
  EXPECT_EQ(mgr->GetEntityByID(false, far->id).Raw(), far);
  // The first argument picks the side to search, true for the friendly one, so a valid id looked
  // up on the wrong side yields an empty reference.
  EXPECT_EQ(mgr->GetEntityByID(true, far->id).Raw(), nullptr);
}

TEST_F(FightUnits, ListsByCampAndTheTargetFilter) {
  Fight(1001);
  CombatEntity* hero = Hero({0, 0, 0});
  CombatEntity* monster = Monster({1, 0, 0});
  CombatEntity* portal = Monster({2, 0, 0}, UnitType::Portal);
  CombatEntity* box = Monster({3, 0, 0}, UnitType::GoldBox);
  CombatEntity* ally = Friend({1, 0, 1});
  // Unwrapping to raw pointers lets the checks compare identity and order. The lists come back in
  // the order the units were added.
  auto raw = [](const EntityList& l) {
    std::vector<CombatEntity*> out;
    for (auto& r : l) out.push_back(r.Raw());
    return out;
  };
  using V = std::vector<CombatEntity*>;
  EXPECT_EQ(raw(mgr->GetAllEnemy(EntityRef(hero))), (V{monster, portal, box}));
  // With the filter on, portals and gold boxes drop out of the enemies, whereas among allies just
  // the portal does.
  EXPECT_EQ(raw(mgr->GetAllEnemy(EntityRef(hero), true)), (V{monster}));
  EXPECT_EQ(raw(mgr->GetAllAlly(EntityRef(monster), true)), (V{monster, box}));  // gold boxes stay allies
  EXPECT_EQ(raw(mgr->GetAllEnemy(EntityRef(monster))), (V{hero, ally}));
  EXPECT_EQ(raw(mgr->GetAllAlly(EntityRef(hero))), (V{hero, ally}));

  CameraShotMgr::Instance().isCameraShotRunning = true;  // a shot's own actors replace the fight's lists
  NpcMgr::instance().aniShowNpcInTruthList.emplace_back(ally);
  EXPECT_EQ(raw(mgr->GetAllFriendsEntity()), (V{ally}));
  // The monsters made above are still in the fight's list, but the shot has no hostile actors of
  // its own, so the result is empty.
  EXPECT_TRUE(mgr->GetAllHostilEntity().empty());
}

TEST_F(FightUnits, NearestEntityOfAnyCampAndStandingOnes) {
  Fight(1001);
  CombatEntity* hero = Hero({0, 0, 0});
  CombatEntity* walker = Monster({1, 0, 0});
  CombatEntity* post = Monster({2, 0, 0});
  post->set_canMove(false);
  EXPECT_EQ(mgr->GetNearestEntity(EntityRef(hero), true).Raw(), walker);
  // The flag must equal the unit's canMove; it is not a mere permission. With false the walker at
  // 1 is passed over for the post at 2. The asking hero, at distance 0, is not returned either.
  EXPECT_EQ(mgr->GetNearestEntity(EntityRef(hero), false).Raw(), post);
}

TEST_F(FightUnits, FreezesHoldEveryoneButTheCaster) {
  Fight(1001);
  CombatEntity* caster = Hero({0, 0, 0});
  CombatEntity* other = Hero({1, 0, 0});
  CombatEntity* monster = Monster({3, 0, 0});
  mgr->FreezeSkill(EntityRef(caster), true);
  EXPECT_FALSE(caster->_isSkillFrozen);
  EXPECT_TRUE(other->_isSkillFrozen);
  EXPECT_FALSE(monster->_isSkillFrozen);  // hostiles get the buff, not the flag
  mgr->FreezeSkill(EntityRef(caster), false);
  EXPECT_FALSE(other->_isSkillFrozen);

  // Unlike the skill freeze this lock has no caster to spare: the monster is frozen, the hero is
  // put into its idle animation, and IsPlayPloting stays set until the unlock.
  mgr->LockNpcBehaviour();
  EXPECT_TRUE(mgr->IsPlayPloting);
  EXPECT_TRUE(monster->isFrozen());
  EXPECT_TRUE(other->characterAnim->IsPlay(AnimationRunner::AniType::idle));
  mgr->UnLockNpcBehaviour();
  EXPECT_FALSE(monster->isFrozen());
  EXPECT_FALSE(mgr->IsPlayPloting);

  ZEventCenter::DispatchEvent(ZEvent("SCENE_START_LOAD"));
  // A new hero is needed here, because with an empty team the check below would hold without
  // testing anything. It shows that FreezeSkill has no effect once a scene load has begun.
  other = Hero({1, 0, 0});  // the team was cleared with the scene
  mgr->FreezeSkill(EntityRef(caster), true);
  EXPECT_FALSE(other->_isSkillFrozen);
}

TEST_F(FightUnits, DuelsStartEveryUnitLookingForATarget) {
  for (bool replaying : {false, true}) {
    // PLOT_END is held back so that the units, their levels and the monster's aggro table exist
    // when the start hands out targets and aggro.
    Fight(1011, false);
    CombatEntity* hero = Hero({0, 0, 0});
    hero->level = 3;
    CombatEntity* tank = Hero({1, 0, 0});
    tank->level = 3;
    tank->heromajor = HERO_TYPE::HT_PHY_DEFENSE;
    CombatEntity* monster = Monster({3, 0, 0});
    monster->hatredCtrl = std::make_shared<HatredCtrl>(monster);
    // This must be set before PLOT_END, the event that starts the units looking. In a replay they
    // get neither the search nor the starting aggro.
    ReplayMgr::Instance().playType = replaying ? ReplayPlayType::PlayREC : ReplayPlayType::None;
    ZEventCenter::DispatchEvent(ZEvent("PLOT_END"));
    EXPECT_EQ(hero->IsCheckTarget, !replaying);
    EXPECT_EQ(monster->IsCheckTarget, !replaying);
    // The starting aggro grows with the level squared, three times as much toward a defender.
    EXPECT_EQ(monster->hatredCtrl->GetAimHatred(hero), replaying ? 0.0f : 18.0f);
    EXPECT_EQ(monster->hatredCtrl->GetAimHatred(tank), replaying ? 0.0f : 54.0f);
    // The load event empties the unit lists and the old driver is destroyed before the second pass
    // makes its own; otherwise two drivers would answer the next PLOT_END.
    ZEventCenter::DispatchEvent(ZEvent("SCENE_START_LOAD"));
    wf::Destroy(&mgr->gameObject());
    Frames(1);
  }
}

TEST_F(FightUnits, PeaceAndFightingForEveryone) {
  Fight(1001);
  // The argument reads the other way round from the method's name: true puts the units at peace
  // and false lets them fight. The pattern is static, so it holds for all units at once.
  mgr->SetFightCtrlUpdateState(true);
  EXPECT_EQ(IBehaviorCtrl::GamePattern(), EGamePattern::Peace);
  mgr->SetFightCtrlUpdateState(false);
  EXPECT_EQ(IBehaviorCtrl::GamePattern(), EGamePattern::Fighting);
}

TEST_F(FightUnits, ARoundTriggersOnceByDistance) {
  Fight(1001);
  auto& npcs = NpcMgr::instance();
  npcs.curRound = 0;
  CombatEntity* hero = Hero({0, 0, 0});
  CombatEntity* monster = Monster({5, 0, 0});
  npcs.curNpcList.emplace_back(monster);
  Hear({"ENEMY_ROUND", "BATTLE_START"});
  mgr->TriggerBattle(EntityRef(hero));  // 5 is beyond 4 + 0.2
  EXPECT_TRUE(heard.empty());
  // Now the monster is 5 - 0.9 = 4.1 away, just inside the reach of 4.2.
  hero->transform().set_position({0.9f, 0, 0});
  mgr->TriggerBattle(EntityRef(hero));
  ASSERT_EQ(heard, (std::vector<std::string>{"ENEMY_ROUND", "BATTLE_START"}));
  EXPECT_EQ(args[0], wf::Value(1));
  EXPECT_EQ(args[1], wf::Value(0));
  EXPECT_TRUE(mgr->isBattleStart);
  EXPECT_TRUE(monster->isAttack);
  mgr->TriggerBattle(EntityRef(hero));  // the round's monsters are attacking now
  EXPECT_EQ(heard.size(), 2u);

  // Its reach grows with both half widths and the attack range.
  CombatEntity* second = Monster({6.9f, 0, 0});  // 6 away
  // Replacing the list drops the first monster, which is already attacking, so the fresh one alone
  // decides whether the round can start.
  npcs.curNpcList = {EntityRef(second)};
  hero->atkRange = 5;  // 0.5 + 0.5 + 5 + 0.2 reaches 6
  hero->set_halfwidth(0.5f);
  second->set_halfwidth(0.5f);
  mgr->TriggerBattle(EntityRef(hero));
  EXPECT_EQ(heard.size(), 4u);
  hero->atkRange = 4;
  // Without this reset the attack flag would already prevent a second start, and the check would
  // say nothing about distance. With it, the reach of 0.5 + 0.5 + 4 + 0.2 = 5.2 against 6 is what
  // decides.
  second->isAttack = false;
  mgr->TriggerBattle(EntityRef(hero));
  EXPECT_EQ(heard.size(), 4u);  // 5.2 short
}

TEST_F(FightUnits, InAnEscortLevelOnlyTheCartTriggers) {
  Fight(1005);
  auto& npcs = NpcMgr::instance();
  npcs.curRound = 0;
  CombatEntity* hero = Hero({0, 0, 0});
  CombatEntity* cart = Friend({0, 0, 1}, UnitType::Biaoche);
  // The monster is 1 away from the hero and about 1.4 from the cart, both well inside the reach,
  // so the unit's type and not its distance makes the difference.
  npcs.curNpcList.emplace_back(Monster({1, 0, 0}));
  Hear({"BATTLE_START"});
  mgr->TriggerBattle(EntityRef(hero));
  mgr->TriggerBattle({});
  EXPECT_TRUE(heard.empty());
  mgr->TriggerBattle(EntityRef(cart));
  EXPECT_EQ(heard.size(), 1u);
}

TEST_F(FightUnits, TheFirstResultIsTakenAndStarsFollowTheGrades) {
  Fight(1001);
  CombatEntity* monster = Monster({1, 0, 0});
  Hero({0, 0, 0});
  // The count has to be set before COMBAT_WIN, since the stars are worked out when the result is
  // taken.
  HeroMgr::instance().killMonsterCount = 2;  // grade 3 met; grade 2 (no dead hero) met too
  Hear({"GAMEWIN", "GAMELOST"});
  ZEventCenter::DispatchEvent(ZEvent("COMBAT_WIN"));
  ZEventCenter::DispatchEvent(ZEvent("COMBAT_LOSE"));
  ZEventCenter::DispatchEvent(ZEvent("COMBAT_WIN"));
  ASSERT_EQ(heard, std::vector<std::string>{"GAMEWIN"});
  EXPECT_TRUE(GameMgr::isWin());
  EXPECT_TRUE(mgr->isBattleEnd);
  auto* finish = args[0].As<CSCheckFinishData>();
  ASSERT_NE(finish, nullptr);
  // The win itself is worth one star and each of the two met conditions adds another. starStatus
  // holds a bit per star, so all three give 1 + 2 + 4 = 7.
  EXPECT_EQ(finish->stars, 3u);
  EXPECT_EQ(finish->starStatus, 7u);
  EXPECT_EQ(monster->deadType, DeadType::win);  // the win ends every hostile
}

TEST_F(FightUnits, ALossFirstIgnoresTheLaterWin) {
  Fight(1001);
  Hear({"GAMEWIN", "GAMELOST", "OPEN_FINISH_PANLE"});
  ZEventCenter::DispatchEvent(ZEvent("COMBAT_LOSE"));
  ZEventCenter::DispatchEvent(ZEvent("COMBAT_WIN"));
  // The frames give delayed work time to run, so that a late win or a finish panel would still be
  // heard.
  Frames(60);
  EXPECT_EQ(heard, std::vector<std::string>{"GAMELOST"});
  EXPECT_FALSE(GameMgr::isWin());
}

TEST_F(FightUnits, TheHpAndRageReportOfTheSavingModes) {
  Fight(1021);
  CombatEntity* hero = Hero({0, 0, 0});
  hero->id = 1203;
  hero->maxHp = 2048;
  hero->set_hp(512);
  hero->maxRage = 100;
  hero->rage = 0;
  CombatEntity* monster = Monster({1, 0, 0});
  monster->id = 7;
  monster->set_hp(0);
  monster->maxRage = 0;
  Hear({"BATTLE_HEROHPORMP_DATA"});
  std::vector<wf::Value> rest;
  // Hear keeps just the first argument, so this listener, under a key of its own, collects the
  // other two: the hostile side's report and the result flag. It captures a local by reference, so
  // the event must not be sent after the test body ends.
  ZEventCenter::AddEventListener("BATTLE_HEROHPORMP_DATA", EventFunc<ZEvent>::FromCallable({9, 10}, [&](ZEvent& ev) {
                                   rest = {ev.arg1, ev.arg2};
                                 }));
  ZEventCenter::DispatchEvent(ZEvent("COMBAT_LOSE"));
  ASSERT_EQ(args.size(), 1u);
  // The life of 512 out of 2048 is 25 %, in the second and fourth fields. Rage 0 of 100 reads 1 in
  // the third field but 0 in the fifth: the earlier pair is raised to at least 1, the later pair
  // is not.
  EXPECT_EQ(args[0], wf::Value("1203_25_1_25_0\n"));
  EXPECT_EQ(rest[0], wf::Value("7_1_0_0_0\n"));  // a dead unit shows 1 %, and no rage at all without a maximum
  EXPECT_EQ(rest[1], wf::Value(false));
}

// Each grade condition against a team and field made to meet it or to fall just short.
TEST_F(FightUnits, TheGradeConditionsOneByOne) {
  GameMgr* fight = Fight(1001);
  auto& heroes = HeroMgr::instance();
  CombatEntity* hero = Hero({0, 0, 0});
  CombatEntity* cart = Friend({1, 0, 0}, UnitType::Biaoche);
  CombatEntity* guard = Friend({2, 0, 0});
  // The cases share one field and run in order, and an empty set builds on what earlier cases left
  // behind. "Too few kills" relies on the 3 kills set just before it, and the share of all friends
  // relies on the cart being at 0 and the guard back at 1000. Moving or removing a case can change
  // the ones after it.
  struct Case {
    const char* what;
    // The pairs of values sit on either side of a limit. Both time rules are strict: 90 - 82 = 8
    // seconds used passes with 10 and fails with 8. Counts and life shares are met on equality, as
    // 3 kills meet 3 and 500 of 1000 meets 50.
    std::int32_t type, value;
    std::function<void()> set;
    bool met;
  } cases[] = {
      {"never", 0, 0, [] {}, false},
      {"done in time", 1, 10, [&] { fight->time = 82; }, true},  // 8 s of 90 used
      {"done just too late", 1, 8, [&] { fight->time = 82; }, false},
      {"the guarded friend keeps 80 %", 2, 0, [&] { fight->cfg()->friendNpc = guard->id, guard->set_hp(800); }, true},
      {"the guarded friend falls below", 2, 0, [&] { guard->set_hp(799); }, false},
      {"another friend is not the guarded one", 2, 0, [&] { fight->cfg()->friendNpc = 4242, guard->set_hp(1000); },
       false},
      {"no more dead heroes than allowed", 3, 1, [&] { heroes.deadHeroNum = 1; }, true},
      {"too many dead heroes", 3, 1, [&] { heroes.deadHeroNum = 2; }, false},
      {"the named hero fights", 4, hero->id, [] {}, true},
      {"the named hero is absent", 4, 4242, [] {}, false},
      {"enough friends", 5, 2, [] {}, true},
      {"too few friends", 5, 3, [] {}, false},
      {"enough kills", 6, 3, [&] { heroes.killMonsterCount = 3; }, true},
      {"too few kills", 6, 4, [] {}, false},
      {"the carts keep half", 7, 50, [&] { heroes.biaocheMaxHp = 1000, cart->set_hp(500); }, true},
      {"the carts keep less", 7, 51, [] {}, false},
      {"no cart to count", 7, 0, [&] { heroes.biaocheMaxHp = 0, cart->set_hp(0); }, false},  // 0/0 meets nothing
      {"the heroes keep their share", 8, 40, [&] { heroes.herosMaxHp = 2500; }, true},       // 1000 of 2500
      {"the heroes keep less", 8, 41, [] {}, false},
      {"all friends keep their share", 9, 50, [&] { heroes.friendsNpcMaxHp = 2000; }, true},  // cart 0 + guard 1000
      {"all friends keep less", 9, 51, [] {}, false},
      {"time left on the running fight", 10, 9, [&] { fight->time = 82; }, true},
      {"no time left on it", 10, 8, [&] { fight->time = 82; }, false},
      {"types past the table", 11, 0, [] {}, false},
      {"types below it", -1, 0, [] {}, false},
  };
  for (const Case& c : cases) {
    c.set();
    EXPECT_EQ(fight->GradeStarType(c.type, c.value), c.met) << c.what;
  }
}

TEST_F(FightUnits, TheCopperChallengeAndTheBossShareGradeByTheirTables) {
  GameMgr* fight = Fight(1012);
  // A killed boss gives 7 whatever the other values are. Otherwise a cleared round 4 or later is
  // graded by time, with 180, 240 and 300 seconds still belonging to the better grade. With
  // hostiles left, or in an earlier round, time no longer helps and the grade is 2 or 1.
  struct Copper {
    std::int32_t round, useTime;
    bool bossKilled, hostileLeft;
    std::uint32_t grade;
  } copper[] = {
      {0, 999, true, true, 7},   {4, 180, false, false, 6}, {4, 181, false, false, 5},
      {5, 240, false, false, 5}, {4, 300, false, false, 4}, {4, 301, false, false, 3},
      {4, 10, false, true, 2},   {3, 10, false, false, 2},  {2, 10, false, false, 1},
  };
  for (const Copper& c : copper) {
    // What counts as left over is curNpcList. Monsters from earlier rows remain in monsterList
    // without affecting the grade, so clearing this one list is enough.
    NpcMgr::instance().curNpcList.clear();
    if (c.hostileLeft) NpcMgr::instance().curNpcList.emplace_back(Monster({3, 0, 0}));
    EXPECT_EQ(fight->GradeStar(c.round, c.useTime, c.bossKilled), c.grade) << c.round << " " << c.useTime;
  }
  // A single float selects the other overload, for the boss share. Its steps lie at fifths and
  // each limit belongs to the lower grade: 0.81 gives 5 but 0.8 gives 4. From 1 upward it is 6,
  // and below 0 it is 0.
  const std::pair<float, std::uint32_t> shares[] = {{1.5f, 6}, {1, 6},     {0.999f, 5}, {0.81f, 5},
                                                    {0.8f, 4}, {0.61f, 4}, {0.41f, 3},  {0.21f, 2},
                                                    {0.2f, 1}, {0, 1},     {-0.01f, 0}};
  for (const auto& [share, grade] : shares) EXPECT_EQ(fight->GradeStar(share), grade) << share;
}

// What a win gives by pass type: the stars or grade, the boss share, and whether the living hostiles die with it.
TEST_F(FightUnits, AWinsStarsAndEndByPassType) {
  struct Case {
    std::uint32_t checkpoint;
    std::uint32_t stars, bossHpPer;
    bool hostilesDie, friendsStop;
  } cases[] = {
      {1001, 1, 0, true, false},     // the grade rule, every hostile ends
      {1012, 1, 0, false, true},     // round 0 of the copper challenge: grade 1, units only stop
      {1015, 4, 7500, false, true},  // the daily-exp boss: three quarters of its life taken
      {1115, 0, 7500, false, true},  // the same boss elsewhere fills only the share
      {1016, 1, 0, false, true},     // the boss-HP fight grades by the rule but only stops
      {1019, 0, 0, false, false},   {1024, 0, 0, false, false}, {1025, 0, 0, false, false},  // no stars, no stop
  };
  for (const Case& c : cases) {
    // The calls stay balanced with the test framework's own: this TearDown closes the SetUp made
    // before the body, and the last SetUp is closed after it.
    TearDown();  // each pass type in a game of its own
    SetUp();
    Fight(c.checkpoint);
    CombatEntity* hero = Hero({0, 0, 0});
    // The flag is raised by hand so that finding it lowered after the win proves that the driver
    // stopped the hero.
    hero->canAttack = true;
    HeroMgr::instance().deadHeroNum = 5;  // grade 2 of 1001 (no more than none dead) not met
    CombatEntity* boss = Monster({1, 0, 0}, UnitType::Boss);
    // The boss keeps 250 of 1000, so 750 were taken. bossHpPer counts in ten-thousandths, hence
    // 7500, and a share of 0.75 lies between 0.6 and 0.8, hence grade 4 for 1015.
    boss->set_hp(250);
    Hear({"GAMEWIN"});
    ZEventCenter::DispatchEvent(ZEvent("COMBAT_WIN"));
    ASSERT_EQ(heard.size(), 1u) << c.checkpoint;
    auto* finish = args[0].As<CSCheckFinishData>();
    ASSERT_NE(finish, nullptr);
    EXPECT_EQ(finish->stars, c.stars) << c.checkpoint;
    EXPECT_EQ(finish->bossHpPer, c.bossHpPer) << c.checkpoint;
    EXPECT_EQ(boss->deadType == DeadType::win, c.hostilesDie) << c.checkpoint;
    EXPECT_EQ(!hero->canAttack, c.friendsStop) << c.checkpoint;
    // SetUp does not touch these members. Left filled, they would break the size check and make
    // args[0] the result of an earlier checkpoint.
    heard.clear();
    args.clear();
  }
}

}  // namespace
}  // namespace game
