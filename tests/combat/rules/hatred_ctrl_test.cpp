/*
 * Checks how a unit's hatred table is filled, added to and cleared, and how the attack target
 * follows from it. The fixture puts one friendly hero at the origin and two hostile monsters 4 and
 * 8 ahead of it, so distance can settle a tie. Tests mostly write to a table through Table(unit)
 * and read back single entries or the chosen target; one lets frames run so that the timed choice
 * happens by itself.
 */
#include <gtest/gtest.h>

#include "combat/rules/hatred_ctrl.h"
#include "combat/units/combat_entity.h"
#include "data/game_data_mgr.h"
#include "data/player_data.h"
#include "support/arena_fixture.h"

namespace game {
namespace {

class HatredTest : public testing::ArenaTest {
 protected:
  CombatEntity* hero = nullptr;
  CombatEntity* near = nullptr;
  CombatEntity* far = nullptr;
  void SetUp() override {
    ArenaTest::SetUp();
    // The monsters' starting values are worked out from this 10, not from their own level field,
    // so the row and checkpointId must be set before a table is filled.
    Rows({{"checkpoint", {"id", "Hatred"}, {{"1", "10"}}}});
    link->checkpointId = 1;
    hero = Make("hero", UnitCamp::FRIEND, {0, 0, 0}, UnitType::Hero);
    far = Make("far", UnitCamp::HOSTIL, {0, 0, 8}, UnitType::Monster);
    near = Make("near", UnitCamp::HOSTIL, {0, 0, 4}, UnitType::Monster);
  }
  CombatEntity* Make(const char* name, UnitCamp camp, wf::Vector3 at, UnitType type) {
    auto* u = Unit(name, camp, at);
    u->set_unitType(type);
    u->Init();
    return u;
  }
  HatredCtrl& Table(CombatEntity* u) { return *u->hatredCtrl; }
};

TEST_F(HatredTest, StartingValuesFollowRoleAndAttackTypeAndAddUp) {
  far->heromajor = HERO_TYPE::HT_PHY_DEFENSE;
  near->atkType = 1;
  Table(hero).InitHatred();
  EXPECT_FLOAT_EQ(Table(hero).GetAimHatred(far), 600) << "a tank: level 10 squared times 6";
  EXPECT_FLOAT_EQ(Table(hero).GetAimHatred(near), 0) << "a ranged unit starts at 0";
  EXPECT_EQ(hero->_atkTarget.Raw(), far);
  // Filling a table a second time adds to the entries instead of resetting them: 600 + 600 = 1200.
  Table(hero).InitHatred();
  EXPECT_FLOAT_EQ(Table(hero).GetAimHatred(far), 1200);
  hero->level = 3;
  Table(far).InitHatred();
  EXPECT_FLOAT_EQ(Table(far).GetAimHatred(hero), 18) << "a hero's own level: 3 squared times 2";
}

TEST_F(HatredTest, DuringACameraShotOnlyTheOpposingShowFightersStartOnTheTable) {
  auto* showFoe = Make("show foe", UnitCamp::HOSTIL, {0, 0, 6}, UnitType::Monster);
  auto* showFriend = Make("show friend", UnitCamp::FRIEND, {0, 0, 2}, UnitType::Hero);
  showFriend->level = 1;
  link->aniShow = {showFoe, showFriend};
  link->cameraShot = true;
  Table(hero).InitHatred();
  EXPECT_FLOAT_EQ(Table(hero).GetAimHatred(showFoe), 200) << "level 10 squared times 2";
  EXPECT_FLOAT_EQ(Table(hero).GetAimHatred(near), 0) << "the fight's own enemies wait for the shot to end";
  EXPECT_FLOAT_EQ(Table(hero).GetAimHatred(far), 0);
  Table(far).InitHatred();
  EXPECT_FLOAT_EQ(Table(far).GetAimHatred(showFriend), 2) << "a hostile meets the friendly show fighters";
  EXPECT_FLOAT_EQ(Table(far).GetAimHatred(hero), 0);
}

TEST_F(HatredTest, TheChoiceTakesTheTopLivingSelectableEntryAndTheNearestOfEquals) {
  auto& t = Table(hero);
  t.AddHatred(far, 50);
  t.AddHatred(near, 50);
  EXPECT_EQ(t.GetMaxHatredEntity().Raw(), near) << "equal hatred: the nearer";
  far->transform().set_position({0, 0, 4});
  EXPECT_EQ(t.GetMaxHatredEntity().Raw(), far) << "equally near: the first in the table";
  // Raises far to 60 against near's 50, so far would win on hatred alone and its death is the sole
  // reason it loses.
  t.AddHatred(far, 10);
  far->isDeath = true;
  EXPECT_EQ(t.GetMaxHatredEntity().Raw(), near) << "a dead entry is never chosen";
  near->isNotSelected = true;
  EXPECT_FALSE(t.GetMaxHatredEntity());
  EXPECT_FLOAT_EQ(t.GetMaxHatredValue(), 0);
  t.AddHatred(hero, 99);
  EXPECT_TRUE(t.hatredDic.size() == 2) << "the own side never gets an entry";
}

TEST_F(HatredTest, NoEntryAboveZeroKeepsTheTarget) {
  hero->set_atkTarget(far);
  // The choice needs an entry above zero, so a table without one must leave the target set by hand
  // untouched.
  Table(hero).AddHatred(near, -5);
  Table(hero).ChangeAttackTarge();
  EXPECT_EQ(hero->_atkTarget.Raw(), far);
}

TEST_F(HatredTest, TheTableRechoosesEveryTwoSeconds) {
  link->battleStart = true;
  Table(hero).AddHatred(far, 10);
  // At 30 frames a second this is one second, too early for a choice; the 31 frames below bring
  // the total to 61, just past two seconds.
  Frames(30);
  EXPECT_EQ(hero->_atkTarget.Raw(), nullptr);
  Frames(31);
  EXPECT_EQ(hero->_atkTarget.Raw(), far);
}

TEST_F(HatredTest, ADeadUnitLeavesEveryEnemysTable) {
  Table(hero).AddHatred(far, 10);
  Table(near).AddHatred(hero, 10);
  Table(far).AddHatred(hero, 10);
  // Clear works both ways: it empties the hero's own table and takes the hero out of the tables of
  // its enemies.
  Table(hero).Clear();
  EXPECT_TRUE(Table(hero).hatredDic.empty());
  EXPECT_FLOAT_EQ(Table(near).GetAimHatred(hero), 0);
  EXPECT_TRUE(Table(far).hatredDic.empty());
  Table(hero).AddHatredAllEnemy(7);
  EXPECT_FLOAT_EQ(Table(near).GetAimHatred(hero), 7);
}

TEST_F(HatredTest, TheConversionsOfDamageTauntsAndFocus) {
  EXPECT_FLOAT_EQ(HatredCtrl::GetConvertHatred(500, 20000), 10);
  far->level = 99;  // a monster's level is the checkpoint's
  // 40 + 10 = 50: the checkpoint's 10 is added, and the 99 written above has no effect.
  EXPECT_FLOAT_EQ(HatredCtrl::GetTauntHatred(40, far), 50);
  CSGameDataMgr::Instance().playerData->lv = 3;
  Table(hero).AddHatred(far, 25);
  EXPECT_FLOAT_EQ(Table(hero).GetSeleteAimHatred(), 115);
  // Taking 100 from 25 reads back as 0, not as -75.
  Table(hero).ReduceHatred(far, 100);
  EXPECT_FLOAT_EQ(Table(hero).GetAimHatred(far), 0);
}

}  // namespace
}  // namespace game
