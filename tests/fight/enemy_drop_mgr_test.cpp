#include <gtest/gtest.h>

#include "combat/rules/enemy_drop_item.h"
#include "combat/units/combat_entity.h"
#include "combat/units/combat_link.h"
#include "combat/units/monster.h"
#include "data/cs_datacfg_manager.h"
#include "data/game_data_mgr.h"
#include "data/hero_unit.h"
#include "data/map_data.pb.h"
#include "data/mode_data.h"
#include "data/unit_cfg.h"
#include "fight/enemy_drop_mgr.h"
#include "fight/game_mgr_link.h"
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

// Drop rows by id: 1 copper (grows with the level), 4 a daily copper share, 6 a ground buff thrown 3 away, 7 a
// rage drop whose effect row is missing. Effects wait 0.5 s to show and 10 s to move, so pickups stay put.
class EnemyDrops : public testing::ArenaTest {
 protected:
  class DropLink : public testing::ArenaLink {
   public:
    void RemoveDrop(EnemyDropItem& item) override { EnemyDropMgr::Instance().RemoveDrop(item); }
  };

  void SetUp() override {
    ArenaTest::SetUp();
    Rows({{"enemy_drop",
           {"id", "type", "effect3D", "waitTimeShow", "waitTimeMove", "maxShowNum", "dropDistance", "hpBossPer",
            "hpElitePer", "hpNormalPer"},
           {{"1", "1", "900", "0.5", "10", "10", "0", "1000", "1000", "1000"},
            {"4", "4", "900", "0.5", "10", "10", "2", "2500", "2500", "2500"},
            {"6", "6", "900", "0.5", "10", "10", "3", "1000", "1000", "1000"},
            {"7", "3", "901", "0.5", "10", "10", "0", "1000", "1000", "1000"}}},
          {"effect", {"id", "srcname"}, {{"900", "coin"}}},
          {"monsters", {"id", "icon", "hp", "dropId", "dropNum"}, {{"5", "imp", "1000", "1", "5"}}}});
    // Pickups leave the scene list through the fight link, as they do in the fight.
    auto owned = std::make_unique<DropLink>();
    owned->driver = link->driver;
    link = owned.get();
    CombatLink::Install(std::move(owned));
    monster = Unit<Monster>("m", UnitCamp::HOSTIL, {2, 0, 0});
    monster->set_unitType(UnitType::Monster);
  }
  static EnemyDropMgr& Drops() { return EnemyDropMgr::Instance(); }
  static EnemyDropItem* Shown(std::size_t i) { return Drops()._dropList.at(i).Alive(); }

  Monster* monster = nullptr;
};

TEST_F(EnemyDrops, ADeathDropLiesAtTheUnitAndIsWorthWhatItsTypeSays) {
  monster->drop_growup = 2;
  monster->level = 121;  // levels count from 0 again past 120
  const EnemyDropData copper(1, 5), ground(6, 5);
  Drops().AddDrop(&copper, monster);
  ASSERT_EQ(Drops()._dropList.size(), 1u);
  EnemyDropItem* coin = Shown(0);
  EXPECT_EQ(coin->gameObject().name(), "drop_1");
  EXPECT_FALSE(coin->isFree);
  EXPECT_TRUE(coin->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(coin->_num, 7);  // 5 + 2 x (121 mod 120)
  EXPECT_TRUE(wf::NearlyEqual(coin->transform().position(), {2, 0, 0}));
  EXPECT_EQ(coin->targetPos, wf::Vector3(0, 0, 0));

  Drops().AddDrop(&ground, monster);
  ASSERT_EQ(Drops()._dropList.size(), 2u);
  EnemyDropItem* buff = Shown(1);
  EXPECT_FLOAT_EQ(buff->_num, 5) << "only copper and healing grow";
  EXPECT_NEAR(wf::Distance(buff->targetPos, {2, 0, 0}), 3, 1e-4) << "thrown its row's distance away";
  EXPECT_NEAR(buff->targetPos.y, 0, 1e-5);

  Drops().AddDrop(nullptr, monster);
  Drops().AddDrop(&copper, nullptr);
  EXPECT_EQ(Drops()._dropList.size(), 2u);
  EXPECT_EQ(Drops().enemyDropItemList.size(), 2u);
}

TEST_F(EnemyDrops, PickupsArePooledFreedAndReused) {
  const EnemyDropData copper(1, 5), broken(7, 1);
  Drops().AddDrop(&broken, monster);  // its effect row is missing: logged, and the pickup goes straight back
  EXPECT_TRUE(LogHas("no effect row 901"));
  ASSERT_EQ(Drops().enemyDropItemList.size(), 1u);
  EnemyDropItem* first = Drops().enemyDropItemList[0].Alive();
  EXPECT_TRUE(first->isFree);
  EXPECT_TRUE(Drops()._dropList.empty());

  Drops().AddDrop(&copper, monster);
  ASSERT_EQ(Drops()._dropList.size(), 1u);
  EXPECT_EQ(Shown(0), first) << "the free pickup is taken before a new one is made";
  EXPECT_EQ(Drops().enemyDropItemList.size(), 1u);
  Drops().AddDrop(&copper, monster);
  EXPECT_EQ(Drops().enemyDropItemList.size(), 2u);
  EnemyDropItem* second = Shown(1);

  EXPECT_FALSE(first->IsCreatEffectFinish);
  Frames(16);  // past the 0.5 s show delay
  EXPECT_TRUE(first->IsCreatEffectFinish);
  first->Clear();  // picked up: it leaves the scene list and is free again
  EXPECT_TRUE(first->isFree);
  ASSERT_EQ(Drops()._dropList.size(), 1u);
  EXPECT_EQ(Shown(0), second);

  Drops().ResetDropItem(*second);
  EXPECT_TRUE(second->isFree);
  EXPECT_EQ(Drops().GetDropItem(), first);
  EXPECT_FALSE(first->isFree);
  EXPECT_EQ(Drops().GetDropItem(), second);
  EXPECT_EQ(Drops().GetDropItem(), nullptr);

  Drops().Clear();
  EXPECT_TRUE(Drops()._dropList.empty());
  EXPECT_TRUE(Drops().enemyDropItemList.empty());
}

TEST_F(EnemyDrops, ClearingAWaveShowsPendingPickupsAtOnce) {
  const EnemyDropData copper(1, 5);
  Drops().AddDrop(&copper, monster);
  EnemyDropItem* coin = Shown(0);
  Drops().ClearDrop();
  EXPECT_TRUE(coin->IsCreatEffectFinish);
  EXPECT_EQ(coin->CreateEffectDelayId, 0u);
  Frames(16);  // the cancelled delayed show does not show it a second time
  EXPECT_TRUE(coin->IsCreatEffectFinish);
  EXPECT_EQ(Drops()._dropList.size(), 1u);
  Drops().Clear();  // a shown pickup is cleared out of the scene with the fight
  EXPECT_TRUE(coin->isFree);
  EXPECT_FALSE(coin->gameObject().activeSelf());
}

TEST_F(EnemyDrops, DamageInDailyModesIsScatteredAsItsShareOfPickups) {
  link->function = FunctionType::CBT_daily_exp;
  const EnemyDropData share(4, 10);
  Drops().AddDrop(&share, monster, 750);  // a drop per quarter of 1000 HP: three drops of a quarter of 10
  ASSERT_EQ(Drops()._dropList.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EnemyDropItem* item = Shown(i);
    EXPECT_EQ(item->_index, static_cast<std::int32_t>(i) + 1) << "later pickups show later";
    EXPECT_FLOAT_EQ(item->_num, 2.5f);
    EXPECT_LE(wf::Distance(item->transform().position(), {2, 0, 0}), 2.0001f);
    EXPECT_EQ(item->targetPos, wf::Vector3(0, 0, 0));
  }
  Drops().AddDrop(&share, monster, 1750);  // seven more, just room for them
  ASSERT_EQ(Drops()._dropList.size(), 10u);
  EXPECT_FLOAT_EQ(Shown(9)->_num, 2.5f);
  Drops().AddDrop(&share, monster, 750);  // no room left: one pickup carries all three
  ASSERT_EQ(Drops()._dropList.size(), 11u);
  EXPECT_FLOAT_EQ(Shown(10)->_num, 7.5f);
  Drops().AddDrop(&share, monster, 100);  // nothing earned still shows one empty pickup
  ASSERT_EQ(Drops()._dropList.size(), 12u);
  EXPECT_FLOAT_EQ(Shown(11)->_num, 0);

  link->function = FunctionType::CBT_normal;
  Drops().AddDrop(&share, monster, 750);
  EXPECT_EQ(Drops()._dropList.size(), 12u) << "outside the daily modes damage drops nothing";
}

TEST_F(EnemyDrops, AMonsterKilledInTheFightDropsThroughTheFightLink) {
  auto* killed = Unit<Monster>("killed", UnitCamp::HOSTIL, {0, 0, 0});
  killed->set_unitType(UnitType::Monster);
  JSCLevelMonsterConfig placement;
  placement.set_x(3);
  killed->Create(*CSDatacfgManager::Instance().GetmonstersCfg(5), placement);
  ASSERT_EQ(killed->dropRwards.size(), 1u);
  InstallFightLink();
  link = nullptr;  // the arena's stand-in is gone
  Frames(1);
  killed->ReduceHP(100000, {}, static_cast<EDamageType>(0));
  EXPECT_TRUE(killed->isDeath);
  ASSERT_EQ(Drops()._dropList.size(), 1u);
  EnemyDropItem* coin = Shown(0);
  EXPECT_FLOAT_EQ(coin->_num, 5);
  EXPECT_NEAR(coin->transform().position().x, 3, 1e-5);
  Drops().ClearDrop();
  coin->Clear();  // the pickup's own way out goes through the link to the manager
  EXPECT_TRUE(Drops()._dropList.empty());
  UninstallFightLink();
}

}  // namespace
}  // namespace game
