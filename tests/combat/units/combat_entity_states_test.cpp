/*
 * Checks how a unit runs its list of forced-movement states, and how its freeze and forced-move
 * flags reach other parts. A small state records each enter, step and leave in a journal owned by
 * the fixture, so the tests can compare the exact order of calls. The last two tests leave the
 * recorder aside and set the unit's and the driver's flags directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/units/combat_entity.h"
#include "combat/units/unit_state_base.h"
#include "core/event_bus.h"
#include "support/arena_fixture.h"

namespace game {
namespace {

// A forced movement that lasts a given number of steps and writes what happens to it.
class Steps : public UnitStateBase {
 public:
  // Static because AddState builds the state itself from a parameter list, which leaves the test
  // no instance to hand a journal to. SetUp must fill it before the first AddState, since the
  // hooks write through it unchecked.
  static inline std::vector<std::string>* journal = nullptr;
  std::string name;
  int left = 0;
  UnitStateID type() const override { return UnitStateID::Movement; }
  void SetParams(const wf::ValueArray& a) override {
    name = a.at(0).AsText();
    left = a.at(1).AsInt();
  }
  void EnterState() override { journal->push_back(name + " enter"); }
  void LeaveState() override { journal->push_back(name + " leave"); }
  void Step(float) override {
    journal->push_back(name + " step");
    // The count drops before it is compared, so 2 ends in the second step and 1 in the first; a
    // count of 0 would also end in the first.
    isMoveEnd = --left <= 0;
  }
};

class UnitStatesTest : public testing::ArenaTest {
 protected:
  std::vector<std::string> journal;
  CombatEntity* unit = nullptr;
  void SetUp() override {
    ArenaTest::SetUp();
    Steps::journal = &journal;
    unit = Unit("pushed", UnitCamp::HOSTIL, {0, 0, 0});
    unit->Init();
  }
};

TEST_F(UnitStatesTest, StatesStepNewestFirstAndLeaveWhenFinished) {
  unit->AddState<Steps>({wf::Value("old"), wf::Value(2)});
  unit->AddState<Steps>({wf::Value("new"), wf::Value(1)});
  ASSERT_EQ(unit->unitstatelist.size(), 2u);
  // Drops the two enter entries, so the comparison sees just what the update writes.
  journal.clear();
  // "new" had one step and leaves before "old" is stepped at all. "old" goes from 2 to 1 and stays
  // for the second update.
  unit->UpdateUnitState();
  EXPECT_EQ(journal, (std::vector<std::string>{"new step", "new leave", "old step"}));
  unit->UpdateUnitState();
  EXPECT_TRUE(unit->unitstatelist.empty());
}

TEST_F(UnitStatesTest, RemovingAllLeavesNewestFirst) {
  unit->AddState<Steps>({wf::Value("a"), wf::Value(5)});
  unit->AddState<Steps>({wf::Value("b"), wf::Value(5)});
  journal.clear();
  unit->RemoveAllStates();
  EXPECT_EQ(journal, (std::vector<std::string>{"b leave", "a leave"}));
  EXPECT_TRUE(unit->unitstatelist.empty());
}

TEST_F(UnitStatesTest, TheForcedMoveFlagAnnouncesItsChangesOnlyDuringAFormationMove) {
  int heard = 0;
  auto listen = EventFunc<ZEvent>::FromCallable({1, 1}, [&](ZEvent& e) {
    ++heard;
    EXPECT_EQ(e.arg.AsInt(), unit->TransformId());
  });
  ZEventCenter::AddEventListener(CombatEntity::FORCE_SHIFT_OVER, listen);
  unit->set_forceShift(true);
  EXPECT_EQ(heard, 0);
  unit->IsMarshalMoving = true;
  unit->set_forceShift(false);
  unit->set_forceShift(false);
  unit->set_forceShift(true);
  EXPECT_EQ(heard, 2) << "every change, entering or leaving, and no repeat";
  // The callback refers to locals of this test by reference, so it has to be taken off before they
  // go out of scope.
  ZEventCenter::RemoveEventListener(CombatEntity::FORCE_SHIFT_OVER, listen);
}

TEST_F(UnitStatesTest, TheDriversFreezesReachTheSkillFreezeAndTheRunner) {
  auto* runner = unit->characterAnim.Alive();
  EXPECT_FALSE(unit->isSkillFrozen());
  link->frozenIdle = true;
  EXPECT_TRUE(unit->isSkillFrozen()) << "the idle freeze holds every unit";
  unit->set_isFrozen(true);
  EXPECT_FALSE(runner->isSkillFrozen) << "but leaves its clip running";
  link->frozenIdle = false;
  link->frozen = true;
  unit->set_isFrozen(false);  // the value is ignored: the driver's freeze is applied again
  EXPECT_TRUE(runner->isSkillFrozen);
  EXPECT_FALSE(unit->_isSkillFrozen);
  link->frozen = false;
  // With both driver freezes off, the unit's own flag decides what the runner does, in both
  // directions.
  unit->set_isSkillFrozen(true);
  EXPECT_TRUE(runner->isSkillFrozen);
  unit->set_isSkillFrozen(false);
  EXPECT_FALSE(runner->isSkillFrozen);
}

}  // namespace
}  // namespace game
