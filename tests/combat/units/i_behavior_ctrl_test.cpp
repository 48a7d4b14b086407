/*
 * Puts a behaviour machine through its switching rules, using probe behaviours that write their
 * entries, exits and steps into one journal. The fixture fills the machine, starts it in Birth and
 * empties the journal, so a test sees just what its own calls cause. Tests ask for a switch or run
 * a Tick, then compare the current id, the pending pair IsDo and id, and the exact order of
 * journal lines. Hooks and flags on a probe make it hold, refuse or start a switch in the middle
 * of a step.
 */
#include "combat/units/i_behavior_ctrl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/arena_fixture.h"

namespace game {
namespace {

// A behaviour that writes what happens to it into a shared journal; its lock, veto and entry request are set by
// the test.
class Probe : public IBehavior {
 public:
  Probe(EBehaviorID which, std::vector<std::string>& journal) : which_(which), journal_(journal) {}
  EBehaviorID id() const override { return which_; }
  // next is read only when a veto is set, and then it must not be null. One id at a time can be
  // refused; other targets pass.
  bool CanTran2OtherBehavior(IBehavior* next) override { return !vetoes || next->id() != *vetoes; }
  void SetParams(const wf::ValueArray& a) override {
    // Checked before params is assigned, so an argument check that throws leaves the earlier array
    // in place.
    if (wantsInt) BehaviorArg(a, 0, wf::ValueKind::Int, which_);
    params = a;
  }
  void DoEntering() override {
    // Noted before the hook runs, because the hook may itself switch the machine; the other way
    // round, the nested switch would appear in the journal ahead of the entry that caused it.
    Note("enter");
    if (onEnter) onEnter();
  }
  void DoLeaving() override { Note("leave"); }
  void Reason() override {
    Note("reason");
    if (onReason) onReason();
  }
  void Action() override { Note("action"); }
  bool IsLockingBehavior() override { return locking; }

  bool locking = false;
  bool wantsInt = false;
  std::optional<EBehaviorID> vetoes;
  std::function<void()> onEnter, onReason;
  wf::ValueArray params;

 private:
  void Note(const char* what) { journal_.push_back(std::string(BehaviorName(which_)) + " " + what); }
  EBehaviorID which_;
  std::vector<std::string>& journal_;
};

class ProbeCtrl : public IBehaviorCtrl {
 public:
  ProbeCtrl(CombatEntity* owner, std::vector<std::string>& journal) : IBehaviorCtrl(owner), journal_(journal) {}
  void Init() override {
    // UnitState, Win and Sleep must stay out of this list, because a test below requests them as
    // ids the table does not hold.
    for (auto which : {EBehaviorID::Birth, EBehaviorID::Normal, EBehaviorID::Move, EBehaviorID::Follow,
                       EBehaviorID::Fight, EBehaviorID::Death, EBehaviorID::Revive})
      AddBehavior(std::make_shared<Probe>(which, journal_));
    SetCurBehavior(EBehaviorID::Birth, {});
  }
  // The result of GetBehavior is dereferenced unchecked, so which must be an id that Init added.
  // The cast holds because Init adds nothing but Probe objects.
  Probe& Get(EBehaviorID which) { return static_cast<Probe&>(*GetBehavior(which)); }

 private:
  std::vector<std::string>& journal_;
};

class BehaviorCtrlTest : public testing::ArenaTest {
 protected:
  CombatEntity* unit = nullptr;
  std::shared_ptr<ProbeCtrl> machine;
  std::vector<std::string> journal;

  void SetUp() override {
    ArenaTest::SetUp();
    unit = Unit("probe", UnitCamp::HOSTIL, {0, 0, 0});
    machine = std::make_shared<ProbeCtrl>(unit, journal);
    unit->set_bvrCtrl(machine);
    machine->Init();
    // Comes last, so that anything written while Init entered Birth does not count in a test.
    journal.clear();
  }
  void TearDown() override {
    // The game pattern is set through the class rather than through one machine, so Peace left
    // over from one test would reach the next.
    IBehaviorCtrl::ChangeGamePatern(EGamePattern::Fighting);
    ArenaTest::TearDown();
  }
  EBehaviorID Current() const { return machine->curBehaviorID(); }
};

TEST_F(BehaviorCtrlTest, InitSelectsBirthAndGivesOnlyTheCurrentBehaviourItsUnit) {
  EXPECT_EQ(Current(), EBehaviorID::Birth);
  EXPECT_TRUE(machine->Get(EBehaviorID::Birth).entity == wf::Ref<CombatEntity>(unit));
  machine->TranBehavior(EBehaviorID::Move);
  EXPECT_EQ(Current(), EBehaviorID::Move);
  EXPECT_TRUE(machine->Get(EBehaviorID::Birth).entity.IsEmpty()) << "a behaviour left by a switch loses its unit";
  EXPECT_EQ(machine->lastBvr().get(), machine->GetBehavior(EBehaviorID::Birth));
  EXPECT_EQ(journal, (std::vector<std::string>{"Birth leave", "Move enter"}));
}

TEST_F(BehaviorCtrlTest, RequestsTheTableDoesNotHoldChangeNothing) {
  for (auto which : {EBehaviorID::UnitState, EBehaviorID::Win, EBehaviorID::Sleep}) {
    machine->TranBehavior(which);
    EXPECT_EQ(Current(), EBehaviorID::Birth) << BehaviorName(which);
  }
  EXPECT_TRUE(journal.empty());
}

TEST_F(BehaviorCtrlTest, ALockDefersASwitchAndTheLatestDeferredOneWins) {
  machine->TranBehavior(EBehaviorID::Fight);
  machine->Get(EBehaviorID::Fight).locking = true;
  // One request at most is kept. Follow is deferred first, then Move overwrites it, so id reads
  // Move and Follow is lost.
  machine->TranBehavior(EBehaviorID::Follow);
  machine->TranBehavior(EBehaviorID::Move);
  EXPECT_EQ(Current(), EBehaviorID::Fight);
  EXPECT_TRUE(machine->IsDo);
  EXPECT_EQ(machine->id, EBehaviorID::Move);

  journal.clear();
  machine->Tick();
  EXPECT_EQ(Current(), EBehaviorID::Fight) << "nothing applies while the lock holds";
  machine->Get(EBehaviorID::Fight).locking = false;
  // Drops whatever the locked step wrote, so that the comparison below covers just the step that
  // applies the switch.
  journal.clear();
  machine->Tick();
  EXPECT_EQ(Current(), EBehaviorID::Move);
  EXPECT_EQ(journal, (std::vector<std::string>{"Fight leave", "Move enter"})) << "Move's Reason waits a step";
  EXPECT_FALSE(machine->IsDo);
}

TEST_F(BehaviorCtrlTest, DeathAndTheOtherLockPassersSwitchThroughALock) {
  for (auto which : {EBehaviorID::Normal, EBehaviorID::Revive, EBehaviorID::Death}) {
    machine->TranBehavior(EBehaviorID::Fight);
    machine->Get(EBehaviorID::Fight).locking = true;
    machine->TranBehavior(which);
    EXPECT_EQ(Current(), which) << BehaviorName(which);
    machine->Get(EBehaviorID::Fight).locking = false;
  }
}

TEST_F(BehaviorCtrlTest, PeaceDropsAllButNormalMoveForceMoveAndDeathAndThoseIgnoreLocks) {
  machine->TranBehavior(EBehaviorID::Fight);
  machine->Get(EBehaviorID::Fight).locking = true;
  IBehaviorCtrl::ChangeGamePatern(EGamePattern::Peace);
  machine->TranBehavior(EBehaviorID::Follow);
  EXPECT_EQ(Current(), EBehaviorID::Fight);
  EXPECT_FALSE(machine->IsDo) << "dropped, not deferred";
  machine->TranBehavior(EBehaviorID::Move);
  EXPECT_EQ(Current(), EBehaviorID::Move) << "passes at once even while Fight casts";
  // Revive passes a lock while fighting, but Peace does not let it through, so Move stays current.
  machine->TranBehavior(EBehaviorID::Revive);
  EXPECT_EQ(Current(), EBehaviorID::Move);
}

TEST_F(BehaviorCtrlTest, APendingSwitchToNoneIsNeverApplied) {
  // The pending pair is written by hand. The tick must neither leave Birth nor use up the step:
  // Birth still gets its Reason and Action.
  machine->IsDo = true;
  machine->id = EBehaviorID::None;
  machine->Tick();
  EXPECT_EQ(Current(), EBehaviorID::Birth);
  EXPECT_EQ(journal, (std::vector<std::string>{"Birth reason", "Birth action"}));
}

TEST_F(BehaviorCtrlTest, ADeadUnitsMachineDropsRequestsAndKeepsSteppingItsBehaviour) {
  machine->TranBehavior(EBehaviorID::Death);
  // A pending Move is planted before the unit is marked dead, so the tick has two requests to
  // ignore: this one and the direct one for Normal.
  machine->IsDo = true;
  machine->id = EBehaviorID::Move;
  unit->isDeath = true;
  machine->TranBehavior(EBehaviorID::Normal);
  journal.clear();
  machine->Tick();
  EXPECT_EQ(Current(), EBehaviorID::Death);
  EXPECT_EQ(journal, (std::vector<std::string>{"Death reason", "Death action"}));
}

TEST_F(BehaviorCtrlTest, AVetoDropsTheRequestAndReRequestingTheCurrentOneReentersIt) {
  machine->Get(EBehaviorID::Birth).vetoes = EBehaviorID::Fight;
  machine->TranBehavior(EBehaviorID::Fight);
  EXPECT_EQ(Current(), EBehaviorID::Birth);
  // The veto names Fight alone, so Birth may follow itself. The refused Fight leaves no line in
  // the journal, while the repeated Birth gives a full leave and enter.
  machine->TranBehavior(EBehaviorID::Birth);
  EXPECT_EQ(journal, (std::vector<std::string>{"Birth leave", "Birth enter"}));
}

TEST_F(BehaviorCtrlTest, ASwitchAskedForOnEntryCompletesAndTheOuterOneDoesNothingAfter) {
  // Follow is requested while the switch to Move is still inside its entry call. Had the outer
  // switch gone on to set its own state afterwards, Move would be current again or extra lines
  // would follow.
  machine->Get(EBehaviorID::Move).onEnter = [this] { machine->TranBehavior(EBehaviorID::Follow); };
  machine->TranBehavior(EBehaviorID::Move);
  EXPECT_EQ(Current(), EBehaviorID::Follow);
  EXPECT_EQ(journal, (std::vector<std::string>{"Birth leave", "Move enter", "Move leave", "Follow enter"}));
}

TEST_F(BehaviorCtrlTest, ActionBelongsToWhoeverIsCurrentAfterReason) {
  machine->Get(EBehaviorID::Birth).onReason = [this] { machine->TranBehavior(EBehaviorID::Normal); };
  machine->Tick();
  // Normal gets its Action in the step that entered it, but no Reason, because Reason had already
  // been spent on Birth.
  EXPECT_EQ(journal, (std::vector<std::string>{"Birth reason", "Birth leave", "Normal enter", "Normal action"}));
}

TEST_F(BehaviorCtrlTest, SetCurBehaviorSkipsTheGuardsAndKeepsLastBvr) {
  machine->TranBehavior(EBehaviorID::Move);
  auto* last = machine->lastBvr().get();
  // A dead unit makes TranBehavior drop requests, so reaching Fight here shows that SetCurBehavior
  // does not ask. last is still Birth, not the Move that was just replaced.
  unit->isDeath = true;
  machine->SetCurBehavior(EBehaviorID::Fight, {});
  EXPECT_EQ(Current(), EBehaviorID::Fight);
  EXPECT_EQ(machine->lastBvr().get(), last);
  EXPECT_FALSE(machine->Get(EBehaviorID::Move).entity.IsEmpty()) << "the old behaviour keeps its unit";
}

TEST_F(BehaviorCtrlTest, PauseAndPlayReachEveryBehaviour) {
  machine->PauseBvr();
  for (auto& b : *machine->behaviors) EXPECT_TRUE(b->IsPause) << BehaviorName(b->id());
  machine->PlayBvr();
  for (auto& b : *machine->behaviors) EXPECT_FALSE(b->IsPause) << BehaviorName(b->id());
}

TEST_F(BehaviorCtrlTest, AMalformedArgumentArrayIsLoggedAndDropped) {
  machine->TranBehavior(EBehaviorID::Move);
  machine->Get(EBehaviorID::Fight).wantsInt = true;
  // The bad argument must be found before Move is left, or the machine would be stranded between
  // two behaviours. The valid 3 below shows that the failure does not block a later request.
  machine->TranBehavior(EBehaviorID::Fight, {wf::Value("not a number")});
  EXPECT_EQ(Current(), EBehaviorID::Move);
  EXPECT_TRUE(LogHas("wants a")) << "the error names what the behaviour wanted";
  machine->TranBehavior(EBehaviorID::Fight, {wf::Value(3)});
  EXPECT_EQ(Current(), EBehaviorID::Fight);
}

TEST_F(BehaviorCtrlTest, ClearLeavesTheCurrentBehaviourAndEverythingAfterIsDropped) {
  machine->TranBehavior(EBehaviorID::Death);
  // The behaviour that clears the machine is still running when the table goes.
  machine->Get(EBehaviorID::Death).onReason = [this] { machine->Clear(); };
  journal.clear();
  // Clear runs inside Death's Reason. The tick must then notice that no behaviour is current:
  // Death is left once and gets no Action.
  machine->Tick();
  EXPECT_EQ(journal, (std::vector<std::string>{"Death reason", "Death leave"}));
  EXPECT_FALSE(machine->behaviors);
  EXPECT_FALSE(machine->curBehavior());
  // With the table gone, a request, a tick and a second Clear must all be harmless, so the journal
  // stays at the two lines already checked.
  machine->TranBehavior(EBehaviorID::Normal);
  machine->Tick();
  machine->Clear();
  EXPECT_EQ(journal.size(), 2u);
}

}  // namespace
}  // namespace game
