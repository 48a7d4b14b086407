/*
 * Checks how the player, hero and opponent models turn loaded JSON into sorted line-ups and
 * bonuses. Line-ups join two loads: heroData holds the heroes, playerData the slots that name
 * them, so most tests load both before asking. The installed TestFight supplies the fight mode,
 * the replay flag and the bonus switch, which decide where units come from and whether bonuses
 * apply. Other tests cover what a null or empty value keeps from the load before, and which input
 * makes a load throw.
 */
#include <gtest/gtest.h>

#include "data/fight_link.h"
#include "data/game_data_mgr.h"
#include "model_fixture.h"

namespace game::testing {
namespace {

// A fight of a chosen mode, optionally playing a replay.
struct TestFight : FightLink {
  FunctionType mode = FunctionType::CBT_normal;
  bool replay = false;
  // Replay turns both bonuses off whatever this switch says, as the two overrides below show.
  bool bonuses = true;
  HeroUnitList mine, enemy;
  FunctionType functionType() const override { return mode; }
  bool IsPlayREC() const override { return replay; }
  bool IsLeaderPlusAtt() const override { return bonuses && !replay; }
  bool IsReinPlusAtt() const override { return bonuses && !replay; }
  HeroUnitList GetMineCSHeroUnits() const override { return mine; }
  HeroUnitList GetEnemyCSHeroUnits() const override { return enemy; }
};

// Adds the fake fight to the loaded tables. Install takes over the link, so the raw pointer is
// kept first to let tests change the mode and flags later; it must not be used once another link
// has replaced this one.
class PlayerModels : public ModelTest {
 protected:
  TestFight* fight = nullptr;
  void SetUp() override {
    ModelTest::SetUp();
    auto link = std::make_unique<TestFight>();
    fight = link.get();
    FightLink::Install(std::move(link));
  }
  CSGameDataMgr& data() { return CSGameDataMgr::Instance(); }
  void LoadHeroes(std::initializer_list<Json> heroes) {
    Json j;
    j["heroList"] = Json::array();
    for (const auto& h : heroes) j["heroList"].push_back(h);
    data().heroData->LoadData(j.dump());
  }
  // A complete player text with the given slots. An opponent left out is written as null, which
  // keeps the opponent of an earlier load instead of clearing it.
  static Json Player(Json fighting, Json other = nullptr) {
    Json j;
    j["ID"] = 1;
    j["name"] = "玩家";
    j["icon"] = nullptr;
    for (const char* key : {"rank", "lv", "exp", "power", "uPower"}) j[key] = 1;
    j["devilSkillData"] = nullptr;
    j["Fighting"] = std::move(fighting);
    j["currentOtherPlayer"] = std::move(other);
    return j;
  }
  // Type 1 makes the opponent a robot and gives it one npc, 3001 at level 12; for other types
  // robotNpcs is null.
  static Json Opponent(int type, Json heroes) {
    Json j;
    j["roleId"] = 9;
    j["name"] = "对手";
    j["icon"] = "";
    for (const char* key : {"rank", "lv", "exp", "power", "uPower"}) j[key] = 2;
    j["type"] = type;
    // This is the text "null", not a JSON null, and it must come through as a string.
    j["devilSkillData"] = {{"skills", "null"}, {"atkPower", 1.5}};
    j["heroInfoList"] = std::move(heroes);
    j["robotNpcs"] = type == 1 ? Json::array({{{"npcId", 3001}, {"level", 12}}}) : Json(nullptr);
    return j;
  }
  // A heroID of 0 marks an empty slot.
  static Json Slot(int location, int heroID) { return {{"location", location}, {"heroID", heroID}}; }
};

// The slots arrive as 3, 1, 2 with slot 1 empty. Sorting by location gives 102, then 101, and the
// empty slot goes last as null although its number is the lowest.
TEST_F(PlayerModels, FightingHeroesSortBySlotWithEmptySlotsLast) {
  LoadHeroes({HeroJson(101), HeroJson(102)});
  data().playerData->LoadData(Player({Slot(3, 101), Slot(1, 0), Slot(2, 102)}).dump());
  HeroUnitList units = data().heroData->GetFightingHeroUntis(0);
  ASSERT_EQ(units.size(), 3u);
  EXPECT_EQ(units[0]->id(), 102u);
  // The hero's own JSON says location 0, so the 2 comes from the slot.
  EXPECT_EQ(units[0]->location, 2u);
  EXPECT_EQ(units[1]->id(), 101u);
  EXPECT_EQ(units[2], nullptr);
  // This variant leaves empty slots out, so two of the three entries remain.
  EXPECT_EQ(data().heroData->GetFightingHeroUntis2().size(), 2u);
  data().playerData->UnLoadData();  // no slots now: an empty line-up, not a crash
  EXPECT_TRUE(data().heroData->GetFightingHeroUntis(0).empty());
  EXPECT_TRUE(data().heroData->GetLeaderPlusAtt().empty());
}

// A slot can name a hero that the hero list lacks. The entry stays in the line-up as null, so
// callers must check entries even when no slot is empty.
TEST_F(PlayerModels, MissingHeroOfASlotIsLoggedAndNull) {
  LoadHeroes({HeroJson(101)});
  data().playerData->LoadData(Player({Slot(1, 105)}).dump());
  HeroUnitList units = data().heroData->GetFightingHeroUntis(0);
  ASSERT_EQ(units.size(), 1u);
  EXPECT_EQ(units[0], nullptr);
  EXPECT_TRUE(LogHas("数据库中找不到ID105的英雄。"));
}

// The slots are given in reverse, so the first unit is 101 only after sorting. Its leader skill
// 1005 is second in its list and still found. 102 has the same skill but does not lead, so there
// is a single entry.
TEST_F(PlayerModels, LeaderBonusComesFromTheFirstUnitsLeaderSkill) {
  LoadHeroes({WithSkills(HeroJson(101), {1001, 1005}), WithSkills(HeroJson(102), {1005})});
  data().playerData->LoadData(Player({Slot(2, 102), Slot(1, 101)}).dump());
  const PlusAttList& leader = data().heroData->GetLeaderPlusAtt();
  ASSERT_EQ(leader.size(), 1u);
  EXPECT_EQ(leader[0]->key, "attack");
  EXPECT_EQ(leader[0]->valuePer, 1000u);
  EXPECT_EQ(leader[0]->value, 50u);
  EXPECT_EQ(data().heroData->GetLearerAttUnit("attack"), leader[0]);
  // An attribute without a bonus gives a unit of zeros, so callers need no null check.
  EXPECT_EQ(data().heroData->GetLearerAttUnit("hp")->valuePer, 0u);
}

// Slots with no hero in them and no slots at all must both give an empty bonus.
TEST_F(PlayerModels, LeaderBonusNeedsAHeroInFront) {
  LoadHeroes({WithSkills(HeroJson(101), {1005})});
  data().playerData->LoadData(Player({Slot(1, 0), Slot(2, 0)}).dump());
  EXPECT_TRUE(data().heroData->GetLeaderPlusAtt().empty());
  data().playerData->LoadData(Player(Json::array()).dump());
  EXPECT_TRUE(data().heroData->GetLeaderPlusAtt().empty());
}

TEST_F(PlayerModels, ReinforcementUsesTheSortedPosition) {
  // Location 5 here and slot 9 below both differ from the sorted position 2, so using either as
  // the row number would show.
  Json rescue = HeroJson(102, 5, 5);
  rescue["hp"] = 1001;
  rescue["attack"] = 400;
  LoadHeroes({HeroJson(101, 1), rescue});
  data().playerData->LoadData(Player({Slot(1, 101), Slot(9, 102)}).dump());
  // 2500 stands for a quarter: attack 400 gives 100, and hp 1001 gives 250.25, stored as 250. Hero
  // 101 has state 4 and adds nothing.
  const PlusAttList& rein = data().heroData->GetReinPlusAtts();  // sorted position 2: attPlus 2500
  ASSERT_EQ(rein.size(), 2u);
  EXPECT_EQ(rein[0]->key, "attack");
  EXPECT_EQ(rein[0]->value, 100u);
  EXPECT_EQ(rein[1]->key, "hp");
  EXPECT_EQ(rein[1]->value, 250u);
  data().heroData->GetHeroUnit(102)->hp = 100000;
  // The second call returns the same list without computing it again, so the changed hp has no
  // effect.
  EXPECT_EQ(&data().heroData->GetReinPlusAtts(), &rein);
  EXPECT_EQ(rein[1]->value, 250u);  // built once per load
  LoadHeroes({HeroJson(101, 1), rescue});
  // Reads the field itself, because the getter would build the list anew.
  EXPECT_TRUE(data().heroData->reinPlusAttList.empty());  // a load resets the bonuses
}

TEST_F(PlayerModels, BonusesOffOrInReplayStayEmpty) {
  LoadHeroes({WithSkills(HeroJson(101), {1005}), HeroJson(102, 2, 5)});
  data().playerData->LoadData(Player({Slot(1, 101), Slot(2, 102)}).dump());
  fight->bonuses = false;
  EXPECT_TRUE(data().heroData->GetLeaderPlusAtt().empty());
  EXPECT_TRUE(data().heroData->GetReinPlusAtts().empty());
  EXPECT_EQ(data().heroData->GetLearerAttUnit("attack")->value, 0u);
  fight->bonuses = true;
  fight->replay = true;
  // The null comes first on purpose: the usual sorting would move it to the end, so an equal list
  // proves that the replay's order is kept.
  fight->mine = {nullptr, std::make_shared<CSHeroUnit>(ReplayHeroUnit{104, 1, 1, 1, 0, 0})};
  EXPECT_TRUE(data().heroData->GetLeaderPlusAtt().empty());
  HeroUnitList replayed = data().heroData->GetFightingHeroUntis(0);
  EXPECT_EQ(replayed, fight->mine);  // as the record gives them, unsorted
}

// Seven reinforcements take positions 1 to 7, but the sample's HeroEmbattle table has no row 7.
// That hero is logged and skipped, and the call must not throw.
TEST_F(PlayerModels, MissingHeroEmbattleRowSkipsTheEntry) {
  std::vector<Json> heroes;
  Json fighting = Json::array();
  for (int i = 0; i < 7; ++i) {
    // Gives ids 101 to 106 and then 201 for i = 6, since plain wrapping would repeat 101 and a
    // repeated id fails the load.
    heroes.push_back(HeroJson(101 + i % 6 + (i == 6 ? 100 : 0), i + 1, 5));
    fighting.push_back(Slot(i + 1, 101 + i % 6 + (i == 6 ? 100 : 0)));
  }
  Json list;
  list["heroList"] = heroes;
  data().heroData->LoadData(list.dump());
  data().playerData->LoadData(Player(fighting).dump());
  EXPECT_NO_THROW(data().heroData->GetReinPlusAtts());
  EXPECT_TRUE(LogHas("no HeroEmbattle row 7"));
}

TEST_F(PlayerModels, OpponentKeepsItsPreviousValueOnNull) {
  data().playerData->LoadData(Player(Json::array(), Opponent(1, Json::array())).dump());
  ASSERT_NE(data().playerData->currentOtherPlayer, nullptr);
  EXPECT_TRUE(data().playerData->IsPVPRobat());
  // The reference stays valid over the queries below, because no load comes between them.
  const auto& robot = *data().playerData->currentOtherPlayer;
  EXPECT_FALSE(robot.heroInfoList.has_value());  // an empty list stays absent
  EXPECT_EQ(robot.GetCSPVPRobotNPCLevelById(3001), 12);
  // An npc the robot does not have gives level 0.
  EXPECT_EQ(robot.GetCSPVPRobotNPCLevelById(3002), 0);
  EXPECT_EQ(robot.devilSkillData->skills, "null");
  EXPECT_EQ(robot.devilSkillData->atkPower, 1.5f);
  EXPECT_TRUE(data().playerData->GetMonsterUnits().empty());
  EXPECT_TRUE(robot.GetHeroInfos().empty());
  EXPECT_EQ(robot.GetHeroInfo(1), nullptr);
  EXPECT_TRUE(robot.GetRECOtherPlayer()->heroInfoList.empty());
  EXPECT_TRUE(data().playerData->GetLeaderPlusAtt().empty());

  data().playerData->LoadData(Player(Json::array(), nullptr).dump());
  EXPECT_TRUE(data().playerData->IsPVPRobat());  // still the robot of the last load
}

// The heroes arrive as 104, 103, 105 with locations 2, 1, 3. GetMonsterUnits sorts them, so 103
// leads, and the leader skill of 104 in second place does not count.
TEST_F(PlayerModels, OpponentUnitsAndTheirBonuses) {
  Json heroes = {WithSkills(HeroJson(104, 2), {1005}), HeroJson(103, 1), HeroJson(105, 3, 5)};
  data().playerData->LoadData(Player(Json::array(), Opponent(0, heroes)).dump());
  HeroUnitList enemy = data().playerData->GetMonsterUnits();
  ASSERT_EQ(enemy.size(), 3u);
  EXPECT_EQ(enemy[0]->id(), 103u);
  EXPECT_TRUE(data().playerData->GetLeaderPlusAtt().empty());  // 103 leads and has no leader skill
  auto record = data().playerData->currentOtherPlayer->GetRECOtherPlayer();
  EXPECT_EQ(record->roleId, 9u);
  ASSERT_EQ(record->heroInfoList.size(), 3u);
  // The replay record keeps the order in which the heroes arrived, so 104 is first here.
  EXPECT_EQ(record->heroInfoList[0]->id, 104u);
}

// The fight mode sends both line-up queries to the arena data: GetMonsterUnits reads the enemy
// side, GetFightingHeroUntis(0) our side. The enemy heroes are sorted by location, so 101 comes
// before 102.
TEST_F(PlayerModels, ArenaAndProvingGroundSides) {
  Json arena;
  Json side = {{"roleId", 5},
               {"name", "甲"},
               {"icon", nullptr},
               {"rank", 1},
               {"lv", 1},
               {"exp", 1},
               {"power", 1},
               {"serviceId", 7},
               {"serviceName", nullptr},
               {"heroGroups", {HeroJson(102, 2), HeroJson(101, 1)}}};
  arena["enemyPlayerData"] = side;
  arena["ourPlayerData"] = side;
  arena["ourPlayerData"]["heroGroups"] = nullptr;
  data().arenaInterServiceData->LoadData(arena.dump());
  EXPECT_EQ(data().arenaInterServiceData->enemyPlayerData->serviceId, 7u);
  fight->mode = FunctionType::CBT_PVP_InterService;
  EXPECT_EQ(data().playerData->GetMonsterUnits().front()->id(), 101u);
  EXPECT_TRUE(data().heroData->GetFightingHeroUntis(0).empty());  // a null side counts as empty

  Json proving;
  proving["trialRobots"] = Json::array({{{"npcId", 3002}, {"level", 4}}});
  proving["heroRealInfo"] = Json::array({{{"hp", 10}, {"anger", 2}, {"heroUnitCsObj", HeroJson(106, 1)}}});
  data().provingGroundData->LoadData(proving.dump());
  proving["heroRealInfo"] = Json::array();
  proving["trialRobots"] = nullptr;
  data().provingGroundData->LoadData(proving.dump());  // empty or null keeps the previous
  EXPECT_NE(data().provingGroundData->GetHeroUnit(106), nullptr);
  EXPECT_EQ(data().provingGroundData->GetCSPVPRobotNPCLevelById(3002), 4);
  // The mode is still the arena's, whose own side is empty, yet 21 gives the proving ground's
  // hero: the argument goes before the mode here.
  EXPECT_EQ(data().heroData->GetFightingHeroUntis(21).front()->id(), 106u);
}

// Bad input of different kinds must reach the caller as the same ModelLoadError: a root that is
// not an object, text that is not JSON, a missing key, a null where none is allowed, and a
// repeated hero id.
TEST_F(PlayerModels, LoadErrorsReachTheCaller) {
  EXPECT_THROW(data().playerData->LoadData("[1, 2]"), ModelLoadError);
  EXPECT_THROW(data().playerData->LoadData("{not json"), ModelLoadError);
  Json player = Player(Json::array());
  player.erase("Fighting");
  EXPECT_THROW(data().playerData->LoadData(player.dump()), ModelLoadError);
  player = Player(nullptr);
  EXPECT_THROW(data().playerData->LoadData(player.dump()), ModelLoadError);  // Fighting may not be null
  Json heroes;
  heroes["heroList"] = {HeroJson(101), HeroJson(101)};
  EXPECT_THROW(data().heroData->LoadData(heroes.dump()), ModelLoadError);
  // This npc entry has a level but no npcId, so a mistake deep inside the opponent must fail the
  // whole player load.
  Json robot = {{"level", 3}};
  Json other = Opponent(1, Json::array());
  other["robotNpcs"] = {robot};
  EXPECT_THROW(data().playerData->LoadData(Player(Json::array(), other).dump()), ModelLoadError);
}

}  // namespace
}  // namespace game::testing
