/*
 * Checks a floor trap that falls either when the captain comes near or when a given round ends. A
 * fall is read from the trap's two colliders: the upper one is switched off and the lower one on.
 * Time passes through the fixture's frames, at 30 a second.
 */
#include <gtest/gtest.h>

#include "combat/units/dixian.h"
#include "core/event_bus.h"
#include "platform/physics/collider.h"
#include "support/arena_fixture.h"

namespace game {
namespace {

class DixianTest : public testing::ArenaTest {
 protected:
  Dixian* Trap(Dixian::DIXIAN_TRIGGER_TYPE type, wf::Vector3 at, std::int32_t round = 0) {
    auto* o = wf::SceneObject::Create("dixian");
    o->transform().set_position(at);
    auto* up = wf::SceneObject::Create("up");
    up->transform().SetParent(&o->transform(), false);
    auto* down = wf::SceneObject::Create("down");
    down->transform().SetParent(&o->transform(), false);
    o->SetActive(false);  // scene fields are set before the trap wakes
    auto* trap = o->AddComponent<Dixian>();
    trap->Trigger_type = type;
    trap->Round = round;
    trap->Up_meshCollider = up->AddComponent<wf::MeshCollider>();
    trap->Down_meshCollider = down->AddComponent<wf::MeshCollider>();
    // Starts switched off, so finding it enabled later proves that the trap has fallen.
    trap->Down_meshCollider.Alive()->set_enabled(false);
    o->SetActive(true);
    return trap;
  }
  static bool Fallen(Dixian* trap) { return !trap->Up_meshCollider.Alive()->enabled(); }
};

TEST_F(DixianTest, TheCaptainNearOnTheGroundTriggersItOnce) {
  // The trap hangs 5 above, so the full distance is about 5.8 while the distance along the ground
  // is 2.9.
  auto* captain = Unit("captain", UnitCamp::FRIEND, {2.9f, 0, 0});
  captain->Init();
  captain->set_canMove(true);
  link->captainUnit = captain;
  auto* trap = Trap(Dixian::DIXIAN_TRIGGER_TYPE::TT_DISTANCE, {0, 5, 0});
  // The trap destroys itself in the end. The reference can be tested after that, which the raw
  // pointer cannot.
  wf::Ref<Dixian> ref(trap);
  Frames(2);
  EXPECT_TRUE(trap->isTrigger) << "only the ground distance counts";
  Frames(40);  // no delay, an animation time of 1 s
  ASSERT_TRUE(ref);
  EXPECT_TRUE(Fallen(trap));
  EXPECT_TRUE(trap->Down_meshCollider.Alive()->enabled());
  Frames(30);
  EXPECT_FALSE(ref) << "destroyed after its sinking time";
}

TEST_F(DixianTest, ARoundTrapFallsAfterItsRoundEnds) {
  auto* trap = Trap(Dixian::DIXIAN_TRIGGER_TYPE::TT_MONSTER_DIE, {0, 0, 0}, 2);
  // The trap waits for round 2, and the event counts rounds from 0: value 0 leaves it standing and
  // value 1 makes it fall.
  ZEventCenter::DispatchEvent(ZEvent("BATTLE_ENDED", wf::Value(0)));
  Frames(40);
  EXPECT_FALSE(Fallen(trap));
  ZEventCenter::DispatchEvent(ZEvent("BATTLE_ENDED", wf::Value(1)));
  Frames(40);
  EXPECT_TRUE(Fallen(trap));
  EXPECT_EQ(ZEventCenter::E().ListenerCount("BATTLE_ENDED"), 0u);
}

}  // namespace
}  // namespace game
