/*
 * Drives the team manager through spawning, deaths, lookups, ordering, placement, leaving battle,
 * clearing and camera choice. A typical case builds a fighting record from a heros row with
 * Record, hands it to the team and spawns its unit with Join, acts on the unit or the team, then
 * reads herolist, heroUnits and the events an Ear collected. The team is one shared instance that
 * the link also points to, so state set on either side reaches the code under test. Rows and unit
 * templates have to be loaded before a spawn, which the fixture's SetUp does.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "combat/rules/fight_ctrl.h"
#include "combat/rules/team_skill_mgr.h"
#include "combat/units/hero.h"
#include "core/event_bus.h"
#include "core/update_list.h"
#include "data/game_data_mgr.h"
#include "data/map_data.pb.h"
#include "data/player_data.h"
#include "data/unit_cfg.h"
#include "fight/game_mgr.h"
#include "fight/hero_mgr.h"
#include "platform/render/camera.h"
#include "presentation/camera_smooth_follow.h"
#include "support/arena_fixture.h"

namespace game {
namespace {

// What the bus carried, by event name.
struct Ear {
  // Events are kept as copies, so a test can read their names and arguments after the dispatch is
  // over.
  std::vector<ZEvent> heard;
  void On(ZEvent& ev) { heard.push_back(ev); }
  // The binding holds this Ear's address, so the Ear must not move, and it has to be unsubscribed
  // if events of that name can still come after it is gone.
  void Listen(const char* name) { ZEventCenter::AddEventListener(name, EventFunc<ZEvent>::Bind<&Ear::On>(this)); }
  int Count(const std::string& name) const {
    int n = 0;
    for (auto& ev : heard) n += ev.name == name;
    return n;
  }
};

class HeroMgrTest : public testing::ArenaTest {
 protected:
  HeroMgr* team = nullptr;

  void SetUp() override {
    ArenaTest::SetUp();
    team = &HeroMgr::instance();
    link->team = team;
    PreloadEffects();
    // Row 1 is melee with range 2 and row 2 ranged with range 6; row 99999 serves the companion.
    // Checkpoint 2 differs from 1 in allowing an extra hero, who enters at (5, 0, 5).
    Rows({{"heros",
           {"id", "name", "icon", "atktype", "attack", "hp", "anger_max", "atkrange", "movespeed", "skills"},
           {{"1", "guan", "guan", "0", "100", "1000", "100", "2", "3", ""},
            {"2", "huang", "huang", "1", "80", "800", "100", "6", "3", ""},
            {"99999", "gad", "gad", "0", "0", "1000", "100", "2", "3", ""}}},
          {"checkpoint",
           {"id", "IsExtryHero", "hero_Pos", "hero_Px", "loseValue"},
           {{"1", "False", "", "0", "3"}, {"2", "True", "5,0,5", "90", "3"}}}});
    // Checkpoint 1 has no reserve, so a test about one must switch to 2 before the death.
    link->checkpointId = 1;
    LoadUnitTemplate("guan");
    LoadUnitTemplate("huang");
  }

  // The id names the record and the row picks its configuration, so several heroes can share a
  // row. The state is set last because only a fighting record is spawned by CreateHeros.
  static HeroUnitPtr Record(std::uint32_t id, std::int32_t row = 1) {
    auto r = std::make_shared<CSHeroUnit>(id, CSDatacfgManager::Instance().GetherosCfg(row));
    r->Init();
    r->state = HERO_STATE::HS_FIGHTING;
    return r;
  }
  // Being made as captain gives the unit its type only. A test that depends on team->captain sets
  // that itself.
  Hero* Join(const HeroUnitPtr& r, bool captain = false) {
    team->heroUnits.push_back(r);
    return team->CreateHero(r, captain).Alive();
  }
  // References to units that are gone are skipped, so the result lists live heroes in team order.
  std::vector<std::int32_t> Ids() const {
    std::vector<std::int32_t> ids;
    for (auto& ref : team->herolist)
      if (auto* u = ref.Alive()) ids.push_back(u->id);
    return ids;
  }
};

TEST_F(HeroMgrTest, SpawnsFightingRecordsAndPicksTheCaptain) {
  auto resting = Record(1);
  resting->state = HERO_STATE::HS_FREE;
  // The null entry is passed over without ending the loop: record 4 after it still spawns.
  team->CreateHeros({Record(3), nullptr, Record(4, 2)}, 4);
  ASSERT_EQ(Ids(), (std::vector<std::int32_t>{3, 4}));
  EXPECT_EQ(team->herolist[0]->unitType(), UnitType::Captain);
  EXPECT_EQ(team->herolist[1]->unitType(), UnitType::Hero);

  team->herolist.clear();
  team->CreateHeros({resting, Record(5)}, 4);  // the first record does not fight: no captain at spawn
  ASSERT_EQ(Ids(), std::vector<std::int32_t>{5});
  EXPECT_EQ(team->herolist[0]->unitType(), UnitType::Hero);
  // With no captain made at spawn, GetCaptain still answers with the first hero in the list.
  EXPECT_EQ(team->GetCaptain().Alive(), team->herolist[0].Alive());
}

TEST_F(HeroMgrTest, AMissingTemplateOrRowIsLoggedAndSpawnsNobody) {
  auto r = std::make_shared<CSHeroUnit>(9, nullptr);
  EXPECT_FALSE(team->CreateHero(r, false));
  EXPECT_EQ(LogCount("hero 9: no heros row"), 1);
  // Taking the loaded template away makes the spawn fail on the resource although the heros row
  // exists, so this failure is told apart from the missing row above.
  link->loaded.erase("CombatUnit/huang.prefab");
  EXPECT_FALSE(team->CreateHero(Record(2, 2), false));
  EXPECT_EQ(LogCount("无法找到路径CombatUnit/huang.prefab的资源"), 1);
  EXPECT_FALSE(team->CreatGuideHeroNpc(404, JSCLevelHeroPointConfig()));
  EXPECT_EQ(LogCount("mapid:404在hero表未找到"), 1);
  EXPECT_TRUE(team->herolist.empty());
}

TEST_F(HeroMgrTest, TheCaptainsDeathPassesCommandAndACorpseCountsOnce) {
  Hero* captain = Join(Record(1), true);
  Hero* second = Join(Record(2, 2));
  Join(Record(3));
  // The team must know its captain for the death to hand the post on.
  team->captain = captain;
  Ear ear;
  ear.Listen(HeroMgr::HERO_DEAD);
  captain->Dead();
  // The second call must change nothing: one death counted, one event sent, one entry removed.
  captain->Dead();
  EXPECT_EQ(Ids(), (std::vector<std::int32_t>{2, 3}));
  EXPECT_EQ(team->deadHeroNum, 1);
  EXPECT_EQ(ear.Count(HeroMgr::HERO_DEAD), 1);
  EXPECT_EQ(second->unitType(), UnitType::Captain);
  EXPECT_EQ(team->captain.Alive(), second);
  ASSERT_TRUE(team->cameraTargetObj.Alive());  // the camera point moved on to the new captain
}

TEST_F(HeroMgrTest, TheLastDeathEndsTheFightByMode) {
  struct Case {
    FunctionType function;
    PassType pass;
    std::int32_t kills;
    bool win;
  };
  // Defeat is the normal result of losing everyone, but some modes count it as a win. In the timed
  // kill mode the kills decide: with loseValue 3 in the checkpoint row, 2 kills lose and 3 win.
  // The last case shows that the same 3 kills do not help under another pass type.
  const Case cases[] = {
      {FunctionType::CBT_normal, PassType::PT_deal_all_enemy, 0, false},
      {FunctionType::CBT_Friend_boss, PassType::PT_friend_boss, 0, true},
      {FunctionType::CBT_daily_baowu_refine, PassType::PT_deal_all_enemy, 0, true},
      {FunctionType::CBT_Kruunu, PassType::PT_TimeOut_KillMonster, 2, false},
      {FunctionType::CBT_Kruunu, PassType::PT_TimeOut_KillMonster, 3, true},
      {FunctionType::CBT_Kruunu, PassType::PT_deal_all_enemy, 3, false},
  };
  for (const Case& c : cases) {
    link->function = c.function;
    link->pass = c.pass;
    team->killMonsterCount = c.kills;
    Ear ear;
    ear.Listen(GameMgr::COMBAT_WIN);
    ear.Listen(GameMgr::COMBAT_LOSE);
    // The only hero dies in each round, so the team is empty again before the next case.
    Join(Record(1), true)->Dead();
    EXPECT_EQ(ear.Count(GameMgr::COMBAT_WIN), c.win ? 1 : 0) << static_cast<int>(c.function) << " " << c.kills;
    EXPECT_EQ(ear.Count(GameMgr::COMBAT_LOSE), c.win ? 0 : 1) << static_cast<int>(c.function) << " " << c.kills;
    // The Ear dies with this round of the loop. Left subscribed, its address would be called by
    // the next round's result event.
    ZEventCenter::RemoveEventListener(GameMgr::COMBAT_WIN, EventFunc<ZEvent>::Bind<&Ear::On>(&ear));
    ZEventCenter::RemoveEventListener(GameMgr::COMBAT_LOSE, EventFunc<ZEvent>::Bind<&Ear::On>(&ear));
  }
}

TEST_F(HeroMgrTest, AReserveEntersBeforeTheDeathIsCounted) {
  link->checkpointId = 2;
  Hero* only = Join(Record(1), true);
  // The nulls fill places 1 to 3, so the reserve sits at place 4, where heroIndex points.
  team->heroUnits.insert(team->heroUnits.end(), {nullptr, nullptr, nullptr, Record(5, 2)});
  team->heroIndex = 4;
  Ear ear;
  ear.Listen("REFRESH_FIGHTUI");
  ear.Listen(GameMgr::COMBAT_LOSE);
  only->Dead();
  ASSERT_EQ(Ids(), std::vector<std::int32_t>{5});
  auto* reserve = team->herolist[0].Alive();
  EXPECT_EQ(reserve->unitType(), UnitType::Captain);  // made a plain hero, then given command
  EXPECT_TRUE(reserve->IsCheckTarget);
  // The place comes from hero_Pos of checkpoint 2, and startPos takes it as well, so the reserve's
  // home is its entry point.
  EXPECT_FLOAT_EQ(reserve->position().x, 5);
  EXPECT_FLOAT_EQ(reserve->startPos.z, 5);
  // The team was never empty when the death was counted, so the fight goes on although its only
  // hero fell.
  EXPECT_EQ(ear.Count(GameMgr::COMBAT_LOSE), 0);
  ASSERT_EQ(ear.Count("REFRESH_FIGHTUI"), 1);
  const auto& args = *ear.heard[0].args;
  EXPECT_EQ(args[0].ToInt(), 1);
  EXPECT_EQ(args[3].ToInt(), 4);  // the dead record left, so the index points past the reserve
  bool shown = false;
  // Other effects may be in the list, so the search asks for this id with the reserve as its
  // source.
  for (auto& e : link->effects) shown = shown || (e.id == 372 && e.source.Alive() == reserve);
  EXPECT_TRUE(shown);
}

TEST_F(HeroMgrTest, AHeroWithoutARecordDoesNotBringTheSameReserveTwice) {
  link->checkpointId = 2;
  for (std::uint32_t id : {1u, 2u, 3u, 4u}) team->heroUnits.push_back(Record(id));
  team->heroUnits.push_back(Record(5));
  team->heroUnits.push_back(Record(6));
  team->heroIndex = 4;
  // These two are spawned without being added to heroUnits, so their deaths remove no record and
  // shift no places. heroIndex must then advance by a full step each time, 4 to 5 to 6; pulling it
  // back after the first death would fetch record 5 again.
  Hero* guideA = team->CreateHero(Record(70), false).Alive();
  Hero* guideB = team->CreateHero(Record(71), false).Alive();
  guideA->Dead();
  guideB->Dead();
  EXPECT_EQ(Ids(), (std::vector<std::int32_t>{5, 6}));
}

TEST_F(HeroMgrTest, LookupsSearchTheirOwnPartOfTheList) {
  Hero* a = Join(Record(1), true);
  Hero* b = Join(Record(2, 2));
  Hero* c = Join(Record(3));
  // The first hero matches too, so the result shows whether a search starts at the first or the
  // second entry.
  a->heromajor = c->heromajor = HERO_TYPE::HT_AUXILIARY;
  a->dutytype = b->dutytype = 2;
  a->atkType = 1;
  EXPECT_EQ(team->GetCureHero().Alive(), c);  // never the first hero
  EXPECT_EQ(team->GetDefenseHero({}).Alive(), b);
  EXPECT_EQ(team->GetRemoteHero().Alive(), a);  // the first may be the remote one
  // Nobody has dealt damage yet, and a total of zero does not win the search.
  EXPECT_FALSE(team->GetTotalDamageHero());
  b->totalDamage = c->totalDamage = 50;
  // At 50 each the earlier hero keeps the lead, since an equal value does not replace it.
  EXPECT_EQ(team->GetTotalDamageHero().Alive(), b);
  EXPECT_EQ(team->GetHurtMaxHero().Alive(), b);
  // On untouched units the first hero is given, even though b's row carries 800 hp against 1000
  // for a.
  EXPECT_EQ(team->GetHPMinHero().Alive(), a);
  c->set_hp(10);
  EXPECT_EQ(team->GetHPMinHero().Alive(), c);
  b->transform().set_position({4, 0, 0});
  EXPECT_EQ(team->GetNearestHero(wf::Vector3{5, 0, 0}).Alive(), b);
  EXPECT_FLOAT_EQ(team->GetFlyHeroPos({0, 0, 0}).x, 4);
  // The 2u is a record id, not a place: that record is at index 1.
  EXPECT_EQ(team->GetHeroUnit(2u), team->heroUnits[1]);
  EXPECT_FALSE(team->IsThreeCountry(3));
}

TEST_F(HeroMgrTest, TheOrderingPutsCaptainDefendersAndDamageTypesFirst) {
  Hero* captain = Join(Record(1), true);
  Hero* x = Join(Record(2));
  Hero* y = Join(Record(3));
  // A negative result puts the first argument earlier. Swapping the arguments must flip the sign,
  // as a sort relies on it.
  EXPECT_EQ(HeroMgr::HeroListSort(*captain, *x), -1);
  EXPECT_EQ(HeroMgr::HeroListSort(*x, *captain), 1);
  x->heromajor = HERO_TYPE::HT_PHY_DEFENSE;
  EXPECT_EQ(HeroMgr::HeroListSort(*x, *y), -1);
  // Each step levels what decided the previous one, so that the next rule shows. Here both become
  // damage dealers, and the lower damageType goes first.
  x->heromajor = y->heromajor = HERO_TYPE::HT_PHYSICS;
  x->damageType = 2, y->damageType = 1;
  EXPECT_EQ(HeroMgr::HeroListSort(*x, *y), 1);
  x->damageType = 1;
  // With equal damage types the stronger attack goes first: 10 against 20 puts x behind.
  x->atkPower = 10, y->atkPower = 20;
  EXPECT_EQ(HeroMgr::HeroListSort(*x, *y), 1);
  // With equal attack as well, the major decides and the auxiliary hero comes before the physical
  // one.
  y->atkPower = 10;
  y->heromajor = HERO_TYPE::HT_AUXILIARY;
  EXPECT_EQ(HeroMgr::HeroListSort(*x, *y), 1);
  // Two heroes of damageType 3 tie even though their majors still differ, so the rule just above
  // does not reach them.
  x->damageType = y->damageType = 3;
  EXPECT_EQ(HeroMgr::HeroListSort(*x, *y), 0);
}

TEST_F(HeroMgrTest, SetUpPutsTheTeamOnItsStandPointsAndShowsIt) {
  JSCLevelHeroConfig cfg;
  auto* point = cfg.add_pointlist();
  point->set_x(3), point->set_y(0), point->set_z(4), point->set_rot(0);
  cfg.set_spacing(2);
  // The team holds a pointer to this local config, so it has to stay alive through SetHeroPos.
  team->herosCfg = &cfg;
  Hero* first = Join(Record(1), true);
  Hero* second = Join(Record(2, 2));
  team->SetHeroPos();
  EXPECT_FLOAT_EQ(first->position().x, 3);
  EXPECT_FLOAT_EQ(first->position().z, 4);
  EXPECT_TRUE(first->IsShowRender);
  EXPECT_TRUE(second->IsShowRender);
  EXPECT_TRUE(team->placeList[0].IsEmpty() && team->placeList[1].IsEmpty());  // marked as taken
  // One stand point for two heroes: the second stands at it plus its slot offset, and that is logged once.
  const wf::Vector3 slot = team->placeList[1].Pos();
  EXPECT_NEAR(second->position().x, 3 + slot.x, 1e-4);
  EXPECT_NEAR(second->position().z, 4 + slot.z, 1e-4);
  EXPECT_EQ(LogCount("stand points for more heroes"), 1);
}

TEST_F(HeroMgrTest, AWinWaitsForTheLastCastAndKeepsTheBattleState) {
  Hero* h = Join(Record(1), true);
  h->IsBattling = true;
  h->fightCtrl->curUseSkillIndex = 0;  // casting
  struct Counter {
    int n = 0;
    void Hit() { ++n; }
  } done;
  // The request returns without calling back because a cast is running; it is looked at again on
  // each update tick.
  team->LeaveBattleReqOnWin(wf::Action::Bind<&Counter::Hit>(&done));
  AllUpdate::s_instance().Tick();
  EXPECT_EQ(done.n, 0);
  h->fightCtrl->curUseSkillIndex = -1;
  AllUpdate::s_instance().Tick();
  // The second tick shows that the waiting entry was removed once it fired, as the count stays at
  // 1.
  AllUpdate::s_instance().Tick();
  EXPECT_EQ(done.n, 1);
  EXPECT_TRUE(h->IsBattling);  // the deferred path skips leaving the battle

  // An empty callback is accepted here.
  team->LeaveBattleReq({});  // nobody casts: the team leaves at once
  EXPECT_FALSE(h->IsBattling);
}

TEST_F(HeroMgrTest, ClearRemovesEveryHerosListeners) {
  Hero* h = Join(Record(1), true);
  h->OnTriggerFun(0);
  team->Clear();
  EXPECT_TRUE(team->herolist.empty());
  // Both lists must go: a record left in heroUnits would still be there for the next team.
  EXPECT_TRUE(team->heroUnits.empty());
  for (const char* name : {"BATTLE_ENDED", "OTHERDEAD", "PLOT_END"})
    EXPECT_FALSE(ZEventCenter::E().HasEventListener(name)) << name;
}

TEST_F(HeroMgrTest, TheFollowCameraWatchesTheCaptainMovingAndARangedCaptainsPointFighting) {
  auto* cameraObject = wf::SceneObject::Create("Main Camera");
  cameraObject->set_tag("MainCamera");
  cameraObject->AddComponent<wf::Camera>();
  auto* follow = cameraObject->AddComponent<CameraSmoothFollow>();
  Hero* archer = Join(Record(1, 2), true);  // row 2 attacks from range
  Hero* guard = Join(Record(2));
  // With 8 units between them, the guard is the farthest hero from the archer, which gives the
  // camera point a direction.
  archer->transform().set_position({0, 0, 0});
  guard->transform().set_position({0, 0, 8});
  team->captain = archer;

  team->SetCameraTargetObjPoint(*archer, true);  // moving: the captain itself
  EXPECT_EQ(follow->target(), &archer->transform());
  team->SetCameraTargetObjPoint(*archer, false);  // fighting from range: the point toward the farthest hero
  ASSERT_TRUE(team->cameraTargetObj);
  EXPECT_EQ(follow->target(), &team->cameraTargetObj->transform());

  TeamSkillMgr::Instance().isUseingSkill = true;  // a combo skill keeps the camera it chose
  team->SetCameraTargetObjPoint(*guard, false);
  // The guard is melee and would be watched itself, so an unchanged target proves that the running
  // combo skill blocked the switch.
  EXPECT_EQ(follow->target(), &team->cameraTargetObj->transform());
  TeamSkillMgr::Instance().isUseingSkill = false;
  team->SetCameraTargetObjPoint(*guard, false);  // a melee captain is watched itself
  EXPECT_EQ(follow->target(), &guard->transform());
}

TEST_F(HeroMgrTest, TheGadCompanionTakesTheDevilSkillsWithoutTheWordNull) {
  link->pass = PassType::PT_Fight_GadSkill;
  auto devil = std::make_shared<CSDevilSkillData>();
  devil->skills = "101,null,102";
  devil->skillLvs = "2,null,null";
  CSGameDataMgr::Instance().playerData->devilSkillData = devil;
  // The companion comes from the pass type and the player's devil skills, not from the records, so
  // an empty list is enough.
  team->CreateHeros({}, 4);
  ASSERT_TRUE(team->gadHero);
  EXPECT_EQ(team->gadHero->unitType(), UnitType::Gad);
  // Only the word goes and its comma stays: "101,null,102" becomes "101,,102", which keeps each
  // skill at the same position as its level in skillLvs. The result is written into the heros row
  // itself, so later readers of that row see it too.
  EXPECT_EQ(CSDatacfgManager::Instance().GetherosCfg(HeroMgr::GADHEROID)->skills, "101,,102");
  EXPECT_TRUE(team->herolist.empty());  // the companion joins no list of the team
}

}  // namespace
}  // namespace game
