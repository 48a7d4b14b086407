/*
 * Creates behaviours by looking up a function pointer in one table indexed by id. The table
 * constructor fills in the built-in makers, and Register, Has and Make reach it through Table(),
 * so they work on the same entries. Make calls the entry it finds and returns a new object, or
 * logs the id and returns null when the entry is empty.
 */
#include "combat/units/behavior_makers.h"

#include <array>
#include <string>

#include "combat/units/ai_move_bvr.h"
#include "combat/units/birth_bvr.h"
#include "combat/units/check_target_bvr.h"
#include "combat/units/death_bvr.h"
#include "combat/units/dodge_bvr.h"
#include "combat/units/fight_bvr.h"
#include "combat/units/fight_wait_bvr.h"
#include "combat/units/follow_bvr.h"
#include "combat/units/follow_hero_bvr.h"
#include "combat/units/force_move_bvr.h"
#include "combat/units/marshal_move_bvr.h"
#include "combat/units/move_bvr.h"
#include "combat/units/normal_bvr.h"
#include "combat/units/npc_auto_fight_bvr.h"
#include "combat/units/pursuit_bvr.h"
#include "combat/units/revive_bvr.h"
#include "combat/units/sleep_bvr.h"
#include "combat/units/unit_state_bvr.h"
#include "combat/units/wander_bvr.h"
#include "combat/units/win_bvr.h"
#include "core/edebug.h"
#include "platform/base/application.h"

namespace game {

namespace {

// Each instantiation is a plain function with the Maker signature, so its address fits the table.
// Every call builds a separate object, so units do not share behaviour state.
template <class B>
std::shared_ptr<IBehavior> MakeOne() {
  return std::make_shared<B>();
}

struct MakerTable {
  // The braces set the entries to null, which is how Has and Make recognise an id without a maker.
  // Ids index the array directly and must stay below 256.
  std::array<BehaviorMakers::Maker, 256> makers{};
  // A new built-in behaviour needs its header included above and a line here; a kind that swaps in
  // its own class, as the escort cart does for Move, needs neither.
  MakerTable() {
    makers[static_cast<std::size_t>(EBehaviorID::None)] = &MakeOne<NoneBvr>;
    makers[static_cast<std::size_t>(EBehaviorID::ForceMove)] = &MakeOne<ForceMoveBvr>;
    makers[static_cast<std::size_t>(EBehaviorID::CheckTarget)] = &MakeOne<CheckTargetBvr>;
    makers[static_cast<std::size_t>(EBehaviorID::FightWait)] = &MakeOne<FightWaitBvr>;
    makers[static_cast<std::size_t>(EBehaviorID::Follow)] = &MakeOne<FollowBvr>;
    makers[static_cast<std::size_t>(EBehaviorID::Dodge)] = &MakeOne<DodgeBvr>;
    makers[static_cast<std::size_t>(EBehaviorID::AutoFight)] = &MakeOne<NpcAutoFightBvr>;
    makers[static_cast<std::size_t>(EBehaviorID::Normal)] = &MakeOne<NormalBvr>;
    makers[static_cast<std::size_t>(EBehaviorID::Move)] = &MakeOne<MoveBvr>;
    makers[static_cast<std::size_t>(EBehaviorID::Fight)] = &MakeOne<FightBvr>;
    makers[static_cast<std::size_t>(EBehaviorID::Death)] = &MakeOne<DeathBvr>;
    makers[static_cast<std::size_t>(EBehaviorID::FollowHero)] = &MakeOne<FollowHeroBvr>;
    makers[static_cast<std::size_t>(EBehaviorID::Birth)] = &MakeOne<BirthBvr>;
    makers[static_cast<std::size_t>(EBehaviorID::AIMove)] = &MakeOne<AIMoveBvr>;
    makers[static_cast<std::size_t>(EBehaviorID::Pursuit)] = &MakeOne<PursuitBvr>;
    makers[static_cast<std::size_t>(EBehaviorID::Revive)] = &MakeOne<ReviveBvr>;
    makers[static_cast<std::size_t>(EBehaviorID::Wander)] = &MakeOne<WanderBvr>;
    makers[static_cast<std::size_t>(EBehaviorID::MarshalMove)] = &MakeOne<MarshalMoveBvr>;
    makers[static_cast<std::size_t>(EBehaviorID::UnitState)] = &MakeOne<UnitStateBvr>;
    makers[static_cast<std::size_t>(EBehaviorID::Win)] = &MakeOne<WinBvr>;
    makers[static_cast<std::size_t>(EBehaviorID::Sleep)] = &MakeOne<SleepBvr>;
  }
};

MakerTable& Table() { return wf::Lazy<MakerTable>(); }

}  // namespace

// Going through Table() means the built-ins are in place first, so a registered maker replaces
// them and not the reverse. The last registration for an id wins, and it affects behaviours made
// afterwards, for every kind that uses this table.
void BehaviorMakers::Register(EBehaviorID id, Maker maker) { Table().makers[static_cast<std::size_t>(id)] = maker; }

bool BehaviorMakers::Has(EBehaviorID id) { return Table().makers[static_cast<std::size_t>(id)] != nullptr; }

std::shared_ptr<IBehavior> BehaviorMakers::Make(EBehaviorID id) {
  if (auto maker = Table().makers[static_cast<std::size_t>(id)]) return maker();
  EDebug::LogError(std::string("no behaviour is registered for ") + BehaviorName(id) + " (" +
                   std::to_string(static_cast<int>(id)) + ")");
  return nullptr;
}

}  // namespace game
