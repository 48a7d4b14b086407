#include <gtest/gtest.h>

#include "combat/units/behavior_ctrls.h"
#include "combat/units/i_behavior_ctrl.h"
#include "core/event_bus.h"
#include "support/arena_fixture.h"

namespace game {
namespace {

class ReentrantDeathTest : public testing::ArenaTest {
 protected:
  void SetUp() override {
    ArenaTest::SetUp();
    PreloadEffects();
  }
  CombatEntity* Fighter(const char* name, UnitCamp camp, wf::Vector3 at) {
    auto* u = Unit(name, camp, at);
    u->initBehavior = static_cast<std::int32_t>(EBehaviorID::Normal);
    u->set_bvrCtrl(std::make_shared<NpcBehaviorCtrl>(u));
    u->Init();
    return u;
  }
};

// A rule that runs on the hit's own damage event kills the unit, and the hit goes on over the corpse; the machine
// that the death clears is the one the hit is still inside.
TEST_F(ReentrantDeathTest, AUnitKilledInsideItsOwnHitDiesOnceAndIsRemoved) {
  auto* attacker = Fighter("attacker", UnitCamp::FRIEND, {0, 0, 2});
  auto* victim = Fighter("victim", UnitCamp::HOSTIL, {0, 0, 0});
  Frames(1);
  wf::Ref<CombatEntity> ref(victim);
  int kills = 0;
  auto rule = EventFunc<ZEvent>::FromCallable({9, 9}, [&](ZEvent&) {
    if (auto* v = ref.Alive(); v && !v->isDeath) {
      v->Suicide();
      v->Clear();  // torn down at once, the way an escort cart goes
      ++kills;
    }
  });
  ZEventCenter::AddEventListener("COMBATHURT", rule);
  victim->BeAttacked(10, attacker, static_cast<EDamageType>(4), 0);
  victim->BeAttacked(10, attacker, static_cast<EDamageType>(4), 0);
  ZEventCenter::RemoveEventListener("COMBATHURT", rule);
  EXPECT_EQ(kills, 1);
  EXPECT_TRUE(victim->isDeath);
  Frames(2);
  EXPECT_FALSE(ref);
  Frames(60);  // nothing the dead unit left behind runs on it
}

}  // namespace
}  // namespace game
