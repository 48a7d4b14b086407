/*
 * Fills a unit's behaviour machine from a fixed table for its kind and starts it in Birth. Each
 * subclass constructor picks its table, and Init later makes the behaviours through Make, leaving
 * out the live list during replay playback. TranBehavior uses the guarded switch of the base class
 * unless the table is marked unguarded, in which case it enters the new behaviour directly.
 */
#include "combat/units/behavior_ctrls.h"

#include "combat/units/behavior_makers.h"
#include "combat/units/biaoche_move_bvr.h"
#include "combat/units/combat_link.h"
#include "core/edebug.h"

namespace game {

namespace {

using B = EBehaviorID;
using Kind = TableBehaviorCtrl::Kind;

// In order of insertion, which is the order PauseBvr and PlayBvr walk.
constexpr B kHeroAlways[] = {B::Birth, B::Normal, B::Death, B::Win};
// During playback a hero holds just the four behaviours above.
constexpr B kHeroLive[] = {B::ForceMove, B::Follow, B::Fight, B::Move, B::MarshalMove, B::AIMove, B::CheckTarget};
constexpr B kHeroNpcAlways[] = {B::Birth, B::None, B::Normal, B::Death};
constexpr B kHeroNpcLive[] = {B::Move, B::Follow, B::Fight, B::Dodge, B::CheckTarget};
constexpr B kNpc[] = {B::None,  B::Normal, B::Move,        B::Follow, B::Fight,  B::Death,
                      B::Birth, B::Dodge,  B::CheckTarget, B::Revive, B::Wander, B::Sleep};
constexpr B kFriendNpc[] = {B::Normal, B::Move,    B::FollowHero, B::Follow,      B::Fight, B::FightWait, B::Death,
                            B::Birth,  B::Pursuit, B::AutoFight,  B::CheckTarget, B::Dodge, B::Win};
constexpr B kBiaoche[] = {B::Normal, B::Move, B::Death, B::Birth};
constexpr B kGoldBox[] = {B::Birth, B::None, B::Death};
constexpr B kPortal[] = {B::Birth, B::None, B::FightWait, B::Fight};

// Controllers keep a reference to their Kind, so these tables must outlive them; a temporary
// passed to the constructor would leave the reference dangling.
constexpr Kind kHero{kHeroAlways, kHeroLive};
constexpr Kind kHeroNpc{kHeroNpcAlways, kHeroNpcLive};
constexpr Kind kNpcKind{kNpc, {}};
constexpr Kind kFriendNpcKind{kFriendNpc, {}};
constexpr Kind kBiaocheKind{kBiaoche, {}};
constexpr Kind kGoldBoxKind{kGoldBox, {}, true};
constexpr Kind kPortalKind{kPortal, {}, true};

}  // namespace

std::shared_ptr<IBehavior> TableBehaviorCtrl::Make(EBehaviorID which) { return BehaviorMakers::Make(which); }

// Make is virtual, and a call from the base constructor would not reach a subclass's version, so
// the machine is filled here, after construction. Each table must list Birth, since the machine
// starts there.
void TableBehaviorCtrl::Init() {
  for (auto which : kind_.always) AddBehavior(Make(which));
  if (!CombatLink::Current().IsPlayREC())
    for (auto which : kind_.live) AddBehavior(Make(which));
  SetCurBehavior(EBehaviorID::Birth, {});
}

void TableBehaviorCtrl::TranBehavior(EBehaviorID which, const wf::ValueArray& params) {
  if (!kind_.unguarded) {
    IBehaviorCtrl::TranBehavior(which, params);
    return;
  }
  auto next = FindBehavior(which);
  // A behaviour this kind does not hold is ignored and the current one stays.
  if (!next) return;
  // Set before Enter, so if the arguments are rejected the new behaviour is still the current one
  // and the error is logged.
  set_curBehavior(next);
  try {
    Enter(next, params);
  } catch (const BehaviorArgsError& e) {
    EDebug::LogError(e.what());
  }
}

HeroBehaviorCtrl::HeroBehaviorCtrl(CombatEntity* owner) : TableBehaviorCtrl(owner, kHero) {}
HeroNPCBehaviorCtrl::HeroNPCBehaviorCtrl(CombatEntity* owner) : TableBehaviorCtrl(owner, kHeroNpc) {}
NpcBehaviorCtrl::NpcBehaviorCtrl(CombatEntity* owner) : TableBehaviorCtrl(owner, kNpcKind) {}
FriendNpcBehaviorCtrl::FriendNpcBehaviorCtrl(CombatEntity* owner) : TableBehaviorCtrl(owner, kFriendNpcKind) {}
BiaocheBehaviorCtrl::BiaocheBehaviorCtrl(CombatEntity* owner) : TableBehaviorCtrl(owner, kBiaocheKind) {}
GoldBoxBehaviorCtrl::GoldBoxBehaviorCtrl(CombatEntity* owner) : TableBehaviorCtrl(owner, kGoldBoxKind) {}
PortalBehaviorCtrl::PortalBehaviorCtrl(CombatEntity* owner) : TableBehaviorCtrl(owner, kPortalKind) {}

std::shared_ptr<IBehavior> BiaocheBehaviorCtrl::Make(EBehaviorID which) {
  // The cart swaps in its own Move without registering it in the shared table, so other kinds keep
  // theirs.
  if (which == EBehaviorID::Move) return std::make_shared<BiaocheMoveBvr>();
  return TableBehaviorCtrl::Make(which);
}

}  // namespace game
