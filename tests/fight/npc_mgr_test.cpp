/*
 * Plays whole fights against NpcMgr and checks which units it spawns, how it files them and which
 * death ends or decides a round. The fixture writes small data tables, templates and waves; Fight
 * turns the waves into level data, creates the GameMgr and reports the scene as loaded. A test
 * then kills units, dispatches events or runs frames, and reads the manager's lists and the event
 * names gathered in heard. Wave lists and player data that shape the first spawn must be set
 * before Fight. NpcMgr and the data managers are reached as singletons, so values can be left over
 * from an earlier fight.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "combat/rules/plot_fight_talk_mgr.h"
#include "combat/rules/portal.h"
#include "combat/units/friend_units.h"
#include "combat/units/i_behavior_ctrl.h"
#include "combat/units/level_units.h"
#include "core/event_bus.h"
#include "data/game_data_mgr.h"
#include "data/level_config_manager.h"
#include "data/map_data.pb.h"
#include "data/mode_data.h"
#include "data/player_data.h"
#include "fight/fight_assets.h"
#include "fight/game_mgr.h"
#include "fight/hero_mgr.h"
#include "fight/npc_mgr.h"
#include "platform/assets/asset_bundle.h"
#include "platform/scene/scene_template.h"
#include "presentation/camera_shot_stage.h"
#include "support/arena_fixture.h"

namespace game {
namespace {

// Monster rows by id: 1 a plain monster (element 1), 2 a ranged one (element 2), 3 a boss, 4 a world boss,
// 6 a friend, 7 the escort cart, 8 a unit that does not end a round, 9 an identity that makes nothing, 10 a row
// whose template is not loaded, 11 a portal.
constexpr std::int32_t kLevel = 7;

// The loader installed in SetUp captures this fixture and hands out raw pointers into templates,
// so both have to live as long as units can still be made. GameMgr is held as a plain pointer
// because its scene object owns it.
class Waves : public testing::ArenaTest {
 protected:
  void SetUp() override {
    ArenaTest::SetUp();
    // Checkpoints 3001 to 3025 differ in nothing but the pass type, which is the id minus 3000, so
    // the table test at the end varies the death rule alone. The rows before them also vary
    // bigType, automatic waves or the extra hero's place.
    Rows({{"checkpoint",
           {"id", "mapID", "bigType", "passType", "time", "enterPlotId", "isAutoCreatNpc", "IsExtryHero", "moster_Pos",
            "moster_Px"},
           {{"1002", "7", "1", "2", "90", "1", "True", "False", "", "0"},
            {"1022", "7", "1", "2", "90", "1", "False", "False", "", "0"},
            {"1008", "7", "1", "8", "90", "1", "True", "False", "", "0"},
            {"1012", "7", "1", "12", "90", "1", "True", "False", "", "0"},
            {"1014", "7", "1", "14", "90", "1", "True", "False", "", "0"},
            {"1009", "7", "1", "9", "90", "1", "True", "False", "", "0"},
            {"1021", "7", "21", "21", "90", "1", "True", "False", "", "0"},
            {"1023", "7", "23", "23", "90", "1", "True", "True", "3,0,3", "90"},
            {"1006", "7", "6", "2", "90", "1", "True", "False", "", "0"},
            {"1003", "7", "3", "2", "90", "1", "True", "False", "", "0"},
            {"1005", "7", "1", "5", "90", "1", "True", "False", "", "0"},
            {"1106", "7", "1", "6", "90", "1", "True", "False", "", "0"},
            {"3001", "7", "1", "1", "90", "1", "True", "False", "", "0"},
            {"3002", "7", "1", "2", "90", "1", "True", "False", "", "0"},
            {"3003", "7", "1", "3", "90", "1", "True", "False", "", "0"},
            {"3004", "7", "1", "4", "90", "1", "True", "False", "", "0"},
            {"3005", "7", "1", "5", "90", "1", "True", "False", "", "0"},
            {"3006", "7", "1", "6", "90", "1", "True", "False", "", "0"},
            {"3007", "7", "1", "7", "90", "1", "True", "False", "", "0"},
            {"3008", "7", "1", "8", "90", "1", "True", "False", "", "0"},
            {"3009", "7", "1", "9", "90", "1", "True", "False", "", "0"},
            {"3010", "7", "1", "10", "90", "1", "True", "False", "", "0"},
            {"3011", "7", "1", "11", "90", "1", "True", "False", "", "0"},
            {"3012", "7", "1", "12", "90", "1", "True", "False", "", "0"},
            {"3013", "7", "1", "13", "90", "1", "True", "False", "", "0"},
            {"3014", "7", "1", "14", "90", "1", "True", "False", "", "0"},
            {"3015", "7", "1", "15", "90", "1", "True", "False", "", "0"},
            {"3016", "7", "1", "16", "90", "1", "True", "False", "", "0"},
            {"3017", "7", "1", "17", "90", "1", "True", "False", "", "0"},
            {"3018", "7", "1", "18", "90", "1", "True", "False", "", "0"},
            {"3019", "7", "1", "19", "90", "1", "True", "False", "", "0"},
            {"3020", "7", "1", "20", "90", "1", "True", "False", "", "0"},
            {"3021", "7", "1", "21", "90", "1", "True", "False", "", "0"},
            {"3022", "7", "1", "22", "90", "1", "True", "False", "", "0"},
            {"3023", "7", "1", "23", "90", "1", "True", "False", "", "0"},
            {"3024", "7", "1", "24", "90", "1", "True", "False", "", "0"},
            {"3025", "7", "1", "25", "90", "1", "True", "False", "", "0"}}},
          {"heros",
           {"id", "name", "icon", "atktype", "attack", "hp", "anger_max", "atkrange", "movespeed", "skills"},
           {{"51", "zhao", "grunt", "0", "100", "1000", "100", "2", "3", ""},
            {"52", "ma", "archer", "1", "80", "800", "100", "6", "3", ""}}},
          {"monsters",
           {"id", "icon", "identity", "isInFinish", "isInNum", "element", "isTrue", "hp", "movespeed", "atktype", "sex",
            "heromajor"},
           {{"1", "grunt", "0", "True", "True", "1", "1", "100", "2", "0", "1", "4"},
            {"2", "archer", "0", "True", "True", "2", "0", "100", "2", "1", "2", "0"},
            {"3", "ogre", "1", "True", "True", "1", "1", "500", "2", "0", "1", "0"},
            {"4", "titan", "3", "True", "True", "1", "1", "900", "2", "0", "1", "0"},
            {"6", "guard", "6", "True", "False", "1", "1", "300", "2", "0", "1", "0"},
            {"7", "cart", "7", "True", "False", "1", "1", "400", "2", "0", "1", "0"},
            {"8", "imp", "0", "False", "True", "1", "1", "100", "2", "0", "1", "0"},
            {"9", "husk", "42", "True", "True", "1", "1", "100", "2", "0", "1", "0"},
            {"10", "ghost", "0", "True", "True", "1", "1", "100", "2", "0", "1", "0"},
            {"11", "gate", "2", "True", "False", "1", "1", "100", "2", "0", "1", "0"}}},
          {"all_config", {"id", "int_value"}, {{"1000", "0"}}},
          {"taixuTip", {"id", "order"}, {{"1", "1,2"}, {"2", "1,2"}}}});
    // A monster row finds its template by icon. "ghost" is absent, so row 10 has data but no
    // template, while "husk" is present, so row 9 gets as far as a copy before its identity is
    // refused.
    for (const char* icon : {"grunt", "archer", "ogre", "titan", "guard", "cart", "imp", "gate", "husk"})
      Template(icon);
    // The callback form answers at once with null; units are made through the second function,
    // which returns null for an unknown path.
    FightAssets::Install({[](const std::string&, FightAssets::OnLoaded done) { done(nullptr); },
                          [this](const std::string& path) -> wf::Object* {
                            auto it = templates.find(path);
                            return it == templates.end() ? nullptr : it->second.get();
                          }});
    // The default level has three waves: two grunts, an archer, a grunt. SetUp assigns them anew
    // each time, so a test's own waves must be set after SetUp and before Fight.
    waves = {{{1, 0, 20}, {1, 1, 20}}, {{2, 0, 30}}, {{1, 0, 40}}};
  }

  // The map key has to equal the path asked for when a unit is made: "grunt" is stored as
  // "CombatUnit/grunt.prefab". The template itself is a single node carrying the icon's name,
  // which lets a test look for a copy by that name.
  void Template(const std::string& icon) {
    auto t = std::make_unique<wf::TemplateAsset>();
    t->source = wf::SceneTemplate::Parse(R"({"name": ")" + icon + R"("})", icon);
    t->name = icon;
    templates["CombatUnit/" + icon + ".prefab"] = std::move(t);
  }

  // The id is a row of the monsters table; x and z are the place on the ground.
  struct Placement {
    std::int32_t id;
    float x, z;
  };
  using Wave = std::vector<Placement>;
  // The level's monster waves (1 s apart), its 'others' waves and its guide waves.
  static void Level(const std::vector<Wave>& monsters, const std::vector<Wave>& others,
                    const std::vector<Wave>& guide) {
    // Every wave gets a delay of 1 and a trigger distance of 4, and every placement level 1. The
    // frame counts and hero positions in the tests rely on these numbers. The config is serialized
    // and handed over as bytes, so the waves pass through LoadLevels instead of being put into the
    // manager by hand.
    JSCMapDataConfig root;
    JSCLevelConfig* level = root.add_jarr();
    level->set_id(kLevel);
    auto fill = [](JSCWaveNpcConfig* wave, const Wave& placements) {
      wave->set_delay(1);
      wave->set_distance(4);
      for (const auto& p : placements) {
        auto* m = wave->add_wave();
        m->set_id(p.id);
        m->set_x(p.x);
        m->set_z(p.z);
        m->set_lv(1);
      }
    };
    for (const auto& w : monsters) fill(level->add_monsters(), w);
    for (const auto& w : others) fill(level->add_others(), w);
    for (const auto& w : guide) fill(level->add_guide(), w);
    const std::string bytes = root.SerializeAsString();
    LoadLevels(Bytes(bytes.begin(), bytes.end()));
  }

  // Loads the level of `waves` and `others`, then enters the checkpoint as the scene load does.
  GameMgr* Fight(std::uint32_t checkpoint) {
    // The order matters: level data and checkpoint must be in place before the load event spawns
    // the first wave, and the "Monsters" object must exist because spawned units are parented to
    // it.
    Level(waves, others, guide);
    CSGameDataMgr::Instance().levelData->checkpointUnit = std::make_shared<CSCheckPointUnit>(checkpoint);
    wf::SceneObject::Create("Monsters");
    mgr = wf::SceneObject::Create("GameMgr")->AddComponent<GameMgr>();
    link = nullptr;  // the fight driver has put its own link in place of the arena's
    // Row 1 gives the element order "1,2", which the element test reads back.
    mgr->taixuTip = CSDatacfgManager::Instance().GettaixuTipCfg(1);
    Hear({"COMBAT_WIN", "COMBAT_LOSE", "BATTLE_ENDED", "CurentGroupDeath_NPC", "EV_DAILY_OPEN_ZHUANPAN"});
    ZEventCenter::DispatchEvent(ZEvent("SCENE_LOAD_OK", static_cast<std::int32_t>(checkpoint)));
    // Names raised while loading are dropped, so heard starts with what the test itself causes. A
    // test that wants events from the load must add its own listener before calling Fight.
    heard.clear();
    return mgr;
  }
  // Names are appended in the order of dispatch, which lets tests compare whole sequences. It can
  // be called again during a test; a name added late leaves out whatever was raised before, as the
  // robot test does with REFRESH_FIGHTUI.
  void Hear(std::initializer_list<const char*> names) {
    for (const char* name : names)
      ZEventCenter::AddEventListener(
          name, EventFunc<ZEvent>::FromCallable({11, 11}, [this](ZEvent& ev) { heard.push_back(ev.name); }));
  }
  std::size_t Count(const std::string& name) const { return std::count(heard.begin(), heard.end(), name); }

  static NpcMgr& Npcs() { return NpcMgr::instance(); }
  // Dead references are skipped, so the result can be shorter than the list and its indexes need
  // not match.
  static std::vector<std::int32_t> Ids(const EntityList& units) {
    std::vector<std::int32_t> ids;
    for (const auto& ref : units)
      if (auto* u = ref.Alive()) ids.push_back(u->id);
    return ids;
  }
  // The list is taken by value because a death removes units from the manager's own lists, which
  // would otherwise change under the loop. Alive() is asked for each unit in turn, since one death
  // can bring down others.
  static void KillAll(EntityList units) {
    for (const auto& ref : units)
      if (auto* u = ref.Alive()) u->Suicide();
  }
  // Makes one unit directly, without a wave, at the default position. The result is null when
  // nothing was made.
  static Monster* Spawn(std::int32_t id, NpcMgr::EditorNpcType type = NpcMgr::EditorNpcType::monsters) {
    JSCLevelMonsterConfig placement;
    placement.set_id(id);
    placement.set_lv(1);
    return Npcs().CreatNpc(placement, type, 0, {}, true, false).Alive();
  }

  // Input for Fight, which reads the three lists once; changing them afterwards has no effect on
  // the running fight.
  std::vector<Wave> waves, others, guide;
  GameMgr* mgr = nullptr;
  std::map<std::string, std::unique_ptr<wf::TemplateAsset>> templates;
  std::vector<std::string> heard;
};

TEST_F(Waves, TheFirstWavesWaitHiddenUntilAUnitComesNear) {
  Fight(1002);
  auto& npcs = Npcs();
  EXPECT_EQ(npcs.curRound, 0);
  EXPECT_EQ(npcs.TotalRound(), 3);
  ASSERT_EQ(Ids(npcs.curNpcList), (std::vector<std::int32_t>{1, 1}));
  EXPECT_EQ(Ids(npcs.monsterList), (std::vector<std::int32_t>{1, 1}));
  auto* first = dynamic_cast<Monster*>(npcs.curNpcList[0].Alive());
  ASSERT_TRUE(first);
  EXPECT_EQ(first->unitType(), UnitType::Monster);
  EXPECT_EQ(first->mapEditorType, 0);
  EXPECT_EQ(first->transform().parent(), &wf::SceneObject::Find("Monsters")->transform());
  // A waiting unit stays in its birth behaviour with isAttack false; TriggerBattle is what wakes
  // it.
  EXPECT_EQ(first->bvrCtrl()->curBehaviorID(), EBehaviorID::Birth);
  EXPECT_FALSE(first->isAttack);
  EXPECT_EQ(npcs.GetWaveNpcCfg(0), nullptr);  // spawned waves leave the dictionary
  EXPECT_NE(npcs.GetWaveNpcCfg(1), nullptr);

  auto* hero = Unit("hero", UnitCamp::FRIEND, {0, 0, 0});
  mgr->TriggerBattle(EntityRef(hero));
  EXPECT_FALSE(first->isAttack);
  // The trigger distance is 4. From z 0 the wave at z 20 is about 20 away and stays hidden. From z
  // 17 the first unit (x 0) is 3 away and the second (x 1) about 3.16, so the wave wakes.
  hero->transform().set_position({0, 0, 17});
  mgr->TriggerBattle(EntityRef(hero));
  EXPECT_TRUE(first->isAttack);
  EXPECT_TRUE(npcs.curNpcList[1]->isAttack);
}

TEST_F(Waves, ClearedWavesEndTheRoundAndTheLastOneWins) {
  Fight(1002);
  auto& npcs = Npcs();
  KillAll({npcs.curNpcList[0]});
  EXPECT_TRUE(heard.empty());  // one of the wave is still standing
  KillAll(npcs.curNpcList);
  // Two of three waves are still to come, so clearing this one ends the round without a win.
  EXPECT_EQ(heard, (std::vector<std::string>{"BATTLE_ENDED"}));
  EXPECT_EQ(HeroMgr::instance().killMonsterCount, 2);
  EXPECT_EQ(npcs.curRound, 0);
  // The round index does not move at the death but when the delay has run out, hence the check for
  // 0 just before.
  Frames(31);  // the next wave's delay of 1 s
  EXPECT_EQ(npcs.curRound, 1);
  EXPECT_EQ(Ids(npcs.curNpcList), std::vector<std::int32_t>{2});
  KillAll(npcs.curNpcList);
  Frames(31);
  ASSERT_EQ(npcs.curRound, 2);
  heard.clear();
  KillAll(npcs.curNpcList);
  // On the last wave the result is raised before the end of the round, and the order is part of
  // the check.
  EXPECT_EQ(heard, (std::vector<std::string>{"COMBAT_WIN", "BATTLE_ENDED"}));
  Frames(31);
  EXPECT_EQ(Count("CurentGroupDeath_NPC"), 0u);  // there is no wave after the last
}

TEST_F(Waves, ALateDeathBetweenWavesNeverSkipsOne) {
  waves = {{{1, 0, 20}, {6, 0, 2}, {7, 1, 2}}, {{2, 0, 30}}, {{1, 0, 40}}};
  Fight(1002);
  auto& npcs = Npcs();
  ASSERT_EQ(Ids(npcs.friendsList), (std::vector<std::int32_t>{6, 7}));
  // The friend and the cart do not hold the round open: the grunt's death alone ends it.
  KillAll({npcs.curNpcList[0]});
  ASSERT_EQ(Count("BATTLE_ENDED"), 1u);
  KillAll(npcs.friendsList);  // the friend and the cart die while the round waits for its next wave
  EXPECT_EQ(Count("BATTLE_ENDED"), 3u);
  // Three deaths have each raised BATTLE_ENDED within one delay. If each of them also called a
  // wave, the index would run past 1; the further 60 frames show that no second call is still
  // pending.
  Frames(31);
  EXPECT_EQ(npcs.curRound, 1);
  Frames(60);
  EXPECT_EQ(npcs.curRound, 1);
  EXPECT_EQ(Ids(npcs.curNpcList), std::vector<std::int32_t>{2});
}

TEST_F(Waves, WithoutAutomaticWavesTheNextWaitsForItsEvent) {
  Fight(1022);
  auto& npcs = Npcs();
  KillAll(npcs.curNpcList);
  EXPECT_EQ(Count("BATTLE_ENDED"), 1u);
  // Twice the frames that would start an automatic wave pass without one. The round then moves on
  // as soon as the event is dispatched, with no delay of its own.
  Frames(60);
  EXPECT_EQ(npcs.curRound, 0);
  ZEventCenter::DispatchEvent(ZEvent("CurentGroupDeath_NPC"));
  EXPECT_EQ(npcs.curRound, 1);
  EXPECT_EQ(Ids(npcs.curNpcList), std::vector<std::int32_t>{2});
}

TEST_F(Waves, UnitsOutsideTheRoundDecideNothing) {
  waves = {{{1, 0, 20}, {8, 0, 22}}};
  Fight(1002);
  auto& npcs = Npcs();
  // Row 8 has isInFinish False, which files it apart from the units that hold the round open.
  ASSERT_EQ(Ids(npcs.curUnFinishList), std::vector<std::int32_t>{8});
  EXPECT_EQ(Ids(npcs.curNpcList), std::vector<std::int32_t>{1});
  KillAll(npcs.curUnFinishList);
  EXPECT_TRUE(heard.empty());
  // It still counts as a kill although its death raises no event.
  EXPECT_EQ(HeroMgr::instance().killMonsterCount, 1);
  EXPECT_TRUE(npcs.curUnFinishList.empty());
  EXPECT_EQ(Ids(npcs.monsterList), std::vector<std::int32_t>{1});
  KillAll(npcs.curNpcList);
  EXPECT_EQ(heard, (std::vector<std::string>{"COMBAT_WIN", "BATTLE_ENDED"}));
}

TEST_F(Waves, APortalKeepsTheRoundOpen) {
  waves = {{{1, 0, 20}, {11, 0, 22}}};
  Fight(1002);
  auto& npcs = Npcs();
  ASSERT_EQ(Ids(npcs.curNpcList), (std::vector<std::int32_t>{1, 11}));
  auto* portal = dynamic_cast<Portal*>(npcs.curNpcList[1].Alive());
  ASSERT_TRUE(portal) << "identity 2 spawns the portal kind";
  EXPECT_EQ(portal->unitType(), UnitType::Portal);
  EXPECT_EQ(portal->unitCamp, UnitCamp::NEUTRAL);  // the portal's own set-up, although the wave files it
  EXPECT_EQ(Ids(npcs.neutralList), std::vector<std::int32_t>{11});
  // The portal counts among the round's hostiles in spite of its neutral camp. That is why killing
  // the grunt, the one ordinary monster, leaves the round unfinished and heard empty.
  EXPECT_EQ(npcs.GetCurHostilNpcCount(), 2);
  KillAll({npcs.curNpcList[0]});
  EXPECT_TRUE(heard.empty());
}

TEST_F(Waves, ActivatingARoundRaisesTheTalkTermOnce) {
  using Mgr = PlotFightTalkMgr;
  struct Term {
    std::int32_t sceneId;
    std::vector<std::int32_t> activeNpcs, teamHeros;
  };
  std::vector<Term> terms;
  // Registered before Fight so that a term raised during the load would be caught too; otherwise
  // the check for an empty list would prove nothing. The event's argument can be of another kind,
  // so the kind is tested before the cast, and terms of other types are ignored.
  ZEventCenter::AddEventListener(Mgr::TRIGGER_PLOT, EventFunc<ZEvent>::FromCallable({12, 1}, [&](ZEvent& ev) {
                                   auto* p = ev.arg.kind() == wf::ValueKind::Object ? ev.arg.As<Mgr::PlotTermParam>()
                                                                                    : nullptr;
                                   if (p && p->type == Mgr::TestingType::TT_npc_active)
                                     terms.push_back({p->sceneId, p->activeNpcs, p->teamHeros});
                                 }));
  Fight(1002);
  auto& npcs = Npcs();
  auto* hero = Unit("hero", UnitCamp::FRIEND, {0, 0, 17});
  // The term reports the team from HeroMgr's list, so the hero has to be entered there before the
  // wave is activated.
  HeroMgr::instance().herolist.emplace_back(hero);
  EXPECT_TRUE(terms.empty());  // hidden waves say nothing until they are activated
  mgr->TriggerBattle(EntityRef(hero));
  ASSERT_EQ(terms.size(), 1u);
  EXPECT_EQ(terms[0].sceneId, 1002);
  EXPECT_EQ(terms[0].activeNpcs, (std::vector<std::int32_t>{1, 1}));
  EXPECT_EQ(terms[0].teamHeros, std::vector<std::int32_t>{hero->id});
  mgr->TriggerBattle(EntityRef(hero));
  EXPECT_EQ(terms.size(), 1u) << "a round already under way is not activated again";
  EXPECT_TRUE(npcs.curNpcList[0]->isAttack);
}

TEST_F(Waves, TheSafeNpcModeLosesFirstWhenTheLastFriendFalls) {
  waves = {{{1, 0, 20}, {6, 0, 2}}};
  Fight(1008);
  auto& npcs = Npcs();
  KillAll(npcs.monsterList);
  EXPECT_EQ(heard, (std::vector<std::string>{"COMBAT_WIN", "BATTLE_ENDED"}));
  heard.clear();
  KillAll(npcs.friendsList);
  // With no hostile left, the friend's death still runs the ordinary clear check. The loss is
  // raised ahead of that check's win, and the order matters because the driver keeps the first
  // result.
  EXPECT_EQ(heard, (std::vector<std::string>{"COMBAT_LOSE", "COMBAT_WIN", "BATTLE_ENDED"}));
}

TEST_F(Waves, TheCopperChallengeEndsARoundOnlyWhenItIsCleared) {
  Fight(1012);
  auto& npcs = Npcs();
  EXPECT_EQ(npcs.curRound, -1);  // its first wave waits for the event
  EXPECT_TRUE(npcs.curNpcList.empty());
  ZEventCenter::DispatchEvent(ZEvent("CurentGroupDeath_NPC"));
  ASSERT_EQ(npcs.curNpcList.size(), 2u);
  EXPECT_TRUE(npcs.curNpcList[0]->isAttack);  // activated against the captain at once
  heard.clear();
  KillAll({npcs.curNpcList[0]});
  EXPECT_TRUE(heard.empty());
  // Set before the wave is cleared, because the clear is what raises the turntable event, ahead of
  // BATTLE_ENDED.
  CSGameDataMgr::Instance().dailyData->SurpCount = 1;
  KillAll(npcs.curNpcList);
  EXPECT_EQ(heard, (std::vector<std::string>{"EV_DAILY_OPEN_ZHUANPAN", "BATTLE_ENDED"}));
  // The level has just three waves, so index 4 cannot be reached by playing; it is set by hand,
  // and the spawned grunt supplies a death to be judged.
  npcs.curRound = 4;  // from wave index 4 on a cleared wave wins
  Spawn(1);
  heard.clear();
  KillAll(npcs.curNpcList);
  EXPECT_EQ(heard, (std::vector<std::string>{"COMBAT_WIN", "BATTLE_ENDED"}));
}

TEST_F(Waves, TheElementOrderIgnoresRoundsBeforeTheFirst) {
  // The grunt is of element 1 and the archers, here and in 'others', of element 2. With the order
  // "1,2" round 0 belongs to element 1, and GetElement(1) gives 2.
  waves = {{{1, 0, 20}, {2, 0, 22}, {2, 1, 22}}};
  others = {{{2, 0, 50}}};
  Fight(1014);
  auto& npcs = Npcs();
  ASSERT_EQ(npcs.curRound, -1);
  ASSERT_EQ(Ids(npcs.curOtherlist), std::vector<std::int32_t>{2});
  EXPECT_FALSE(npcs.curOtherlist[0]->isRevive);  // spawned before any round: outside the order
  EXPECT_FALSE(npcs.IsCurElementNpc(1));
  ZEventCenter::DispatchEvent(ZEvent("CurentGroupDeath_NPC"));
  ASSERT_EQ(npcs.curRound, 0);
  EXPECT_TRUE(npcs.IsCurElementNpc(1));
  EXPECT_EQ(npcs.GetElement(1), 2);
  // The order overrides the table here: the grunt has isTrue 1 and does not revive, the archer has
  // isTrue 0 and does. In pass type 6 the same rows come out the other way round.
  EXPECT_FALSE(npcs.curNpcList[0]->isRevive);  // of the round's element
  EXPECT_TRUE(npcs.curNpcList[1]->isRevive);
  // The last unit of the round's element takes every hostile with it, 'others' too.
  const EntityList hostiles = npcs.monsterList;
  // A copy, because the deaths empty the live list. It holds the wave's three units and the one
  // from 'others'.
  ASSERT_EQ(hostiles.size(), 4u);
  KillAll({npcs.curNpcList[0]});
  for (const auto& ref : hostiles) EXPECT_TRUE(ref->isDeath) << ref->id;
  // The wave is the last one; the suicides and the first death each find it clear, and the driver keeps the first.
  EXPECT_EQ(Count("COMBAT_WIN"), 2u);
}

TEST_F(Waves, TheBossRuleAndTheIdentityTable) {
  waves = {{{3, 0, 20}, {4, 0, 24}, {6, 0, 2}, {7, 0, 3}}};
  Fight(1009);
  auto& npcs = Npcs();
  ASSERT_EQ(Ids(npcs.monsterList), (std::vector<std::int32_t>{3, 4}));
  EXPECT_EQ(npcs.curNpcList[0]->unitType(), UnitType::Boss);
  EXPECT_EQ(npcs.curNpcList[1]->unitType(), UnitType::WorldBoss);
  EXPECT_FALSE(dynamic_cast<Boss*>(npcs.curNpcList[1].Alive())->IsShowHp);
  EXPECT_EQ(npcs.boss.Alive(), npcs.curNpcList[1].Alive());  // the last boss spawned
  EXPECT_TRUE(dynamic_cast<FriendNpc*>(npcs.friendsList[0].Alive()));
  EXPECT_EQ(npcs.GetBiaoche().Alive(), npcs.friendsList[1].Alive());
  EXPECT_FLOAT_EQ(HeroMgr::instance().friendsNpcMaxHp, npcs.friendsList[0]->maxHp);
  EXPECT_FLOAT_EQ(HeroMgr::instance().biaocheMaxHp, npcs.friendsList[1]->maxHp);

  EXPECT_FLOAT_EQ(npcs.BossConsumeHpPer(), 0);
  // A quarter of the health is left, so 1 - 0.25 = 0.75 is consumed. The world boss is still at
  // full health and does not dilute the figure: one boss is read, not an average.
  npcs.curNpcList[0]->set_hp(npcs.curNpcList[0]->maxHp / 4);
  EXPECT_FLOAT_EQ(npcs.BossConsumeHpPer(), 0.75f);
  KillAll({npcs.curNpcList[0]});
  // The win comes although the world boss still stands. Only the first name is checked, as other
  // events may follow it.
  EXPECT_EQ(heard.front(), "COMBAT_WIN");
  EXPECT_FLOAT_EQ(npcs.BossConsumeHpPer(), 0);  // the world boss is the first boss left
}

TEST_F(Waves, TheEscortIsLostWithItsCart) {
  waves = {{{1, 0, 20}, {7, 0, 2}}};
  Fight(1005);
  KillAll(Npcs().friendsList);
  EXPECT_EQ(heard.front(), "COMBAT_LOSE");
}

TEST_F(Waves, TheLastTrueMonsterOfTheLastWaveWins) {
  waves = {{{1, 0, 20}, {2, 0, 22}, {2, 1, 22}}};  // row 1 revives (isTrue 1), row 2 does not
  Fight(1106);
  auto& npcs = Npcs();
  ASSERT_EQ(npcs.curNpcList.size(), 3u);
  EXPECT_TRUE(npcs.curNpcList[0]->isRevive);
  EXPECT_FALSE(npcs.curNpcList[1]->isRevive);
  // A killed unit leaves the list, so index 0 names the grunt first and then each archer in turn.
  KillAll({npcs.curNpcList[0]});  // a reviving one decides nothing
  KillAll({npcs.curNpcList[0]});  // another true monster is left
  EXPECT_EQ(Count("COMBAT_WIN"), 0u);
  KillAll({npcs.curNpcList[0]});
  EXPECT_EQ(heard.front(), "COMBAT_WIN");
}

TEST_F(Waves, MissingRowsAndTemplatesAreLoggedAndSkipped) {
  // The good row comes first and three bad ones follow, each failing at a different step: no table
  // row, no template, no unit for the identity. Finding all three messages shows that one failure
  // does not stop the placements after it.
  waves = {{{1, 0, 20}, {404, 0, 21}, {10, 0, 22}, {9, 0, 23}}};
  Fight(1002);
  auto& npcs = Npcs();
  EXPECT_EQ(Ids(npcs.curNpcList), std::vector<std::int32_t>{1});
  EXPECT_TRUE(LogHas("mapid:404在npc表未找到...这是致命性错误"));
  EXPECT_TRUE(LogHas("怪物不存在ID：10"));
  EXPECT_TRUE(LogHas("identity 42 makes no unit"));
  // The rejected copy is looked for after a frame, once its removal has taken effect.
  Frames(1);
  EXPECT_EQ(wf::SceneObject::Find("husk"), nullptr);  // the copy of the identity that makes nothing is gone

  JSCLevelMonsterConfig summon;
  summon.set_id(10);
  // With a summoner passed in, the same missing template is logged with the summoner's id as well.
  EXPECT_FALSE(npcs.CreatNpc(summon, NpcMgr::EditorNpcType::monsters, 0, npcs.curNpcList[0], true, false));
  EXPECT_TRUE(LogHas("召唤怪物不存在ID：10，召唤者ID1"));
}

TEST_F(Waves, LaterHostilesGetTheGlobalBuffsAndLeavingEmptiesEveryList) {
  Fight(1002);
  auto& npcs = Npcs();
  npcs.AddGlobalBuff(77);
  EXPECT_EQ(npcs.GlobalBuffIDList, std::vector<std::int32_t>{77});
  // Gives the friends list an entry, so that finding it empty later means something.
  Spawn(6);
  npcs.CreateAniShowNpcList(0, 1, 0);  // wave 1, shown for a camera shot
  ASSERT_EQ(Ids(npcs.aniShowNpcList), std::vector<std::int32_t>{2});
  // No id list is given, and the one show unit is taken into the fight.
  npcs.CameraShotBattle(1, nullptr);
  ASSERT_EQ(npcs.GetCameraShotMonsters().size(), 1u);
  ZEventCenter::DispatchEvent(ZEvent("SCENE_START_LOAD"));
  for (EntityList* list : {&npcs.curNpcList, &npcs.curOtherlist, &npcs.monsterList, &npcs.friendsList,
                           &npcs.aniShowNpcList, &npcs.aniShowNpcInTruthList})
    EXPECT_TRUE(list->empty());
  EXPECT_TRUE(npcs.GlobalBuffIDList.empty());
  EXPECT_FALSE(npcs.GetBiaoche());
  ZEventCenter::DispatchEvent(ZEvent("CurentGroupDeath_NPC"));  // no longer heard
  EXPECT_TRUE(npcs.curNpcList.empty());
}

TEST_F(Waves, LookupsOverTheHostiles) {
  waves = {{{1, 0, 20}, {2, 0, 22}, {1, 0, 24}}};
  Fight(1002);
  auto& npcs = Npcs();
  // A reference to the live list, so the indexes below follow any change the manager makes.
  EntityList& units = npcs.monsterList;
  ASSERT_EQ(units.size(), 3u);
  units[1]->totalDamage = 5;
  units[2]->totalDamage = 5;
  units[2]->set_hp(10);
  // Units 1 and 2 both have 5 damage, so the tie goes to unit 1.
  EXPECT_EQ(npcs.GetHurtMaxNpc(), units[1]);  // an earlier unit wins a tie
  EXPECT_EQ(npcs.GetHPMinNpc(), units[2]);
  EXPECT_EQ(npcs.GetCureNpc(), units[0]);  // may be the first
  // Unit 1 is the only one from row 2, whose atktype is 1.
  EXPECT_EQ(npcs.GetRemoteNpc(), units[1]);
  // Units 0 and 2 share sex 1. The search passes over the first unit, so the answer is unit 2.
  EXPECT_EQ(npcs.GetSexNpc(1), units[2]);  // never the first
  EXPECT_FALSE(npcs.GetSexNpc(3));
  // The unit asked about is not left out of the search, so it is its own nearest, at distance
  // zero.
  EXPECT_EQ(npcs.GetNearestNpc(*units[2]), units[2]);
  EXPECT_EQ(npcs.GetHostilNpcById(2), units[1]);
  EXPECT_EQ(npcs.GetNpc(1), units[0]);
  EXPECT_EQ(npcs.GetPathNpc().size(), 3u);
  npcs.LeaveBattle();
  EXPECT_FALSE(units[0]->canAttack);
  KillAll({units[0], units[1]});
  EXPECT_FALSE(npcs.GetRemoteNpc());  // fewer than two hostiles
}

TEST_F(Waves, RobotOpponentsTakeThePlacesOfWaveZero) {
  auto robot = [](std::int32_t npcId, std::int32_t residualHp) {
    return std::make_shared<CSPVPRobotNPC>(
        nlohmann::ordered_json{{"npcId", npcId}, {"level", 9}, {"star", 2}, {"residualHp", residualHp}});
  };
  // The robots must be set before Fight, which spawns them. The wave below supplies places and not
  // units: its rows are ogres, yet rows 1 and 2 of the robots appear.
  CSGameDataMgr::Instance().provingGroundData->robotNpcs = RobotList{robot(1, 0), robot(2, 50), robot(1, 0)};
  waves = {{{3, 1, 20}, {3, 2, 20}}};  // two places: the third robot stays out
  Npcs().heroIndex = 9;                // left over from an earlier fight
  Fight(1021);
  auto& npcs = Npcs();
  ASSERT_EQ(Ids(npcs.curNpcList), (std::vector<std::int32_t>{1, 2}));
  CombatEntity* full = npcs.curNpcList[0].Alive();
  CombatEntity* half = npcs.curNpcList[1].Alive();
  EXPECT_EQ(full->unitType(), UnitType::RobotNPC);
  // A residualHp of 0 means full health, not dead; 50 is read as a percentage and leaves half.
  EXPECT_FLOAT_EQ(full->hp(), full->maxHp);
  EXPECT_FLOAT_EQ(half->hp(), half->maxHp / 2);
  EXPECT_EQ(full->level, 9);
  EXPECT_EQ(full->starLevel, 2);
  EXPECT_FLOAT_EQ(full->position().x, 1);  // on placement 0, not on the row of wave 0
  EXPECT_TRUE(full->isAttack);             // shown at once
  // The left-over 9 has been reset to 4 by the new fight.
  EXPECT_EQ(npcs.heroIndex, 4);

  Hear({"REFRESH_FIGHTUI"});
  KillAll({npcs.curNpcList[0]});
  EXPECT_EQ(Count("REFRESH_FIGHTUI"), 1u);
  EXPECT_EQ(npcs.deathList, std::vector<std::int32_t>{1});
}

TEST_F(Waves, AnOpponentReserveReplacesTheDeadOnceEach) {
  waves = {{{1, 0, 20}}};
  Fight(1023);  // a cross-server fight with reserves; no opponent data, so nobody spawned yet
  auto& npcs = Npcs();
  ASSERT_TRUE(npcs.curNpcList.empty());
  auto record = [](std::uint32_t id, std::int32_t row) {
    auto r = std::make_shared<CSHeroUnit>(id, CSDatacfgManager::Instance().GetherosCfg(row));
    r->Init();
    return r;
  };
  // The first four records are the line-up and the reserves start at index 4, where heroIndex
  // begins. The empty slot there checks that the search goes on to index 5.
  npcs.monsterUnits = {record(1, 51), record(2, 51), record(3, 51), record(4, 51), nullptr, record(5, 52)};
  Hear({"REFRESH_FIGHTDATA", "REFRESH_FIGHTUI"});
  npcs.ChangeHeroToDead(2);
  // The empty reserve slot is stepped over (the data event comes again for it) and the next real one spawns.
  EXPECT_EQ(heard, (std::vector<std::string>{"REFRESH_FIGHTDATA", "REFRESH_FIGHTDATA", "REFRESH_FIGHTUI"}));
  ASSERT_EQ(Ids(npcs.curNpcList), std::vector<std::int32_t>{5});
  EXPECT_EQ(npcs.curNpcList[0]->unitType(), UnitType::HeroNPC);
  // The place comes from the checkpoint row's "3,0,3", since there is no placement to take it
  // from.
  EXPECT_FLOAT_EQ(npcs.curNpcList[0]->position().x, 3);
  EXPECT_EQ(npcs.heroIndex, 5);
  EXPECT_EQ(npcs.monsterUnits.size(), 5u);
  // The index is 5 and the list had 5 entries, so it already points past the end and nobody new
  // appears.
  npcs.ChangeHeroToDead(3);  // no reserve is left at the index
  EXPECT_EQ(npcs.curNpcList.size(), 1u);
  heard.clear();
  KillAll(npcs.curNpcList);  // a hero NPC's own death reaches the reserves first
  EXPECT_EQ(heard.front(), "REFRESH_FIGHTDATA");
  // Each call takes one entry out: 6 became 5 above, and the two calls since then bring it to 3.
  EXPECT_EQ(npcs.monsterUnits.size(), 3u);

  // A unit without a record brings in the reserve at the index, and the index moves past it.
  npcs.monsterUnits = {record(1, 51), record(2, 51), record(3, 51), record(4, 51), record(6, 52), record(7, 52)};
  npcs.heroIndex = 4;
  // Neither 99 nor 98 matches a record. The first call takes record 6 at index 4 and moves the
  // index to 5, where the second finds record 7.
  npcs.ChangeHeroToDead(99);
  npcs.ChangeHeroToDead(98);
  EXPECT_EQ(Ids(npcs.curNpcList), (std::vector<std::int32_t>{6, 7}));

  // The same with an empty slot below the index: its removal moves the next reserve onto the index already.
  npcs.curNpcList.clear();
  npcs.monsterUnits = {record(1, 51), nullptr, record(3, 51), record(4, 51), record(6, 52), record(7, 52)};
  npcs.heroIndex = 4;
  npcs.ChangeHeroToDead(99);
  // Taking out the empty slot at 1 shifts record 7 from index 5 to 4. Had the index also moved on
  // to 5, record 7 would have been skipped.
  EXPECT_EQ(npcs.heroIndex, 4);
  npcs.ChangeHeroToDead(98);
  EXPECT_EQ(Ids(npcs.curNpcList), (std::vector<std::int32_t>{6, 7}));
}

TEST_F(Waves, CameraShowUnitsBecomeFightersOrGo) {
  waves = {{{1, 0, 20}}, {{2, 0, 30}, {1, 1, 30}, {2, 2, 30}}};
  Fight(1002);
  auto& npcs = Npcs();
  // The last argument is an id filter: 2 takes one match, although the wave holds two archers, and
  // 0 takes the whole wave. The calls add to the list, which is how 2 followed by 2, 1, 2 comes
  // about.
  npcs.CreateAniShowNpcList(0, 1, 2);  // only the first placement with id 2
  EXPECT_EQ(Ids(npcs.aniShowNpcList), std::vector<std::int32_t>{2});
  npcs.CreateAniShowNpcList(0, 1, 0);
  ASSERT_EQ(Ids(npcs.aniShowNpcList), (std::vector<std::int32_t>{2, 2, 1, 2}));
  EXPECT_NE(npcs.GetWaveNpcCfg(1), nullptr);                       // the wave stays to spawn for real later
  EXPECT_EQ(Ids(npcs.monsterList), std::vector<std::int32_t>{1});  // show units are filed nowhere
  // No show unit has id 7, so that entry is passed over. The grunt at index 2 starts to fight and
  // the archers fall back to normal behaviour.
  const std::vector<std::int32_t> fighters = {7, 1};
  npcs.CameraShotBattle(1, &fighters);
  EXPECT_EQ(Ids(npcs.aniShowNpcInTruthList), std::vector<std::int32_t>{1});
  EXPECT_TRUE(npcs.aniShowNpcList[2]->isAttack);
  EXPECT_EQ(npcs.aniShowNpcList[0]->bvrCtrl()->curBehaviorID(), EBehaviorID::Normal);
  EXPECT_EQ(npcs.GetAniShowNpc(1), npcs.aniShowNpcList[2]);
  EXPECT_EQ(Ids(npcs.GetCameraShotMonsters()), std::vector<std::int32_t>{1});

  const std::vector<std::int32_t> gone = {2};
  npcs.ClearAniShowList(&gone);  // every show unit of that id
  EXPECT_EQ(Ids(npcs.aniShowNpcList), std::vector<std::int32_t>{1});
  // Null clears everything, including the fighters, which also stand in the second list.
  npcs.ClearAniShowList(nullptr);
  EXPECT_TRUE(npcs.aniShowNpcList.empty());
  EXPECT_TRUE(npcs.aniShowNpcInTruthList.empty());
}

TEST_F(Waves, TheFightsShotStageReachesTheShowUnits) {
  waves = {{{1, 0, 20}}, {{2, 0, 30}, {1, 1, 30}}};
  Fight(1002);
  auto& npcs = Npcs();
  // The same calls as on NpcMgr, made through the stage interface: it takes the ids by value, and
  // nullopt does the work of the null list.
  CameraShotStage& stage = ShotStage();
  stage.CreateAniShowNpcList(0, 1, 0);
  ASSERT_EQ(Ids(npcs.aniShowNpcList), (std::vector<std::int32_t>{2, 1}));
  stage.CameraShotBattle(1, std::vector<std::int32_t>{1});
  EXPECT_EQ(Ids(npcs.aniShowNpcInTruthList), std::vector<std::int32_t>{1});
  EXPECT_TRUE(npcs.aniShowNpcList[1]->isAttack);
  stage.ClearAniShowList(std::nullopt);
  EXPECT_TRUE(npcs.aniShowNpcList.empty());
  EXPECT_TRUE(npcs.aniShowNpcInTruthList.empty());
}

TEST_F(Waves, TheDailyCopperFightAlwaysTakesItsTurntableWave) {
  waves = {{{1, 0, 20}}, {{2, 0, 30}}, {{3, 0, 40}}};
  // NumIndex picks the wave: 2 is the ogre's, although the round index starts at 0 and counts up
  // as usual.
  CSGameDataMgr::Instance().dailyData->NumIndex = 2;
  Fight(1006);
  auto& npcs = Npcs();
  EXPECT_EQ(npcs.curRound, 0);
  EXPECT_EQ(Ids(npcs.curNpcList), std::vector<std::int32_t>{3});
  ZEventCenter::DispatchEvent(ZEvent("CurentGroupDeath_NPC"));
  EXPECT_EQ(npcs.curRound, 1);
  // The ogre was never killed, yet the list holds one unit and not two: a new round replaces the
  // current list.
  EXPECT_EQ(Ids(npcs.curNpcList), std::vector<std::int32_t>{3});  // the dictionary keeps it
  // Read afresh on every round. There is no wave 7, so the round comes out empty with a log line.
  CSGameDataMgr::Instance().dailyData->NumIndex = 7;
  ZEventCenter::DispatchEvent(ZEvent("CurentGroupDeath_NPC"));
  EXPECT_TRUE(npcs.curNpcList.empty());
  EXPECT_TRUE(LogHas("the daily fight has no wave 7"));
}

TEST_F(Waves, TheElementTrialShufflesItsPlacements) {
  std::vector<JSCLevelMonsterConfig> placements(5);
  for (int i = 0; i < 5; ++i) placements[static_cast<std::size_t>(i)].set_id(i);
  std::set<std::vector<std::int32_t>> orders;
  for (int draw = 0; draw < 6; ++draw) {
    auto shuffled = placements;
    NpcMgr::RandomNpcPosition(shuffled);
    std::vector<std::int32_t> ids;
    for (const auto& p : shuffled) ids.push_back(p.id());
    // Stored before the sort below, which would make all orders look alike.
    orders.insert(ids);
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<std::int32_t>{0, 1, 2, 3, 4}));  // each placement once
  }
  // Five placements have 120 orders. If all were equally likely, six equal draws would have a
  // chance of 1 in 120 to the fifth power, so this check does not fail by bad luck in practice.
  EXPECT_GT(orders.size(), 1u);

  waves = {{{1, 0, 20}, {2, 0, 21}, {3, 0, 22}, {6, 0, 23}, {7, 0, 24}}};
  Fight(1003);
  std::vector<std::int32_t> spawned = Ids(Npcs().curNpcList);
  // A unit may stand in both lists, so friends are added only when their id is not there yet. The
  // order is random, hence the comparison after sorting.
  for (std::int32_t id : Ids(Npcs().friendsList))
    if (std::find(spawned.begin(), spawned.end(), id) == spawned.end()) spawned.push_back(id);
  std::sort(spawned.begin(), spawned.end());
  EXPECT_EQ(spawned, (std::vector<std::int32_t>{1, 2, 3, 6, 7}));
}

TEST_F(Waves, GuideWavesSpawnTutorialEnemiesOnce) {
  guide = {{{1, 0, 5}, {6, 0, 6}, {3, 0, 7}}};
  Fight(1002);
  auto& npcs = Npcs();
  // Taken after the first wave has spawned, so any change comes from the guide units.
  const std::size_t hostiles = npcs.monsterList.size();
  npcs.CreatGuideNpcs(0, false);
  ASSERT_EQ(Ids(npcs.curGuideList), (std::vector<std::int32_t>{1, 6}));  // a boss row is no tutorial enemy
  EXPECT_TRUE(LogHas("identity 1 makes no unit"));
  EXPECT_FALSE(npcs.curGuideList[0]->canFight);
  EXPECT_TRUE(npcs.curGuideList[0]->isAttack);
  EXPECT_EQ(npcs.monsterList.size(), hostiles);  // not filed: they do not fight
  // The first call has used up the wave, so the second finds nothing and leaves the list empty.
  npcs.CreatGuideNpcs(0, true);                  // taken already
  EXPECT_TRUE(npcs.curGuideList.empty());
}

// The death rule of every pass type over one wave of an archer (no revive), a boss (revives in pass type 6) and the
// escort cart, killed cart first, then the archer, then the boss: the first result and the death that raised it.
TEST_F(Waves, TheDeathRuleOfEveryPassType) {
  // The values double as indexes into victims, so both must keep the same order; kNone stands for
  // no result.
  enum Death { kCart, kArcher, kBoss, kNone };
  // A null result means that none of the three deaths decides the fight.
  struct Case {
    std::int32_t pass;
    const char* result;
    Death at;
  } cases[] = {
      {1, "COMBAT_WIN", kBoss},  {2, "COMBAT_WIN", kBoss},   {3, "COMBAT_WIN", kBoss},  {4, "COMBAT_WIN", kBoss},
      {5, "COMBAT_LOSE", kCart}, {6, "COMBAT_WIN", kArcher}, {7, "COMBAT_WIN", kBoss},  {8, "COMBAT_LOSE", kCart},
      {9, "COMBAT_WIN", kBoss},  {10, "COMBAT_WIN", kBoss},  {11, "COMBAT_WIN", kBoss}, {12, nullptr, kNone},
      {13, "COMBAT_WIN", kBoss}, {14, "COMBAT_WIN", kBoss},  {15, "COMBAT_WIN", kBoss}, {16, nullptr, kNone},
      {17, "COMBAT_WIN", kBoss}, {18, "COMBAT_WIN", kBoss},  {19, "COMBAT_WIN", kBoss}, {20, "COMBAT_WIN", kBoss},
      {21, nullptr, kNone},      {22, "COMBAT_WIN", kBoss},  {23, "COMBAT_WIN", kBoss}, {24, "COMBAT_WIN", kBoss},
      {25, "COMBAT_WIN", kBoss},
  };
  for (const Case& c : cases) {
    // The framework has already run SetUp and will run TearDown at the end, so calling them in
    // this order keeps each pair matched.
    TearDown();  // each pass type in a game of its own
    SetUp();
    // Assigned inside the loop because SetUp has just restored the default waves.
    waves = {{{2, 0, 20}, {3, 0, 22}, {7, 0, 2}}};
    Fight(static_cast<std::uint32_t>(3000 + c.pass));
    // The daily challenge and the element trial wait for their first wave to be called.
    if (c.pass == 12 || c.pass == 14) ZEventCenter::DispatchEvent(ZEvent("CurentGroupDeath_NPC"));
    heard.clear();
    auto& npcs = Npcs();
    ASSERT_EQ(npcs.monsterList.size(), 2u) << c.pass;
    // Copied before the first kill, as the live lists shrink with each death. Hostiles keep the
    // order of the wave, so the archer is at 0 and the boss at 1.
    const EntityList victims = {npcs.GetBiaoche(), npcs.monsterList[0], npcs.monsterList[1]};
    Death at = kNone;
    // Stops at the first death that brings a result, since later deaths could raise others.
    for (int i = 0; i < 3 && at == kNone; ++i) {
      KillAll({victims[i]});
      if (Count("COMBAT_WIN") + Count("COMBAT_LOSE") > 0) at = static_cast<Death>(i);
    }
    // Other names such as BATTLE_ENDED may come before the result, so it is searched for instead
    // of taken from the front.
    const auto first = std::find_if(heard.begin(), heard.end(),
                                    [](const std::string& n) { return n == "COMBAT_WIN" || n == "COMBAT_LOSE"; });
    EXPECT_EQ(at, c.at) << "pass type " << c.pass;
    if (c.result) {
      ASSERT_NE(first, heard.end()) << "pass type " << c.pass;
      EXPECT_EQ(*first, c.result) << "pass type " << c.pass;
    }
  }
}

}  // namespace
}  // namespace game
