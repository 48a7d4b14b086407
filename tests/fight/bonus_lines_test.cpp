// The HUD's attribute-bonus lines.
#include <gtest/gtest.h>

#include "data/data_fixture.h"
#include "data/game_data_mgr.h"
#include "data/packed_tables.h"
#include "fight/game_mgr.h"

namespace game {
namespace {

using testing::PackTables;

// Loads the checkpoint, text and tower buff rows that the bonus lines are put together from. Each
// test then fills the player data and asks a GameMgr made for one checkpoint.
class BonusLines : public testing::DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    LoadTables(PackTables({
        {"checkpoint", {"id", "bigType"}, {{"3", "10"}, {"1010", "10"}, {"1014", "14"}, {"1001", "1"}}},
        {"TextString",
         {"id", "value"},
         {{"601", "生命"},
          {"602", "攻击"},
          {"2060", "物防"},
          {"4401", "统帅加成"},
          {"4403", "爬塔加成"},
          {"4404", "争夺加成"},
          {"4406", "{0}:"},
          {"4010", "魏"},
          {"9", "坏{1}"}}},
        {"towerbuff",
         {"id", "buff1", "value1", "fixed_value1", "buff2", "value2", "fixed_value2"},
         {{"1", "attack", "1250", "0", "hp", "0", "300"}, {"2", "crit", "0", "0", "", "0", "0"}}},
    }));
  }
  GameMgr* Enter(std::uint32_t checkpoint) {
    // The checkpoint has to be in place first, since GameMgr reads it when it is created.
    CSGameDataMgr::Instance().levelData->checkpointUnit = std::make_shared<CSCheckPointUnit>(checkpoint);
    return wf::SceneObject::Create("GameMgr")->AddComponent<GameMgr>();
  }
};

using Lines = std::vector<std::string>;

// Buff row 1 gives two lines: attack has value 1250, shown as 12.5%, while hp has value 0 and
// shows its fixed 300. Row 2 has 0 in both for crit and no second buff, so it adds nothing.
TEST_F(BonusLines, TowerBonusesAsPerCentOrFixedValues) {
  GameMgr* mgr = Enter(1010);
  auto& tower = *CSGameDataMgr::Instance().kruunuData;
  tower.attrBuffs = std::vector<std::shared_ptr<CSAttrBuffData>>{std::make_shared<CSAttrBuffData>(),
                                                                 std::make_shared<CSAttrBuffData>()};
  (*tower.attrBuffs)[0]->buffID = 1;
  (*tower.attrBuffs)[0]->buffCount = 1;
  (*tower.attrBuffs)[1]->buffID = 2;
  (*tower.attrBuffs)[1]->buffCount = 1;
  // A bonus of nothing gives no line.
  EXPECT_EQ(mgr->GetSpeCheckPlusAttStrList(), (Lines{"爬塔加成", "攻击+12.5%", "生命+300"}));
  EXPECT_EQ(mgr->GetLeadPlusAttStrList(), (Lines{"统帅加成"}));
}

TEST_F(BonusLines, FightForLinesCarryTheCountryAndOtherModesHaveNone) {
  GameMgr* mgr = Enter(1014);
  auto& fightfor = *CSGameDataMgr::Instance().fightforData;
  // Country 1 becomes 魏 in front of the colon, and the value 40 shows as 0.4%.
  fightfor.ownCountry = 1;
  fightfor.ownAddAttributeKey = "attack";
  fightfor.ownAddAttributeValue = 40;
  EXPECT_EQ(mgr->GetSpeCheckPlusAttStrList(), (Lines{"争夺加成", "魏:攻击+0.4%"}));
  // The old GameMgr is destroyed and a frame is run before the next one is created, so that two
  // never overlap.
  wf::Destroy(&mgr->gameObject());
  Frames(1);
  // The fight-for data is still filled in; the list is empty because checkpoint 1001 has another
  // bigType.
  EXPECT_TRUE(Enter(1001)->GetSpeCheckPlusAttStrList().empty());
  wf::Destroy(&GameMgr::instance()->gameObject());
  Frames(1);
  GameMgr* third = Enter(3);  // checkpoint 3 shows no bonus lines at all
  EXPECT_TRUE(third->GetSpeCheckPlusAttStrList().empty());
  EXPECT_TRUE(third->GetLeadPlusAttStrList().empty());
  EXPECT_TRUE(third->GetReinPlusAttStrList().empty());
}

}  // namespace
}  // namespace game
