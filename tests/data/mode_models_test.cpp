/*
 * Loads the small per-mode models from JSON text and checks the values and bonuses the fight reads
 * from them. Tests reach the models through the CSGameDataMgr singleton, with the sample tables
 * loaded by ModelTest, since models look up ids such as checkpoints and buffs there. Many tests
 * load the same model twice, because what a second load replaces, keeps or gathers differs from
 * model to model. Bad input has to surface as ModelLoadError.
 */
#include <gtest/gtest.h>

#include "data/checkpoint_cfg.h"
#include "data/fight_link.h"
#include "data/game_data_mgr.h"
#include "model_fixture.h"

namespace game::testing {
namespace {

class ModeModels : public ModelTest {
 protected:
  CSGameDataMgr& data() { return CSGameDataMgr::Instance(); }
};

// The JSON id picks the checkpoint row, and that row decides which bonuses count: 1001 allows
// both, 1003 the leader's alone. The second load replaces the entered checkpoint without an unload
// in between.
TEST_F(ModeModels, LevelDataNamesTheEnteredCheckpointAndItsBonuses) {
  data().levelData->LoadData(R"({"id": 1001, "stars": 2, "surpEnterCount": 3, "state": 2})");
  const auto& unit = data().levelData->checkpointUnit;
  ASSERT_NE(unit, nullptr);
  ASSERT_NE(unit->cfg, nullptr);
  EXPECT_EQ(unit->cfg->passType, 1);
  EXPECT_EQ(unit->state, CHECK_POINT_STATE::CPS_FINISH);
  // With no fight driver installed the bonuses follow the entered checkpoint's row.
  EXPECT_TRUE(FightLink::Current().IsLeaderPlusAtt());
  EXPECT_TRUE(FightLink::Current().IsReinPlusAtt());
  data().levelData->LoadData(R"({"id": 1003, "stars": 0, "surpEnterCount": 0, "state": 0})");
  EXPECT_TRUE(FightLink::Current().IsLeaderPlusAtt());
  EXPECT_FALSE(FightLink::Current().IsReinPlusAtt());
  data().levelData->UnLoadData();
  // With no checkpoint entered there is no row to follow, so the answer is false.
  EXPECT_FALSE(FightLink::Current().IsLeaderPlusAtt());
  // surpEnterCount and state are missing here; the load throws instead of assuming 0 for them.
  EXPECT_THROW(data().levelData->LoadData(R"({"id": 1001, "stars": 2})"), ModelLoadError);
}

// Despite its name, finishList holds guides still waiting for a monster's hit points. A guide
// triggers when the id matches and the hit points are at or below its limit: with limit 50, 51 is
// too high and 50 is enough.
TEST_F(ModeModels, GuidesWaitForTheirNpcsHitPoints) {
  auto& guides = *data().guideData;
  const char* json = R"({"guideList": [{"guideId": 1, "isFinished": false}, {"guideId": 2, "isFinished": false}]})";
  guides.LoadData(json);
  ASSERT_EQ(guides.finishList.size(), 1u);  // guide 2 waits for monster 2003 at 50
  EXPECT_FALSE(guides.CanTriggerNpcHpGuide(0, 10));
  EXPECT_FALSE(guides.CanTriggerNpcHpGuide(2003, 51));
  EXPECT_TRUE(guides.CanTriggerNpcHpGuide(2003, 50));
  EXPECT_FALSE(guides.CanTriggerNpcHpGuide(2003, 40));  // removed once triggered
  guides.LoadData(json);
  guides.LoadData(json);  // loads gather duplicates
  // The two loads left two entries for guide 2, and each trigger removes one, so it fires twice.
  EXPECT_TRUE(guides.CanTriggerNpcHpGuide(2003, 10));
  EXPECT_TRUE(guides.CanTriggerNpcHpGuide(2003, 10));
  guides.UnLoadData();
  EXPECT_FALSE(guides.guideList.has_value());
}

// The flag of GetMonsterLevel chooses between the two levels of a list entry: true gives level
// (20), false gives attLevel (25).
TEST_F(ModeModels, CampFightSidesAndMonsterLevels) {
  auto& camp = *data().campfightData;
  camp.LoadData(R"({"isRealMan": true, "monsterList": [{"id": 3001, "level": 20, "attLevel": 25}],
      "attributeList": [{"key": "attack", "value": 500}], "enemyAttributeList": null,
      "country": 1, "key": "hp", "value": 300, "enemyCountry": 2, "enemyKey": "attack", "enemyValue": 40})");
  EXPECT_EQ(camp.GetMonsterIds(), (std::vector<std::int32_t>{3001}));
  EXPECT_EQ(camp.GetMonsterLevel(3001, true), 20);
  EXPECT_EQ(camp.GetMonsterLevel(3001, false), 25);
  // The single key and value pair is a fixed bonus and lands in value, while entries of
  // attributeList are relative and land in valuePer.
  EXPECT_EQ(camp.plusAtt->key, "hp");
  EXPECT_EQ(camp.plusAtt->value, 300u);
  EXPECT_EQ(camp.enemyPlusAtt->value, 40u);
  EXPECT_EQ(camp.enemyCountry, 2);
  ASSERT_EQ(camp.GetAttPlus().size(), 1u);
  EXPECT_EQ(camp.GetAttPlus()[0]->valuePer, 500u);
  // A null list is accepted and reads as empty.
  EXPECT_TRUE(camp.GetEnemyAttPlus().empty());

  camp.LoadData(R"({"isRealMan": false, "attributeList": [], "enemyAttributeList": [],
      "country": 3, "key": "", "value": 0, "enemyCountry": 4, "enemyKey": "", "enemyValue": 0})");
  // This text has no monsterList, and the list of the load before must not survive it.
  EXPECT_FALSE(camp.monsterList.has_value());
  EXPECT_TRUE(camp.GetMonsterIds().empty());
  EXPECT_EQ(camp.GetMonsterLevel(3001, true), 1);  // no list: level 1 with its line
  EXPECT_TRUE(LogHas("阵营战敌方阵容链表中没有ID：3001的武将。"));
}

// The country name and the own bonus come from the own... keys, the other bonus from the plain
// ones. country stays 2 in the text while ownCountry varies, so a name taken from the wrong key
// would show. Ids outside 1 to 3 share one name, 0 and 5 included.
TEST_F(ModeModels, FightForCountryNamesAndBonuses) {
  auto& fightfor = *data().fightforData;
  const char* json = R"({"isRealMan": false, "monsterIdArr": [3001, 3002], "level": 9, "playerName": "x",
      "power": 5, "country": 2, "addAttributeKey": "attack", "addAttributeValue": 300, "ownCountry": %d,
      "ownAddAttributeKey": "hp", "ownAddAttributeValue": 200})";
  char text[512];
  struct Case {
    int country;
    const char* name;
  } cases[] = {{1, "魏"}, {2, "蜀"}, {3, "吴"}, {4, "群雄"}, {0, "群雄"}, {5, "群雄"}};
  for (auto c : cases) {
    std::snprintf(text, sizeof text, json, c.country);
    fightfor.LoadData(text);
    EXPECT_EQ(fightfor.GetCountryName(), c.name) << c.country;
  }
  EXPECT_EQ(fightfor.monsterIdArr->size(), 2u);
  // The own value is 200 for hp; the opponent's is 300 for attack.
  EXPECT_EQ(fightfor.GetFightForPlusAtt()[0]->valuePer, 200u);
  EXPECT_EQ(fightfor.GetFightForOtherPlusAtt()[0]->key, "attack");
  fightfor.LoadData(R"({"isRealMan": true, "playerName": "y", "power": 5, "country": 2, "addAttributeKey": "",
      "addAttributeValue": 0, "ownCountry": 1, "ownAddAttributeKey": "", "ownAddAttributeValue": 0})");
  EXPECT_EQ(fightfor.level, 9);  // untouched when the opponent is a real player
  fightfor.Clear();
  EXPECT_FALSE(fightfor.monsterIdArr.has_value());
}

// Buffs are multiplied by their count and summed per attribute, and a buff listed twice adds up.
// Attack gets 100*2 + 200*3 + 200 = 1000 as a relative value; hp gets 500*3 + 500 = 2000 as a
// fixed one.
TEST_F(ModeModels, TowerBuffsAsListAndMap) {
  auto& tower = *data().kruunuData;
  EXPECT_TRUE(tower.GetPlusAttList().empty());  // nothing loaded yet
  tower.LoadData(R"({"attrBuffData": [{"buffID": 1, "buffCount": 2}, {"buffID": 2, "buffCount": 3},
                                      {"buffID": 3, "buffCount": 1}, {"buffID": 2, "buffCount": 1}]})");
  PlusAttList list = tower.GetPlusAttList();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]->key, "attack");
  EXPECT_EQ(list[0]->valuePer, 100u * 2 + 200 * 3 + 200);
  EXPECT_EQ(list[1]->key, "hp");
  EXPECT_EQ(list[1]->value, 500u * 3 + 500);  // relative 0: the fixed value counts
  EXPECT_EQ(list[1]->valuePer, 0u);
  auto sums = tower.GetBuffAttrDic();
  EXPECT_EQ(sums.at("attack"), 1000);
  // The hp key is present with 0, since at() would throw on a missing key.
  EXPECT_EQ(sums.at("hp"), 0);  // the map sums relative values only
}

TEST_F(ModeModels, BossesAreTheTopLevelObject) {
  data().bossData->LoadData(R"({"bossId": "b1", "type": 1, "progress": 0, "isOwner": 1, "invited": 0, "lv": 5,
      "hp": 900, "monsterID": 501, "survivalTime": 60, "maxHp": 1000})");
  EXPECT_EQ(data().bossData->CurBossUnit->maxHp, 1000u);
  data().shiliBossData->LoadData(
      R"({"bossId": "b2", "progress": 1, "hp": 5, "monsterID": 502, "maxHp": 9, "buffID": 3001})");
  EXPECT_EQ(data().shiliBossData->CurShiliBossUnit->buffID, 3001u);
  // Wrapped in an outer object, the fields are no longer at the root, so the required ones count
  // as missing.
  EXPECT_THROW(data().bossData->LoadData(R"({"boss": {"bossId": "b1"}})"), ModelLoadError);
  data().bossData->UnLoadData();
  EXPECT_EQ(data().bossData->CurBossUnit, nullptr);
}

TEST_F(ModeModels, RobTargetKeepsThePreviousOnNull) {
  Json target = {{"roleId", 1}, {"name", "r"}, {"icon", ""},
                 {"rank", 1},   {"lv", 1},     {"exp", 1},
                 {"power", 1},  {"uPower", 1}, {"heroInfoList", {HeroJson(101)}}};
  data().robData->LoadData(Json{{"robOtherPlayer", target}}.dump());
  auto first = data().robData->robOtherPlayer;
  ASSERT_NE(first, nullptr);
  EXPECT_NE(first->GetHeroInfo(101), nullptr);
  data().robData->LoadData(R"({"robOtherPlayer": null})");
  // Comparing with the earlier pointer shows that the same target object stays, not a rebuilt one.
  EXPECT_EQ(data().robData->robOtherPlayer, first);
}

}  // namespace
}  // namespace game::testing
