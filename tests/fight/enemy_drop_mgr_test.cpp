#include <gtest/gtest.h>

#include "combat/units/combat_entity.h"
#include "data/game_data_mgr.h"
#include "data/hero_unit.h"
#include "data/mode_data.h"
#include "fight/enemy_drop_mgr.h"
#include "support/arena_fixture.h"

namespace game {
namespace {

TEST(EnemyDropShare, WholeDropsShownAsFarAsThereIsRoom) {
  struct Case {
    float hurt, maxHp;
    std::int32_t per, maxShow, inScene;
    std::int32_t count;
    float amount, left;
  } cases[] = {
      {250, 1000, 1000, 10, 0, 2, 10, 50},  // two tenths of max HP earned, 50 HP carried over
      {300, 1000, 1000, 10, 10, 1, 30, 0},  // no room left: one pickup carries all three
      {50, 1000, 1000, 10, 0, 1, 0, 50},    // nothing earned still shows one empty pickup
      {300, 1000, 1000, 12, 10, 2, 15, 0},  // room for two: the value is split
      {300, 1000, 0, 10, 0, 0, 0, 300},     // a share of 0 earns nothing and divides by nothing
      {300, 0, 1000, 10, 0, 0, 0, 300},     // a unit without HP likewise
  };
  for (const auto& c : cases) {
    float hurt = c.hurt;
    const auto share = EnemyDropMgr::ShareOfDamage(hurt, c.maxHp, c.per, c.maxShow, c.inScene, 100);
    EXPECT_EQ(share.count, c.count) << c.hurt << " " << c.per << " " << c.inScene;
    EXPECT_FLOAT_EQ(share.amount, c.amount) << c.hurt << " " << c.per << " " << c.inScene;
    EXPECT_NEAR(hurt, c.left, 1e-3) << c.hurt << " " << c.per << " " << c.inScene;
  }
}

class EnemyDropHurt : public testing::ArenaTest {
 protected:
  void SetUp() override {
    ArenaTest::SetUp();
    Rows({{"enemy_drop",
           {"id", "type", "maxShowNum", "dropDistance", "hpBossPer", "hpElitePer", "hpNormalPer"},
           {{"5", "4", "10", "2", "500", "2000", "1000"}}}});
  }
};

TEST_F(EnemyDropHurt, OnlyDailyModesAndMonstersOrBossesTallyDamage) {
  auto& drops = EnemyDropMgr::Instance();
  auto* monster = Unit("m", UnitCamp::HOSTIL, {0, 0, 0});
  monster->set_unitType(UnitType::Monster);
  const EnemyDropData data(5, 10);
  EXPECT_EQ(drops.HurtShare(data, *monster, 200, 0).count, 0);  // an ordinary fight drops nothing for damage
  link->function = FunctionType::CBT_daily_exp;
  auto share = drops.HurtShare(data, *monster, 150, 0);  // a tenth of 1000 HP per drop
  EXPECT_EQ(share.count, 1);
  EXPECT_FLOAT_EQ(share.amount, 1);
  share = drops.HurtShare(data, *monster, 150, 0);  // the 50 left over counts on
  EXPECT_EQ(share.count, 2);
  EXPECT_FLOAT_EQ(share.amount, 1);

  monster->elite = true;  // an elite's drop stands for a fifth of its HP
  EXPECT_FLOAT_EQ(drops.HurtShare(data, *monster, 200, 0).amount, 2);
  link->pass = PassType::PT_daily_copperMonster_dekaron;
  CSGameDataMgr::Instance().dailyData->npcType = 3;  // the copper challenge multiplies by its monster type
  EXPECT_FLOAT_EQ(drops.HurtShare(data, *monster, 200, 0).amount, 6);

  monster->set_unitType(UnitType::Biaoche);
  EXPECT_EQ(drops.HurtShare(data, *monster, 900, 0).count, 0);
  monster->set_unitType(UnitType::Monster);
  EXPECT_EQ(drops.HurtShare(EnemyDropData(6, 1), *monster, 900, 0).count, 0);
  EXPECT_TRUE(LogHas("enemy_drop row 6 is missing"));
  drops.Clear();
  EXPECT_TRUE(drops._hurtDic.empty());
}

}  // namespace
}  // namespace game
