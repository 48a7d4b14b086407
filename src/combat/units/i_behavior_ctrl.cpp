/*
 * Runs a unit's behaviour machine: a table of behaviours, one of them current, and at most one
 * deferred request. TranBehavior tests a request against the owner, the current behaviour's veto,
 * the game pattern and locks, then stores it or passes it to ChangeBehavior. Tick carries out a
 * stored request once the lock is gone, and otherwise runs Reason and Action. A switch can come
 * from inside the behaviour being left, so replaced ones are held until the frame ends.
 * SetCurBehavior skips those tests.
 */
#include "combat/units/i_behavior_ctrl.h"

#include <algorithm>
#include <string>

#include "combat/units/combat_entity.h"
#include "core/edebug.h"
#include "platform/base/application.h"
#include "platform/scene/scene.h"

namespace game {

namespace {

struct GamePatternState {
  EGamePattern pattern = static_cast<EGamePattern>(0);
};

// Normal, Move, ForceMove and Death: the only switches that pass in peace.
bool PassesInPeace(EBehaviorID id) {
  auto v = static_cast<unsigned>(id);
  // 0x4E has bits 1, 2, 3 and 6 set: ForceMove is 3 and passes, Fight is 5 and does not. The range
  // test comes first so that a large id never shifts too far.
  return v <= 6 && ((0x4Eu >> v) & 1u) != 0;
}

}  // namespace

const char* BehaviorName(EBehaviorID id) {
  // Indexed by the enum's value, so the order must follow EBehaviorID; a value past the end gives
  // "?".
  static constexpr const char* kNames[] = {
      "None",        "Normal", "Move",   "ForceMove",   "Follow",    "Fight",   "Death",
      "FollowHero",  "Birth",  "AIMove", "Dodge",       "FightWait", "Pursuit", "AutoFight",
      "CheckTarget", "Revive", "Wander", "MarshalMove", "UnitState", "Win",     "Sleep"};
  auto v = static_cast<std::size_t>(id);
  return v < std::size(kNames) ? kNames[v] : "?";
}

const wf::Value& BehaviorArg(const wf::ValueArray& args, std::size_t index, wf::ValueKind kind, EBehaviorID owner) {
  // The size is tested first, so a short array throws the named error and is never read past its
  // end.
  if (index >= args.size() || args[index].kind() != kind)
    throw BehaviorArgsError(std::string("behaviour ") + BehaviorName(owner) + " wants a " + wf::ValueKindName(kind) +
                            " at argument " + std::to_string(index));
  return args[index];
}

// The listed ids break through a locking behaviour at once; other requests wait in the single
// deferred slot.
IBehaviorCtrl::IBehaviorCtrl(CombatEntity* owner)
    : entity(owner),
      behaviors(std::make_shared<BehaviorTable>()),
      ignoreLockBehaviors{EBehaviorID::Death, EBehaviorID::Revive, EBehaviorID::Normal, EBehaviorID::UnitState,
                          EBehaviorID::Win} {}

IBehaviorCtrl::~IBehaviorCtrl() = default;

// One pattern for all controllers, so a change through any of them applies to every unit.
EGamePattern IBehaviorCtrl::GamePattern() { return wf::Lazy<GamePatternState>().pattern; }

void IBehaviorCtrl::ChangeGamePatern(EGamePattern state) { wf::Lazy<GamePatternState>().pattern = state; }

// Holds a reference until the frame ends, so a behaviour that is replaced while one of its own
// methods runs is not destroyed under it. Null is ignored.
void IBehaviorCtrl::Keep(std::shared_ptr<IBehavior> b) {
  if (b) wf::SceneWorld::Instance().ReleaseAtFrameEnd(std::move(b));
}

void IBehaviorCtrl::set_curBehavior(std::shared_ptr<IBehavior> b) {
  Keep(curBehavior_);
  curBehavior_ = std::move(b);
}

void IBehaviorCtrl::set_lastBvr(std::shared_ptr<IBehavior> b) {
  Keep(lastBvr_);
  lastBvr_ = std::move(b);
}

std::shared_ptr<IBehavior> IBehaviorCtrl::FindBehavior(EBehaviorID which) const {
  if (!behaviors) return nullptr;
  for (auto& b : *behaviors)
    if (b->id() == which) return b;
  return nullptr;
}

IBehavior* IBehaviorCtrl::GetBehavior(EBehaviorID which) const { return FindBehavior(which).get(); }

void IBehaviorCtrl::AddBehavior(std::shared_ptr<IBehavior> behavior) {
  // The first behaviour with an id stays; a second one with the same id is dropped.
  if (!behavior || !behaviors || FindBehavior(behavior->id())) return;
  behaviors->push_back(std::move(behavior));
}

// Only the table entry goes. If it is the current behaviour, curBehavior_ holds its own reference
// and it goes on running.
void IBehaviorCtrl::DelBehavior(EBehaviorID which) {
  if (!behaviors) return;
  auto it = std::find_if(behaviors->begin(), behaviors->end(), [&](auto& b) { return b->id() == which; });
  if (it == behaviors->end()) return;
  Keep(*it);
  behaviors->erase(it);
}

void IBehaviorCtrl::Enter(const std::shared_ptr<IBehavior>& b, const wf::ValueArray& params) {
  // The unit is set first so that SetParams and DoEntering can already reach it.
  b->entity = entity;
  b->SetParams(params);
  b->DoEntering();
}

void IBehaviorCtrl::TranBehavior(EBehaviorID which, const wf::ValueArray& params) {
  auto* owner = entity.Alive();
  if (!owner || owner->isDeath) return;
  auto next = FindBehavior(which);
  if (!next) return;
  // The veto comes before the pattern and the lock, so it can refuse even ids that ignore locks,
  // such as Death.
  if (curBehavior_ && !curBehavior_->CanTran2OtherBehavior(next.get())) return;
  // In peace the lock is not consulted: a request either passes the short list or is dropped, and
  // nothing is deferred.
  if (GamePattern() == EGamePattern::Peace) {
    if (!PassesInPeace(which)) return;
  } else if (curBehavior_ && curBehavior_->IsLockingBehavior() &&
             std::find(ignoreLockBehaviors.begin(), ignoreLockBehaviors.end(), which) == ignoreLockBehaviors.end()) {
    // One slot only: if Pursuit waits here and Fight is then asked for under the same lock, Fight
    // replaces it.
    IsDo = true;
    id = which;
    args = params;
    return;
  }
  // A switch that goes through cancels an older deferred request, which would otherwise fire on a
  // later Tick.
  IsDo = false;
  id = EBehaviorID::None;
  args.clear();
  ChangeBehavior(which, params);
}

void IBehaviorCtrl::ChangeBehavior(EBehaviorID which, const wf::ValueArray& params) {
  auto next = FindBehavior(which);
  if (!next) return;
  auto old = curBehavior_;
  const EBehaviorID oldId = curBehaviorID_;
  set_lastBvr(old);
  if (old) {
    // Leaving comes before the reset, because the old behaviour may still need its unit to clean
    // up.
    old->DoLeaving();
    old->entity.Reset();
  }
  curBehaviorID_ = which;
  set_curBehavior(next);
  next->entity = entity;
  try {
    next->SetParams(params);
  } catch (const BehaviorArgsError& e) {
    // A malformed request is dropped: the behaviour it left carries on.
    EDebug::LogError(e.what());
    // Undoes the switch: the new behaviour loses its unit, and the old one gets its id, place and
    // unit back without a second DoEntering.
    next->entity.Reset();
    curBehaviorID_ = oldId;
    set_curBehavior(old);
    if (old) old->entity = entity;
    return;
  }
  next->DoEntering();
}

void IBehaviorCtrl::Tick() {
  auto current = curBehavior_;
  if (!current) return;
  auto* owner = entity.Alive();
  if (!current->IsLockingBehavior() && IsDo && owner && !owner->isDeath && id != EBehaviorID::None) {
    // Copied because the switch may bring in another request that overwrites id and args while
    // they are being used.
    const EBehaviorID pending = id;
    const wf::ValueArray pendingArgs = args;
    ChangeBehavior(pending, pendingArgs);
    IsDo = false;  // a request deferred during that switch is dropped with it
    return;
  }
  current->Reason();
  // Reason may have switched or cleared the machine: the doing part belongs to whoever is current now.
  if (auto now = curBehavior_) now->Action();
}

// Sets a behaviour directly: no veto, lock, peace or death test, and lastBvr_ is not updated. With
// a malformed argument the error is logged and the behaviour stays current without DoEntering.
void IBehaviorCtrl::SetCurBehavior(EBehaviorID which, const wf::ValueArray& params) {
  auto next = FindBehavior(which);
  if (!next) return;
  if (auto old = curBehavior_) old->DoLeaving();
  curBehaviorID_ = which;
  set_curBehavior(next);
  try {
    Enter(next, params);
  } catch (const BehaviorArgsError& e) {
    EDebug::LogError(e.what());
  }
}

void IBehaviorCtrl::PauseBvr() {
  if (!behaviors) return;
  // A copy, so a behaviour that changes the table while being paused does not break the loop.
  auto table = *behaviors;
  for (auto& b : table) b->Pause();
}

void IBehaviorCtrl::PlayBvr() {
  if (!behaviors) return;
  auto table = *behaviors;
  for (auto& b : table) b->Play();
}

void IBehaviorCtrl::Clear() {
  set_lastBvr(nullptr);
  // The table is detached before the current behaviour leaves. A switch requested from DoLeaving
  // then finds no behaviour and is dropped, so the machine cannot restart itself while being
  // cleared.
  if (auto table = std::move(behaviors)) {
    behaviors.reset();
    for (auto& b : *table) Keep(b);
    wf::SceneWorld::Instance().ReleaseAtFrameEnd(table);
  }
  if (auto current = curBehavior_) {
    Keep(current);
    current->DoLeaving();
  }
  set_curBehavior(nullptr);
}

}  // namespace game
