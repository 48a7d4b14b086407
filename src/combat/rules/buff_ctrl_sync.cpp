// The sync: every state bit that came or went since the last sync starts or ends its effect on the unit, in a
// fixed order of steps. Each transition is marked synced before its action runs, so a sync nested inside the
// action (a heal that crosses an HP line, a pulse that kills) does not run it a second time.
#include <array>

#include "combat/rules/buff_ctrl.h"
#include "combat/rules/fight_ctrl.h"
#include "combat/units/animation_runner.h"
#include "combat/units/combat_entity.h"
#include "combat/units/combat_link.h"
#include "combat/units/i_behavior_ctrl.h"
#include "core/behaviour_util.h"

namespace game {

namespace {

using S = EBuffState;
using Hook = void (*)(BuffCtrl&, CombatEntity&);

// Either hook may be null, for a state that needs work on one side only; the transition is still
// marked as synced.
struct SyncStep {
  S state;
  Hook enter;
  Hook leave;
};

void Pause(BuffCtrl&, CombatEntity& u) {
  if (auto machine = u.bvrCtrl()) machine->PauseBvr();
}
void Play(BuffCtrl&, CombatEntity& u) {
  if (auto machine = u.bvrCtrl()) machine->PlayBvr();
}
// The idle animation is started before the behaviour machine is paused. The frozen step uses Pause
// alone and so leaves the animation to run as it was.
void Stun(BuffCtrl& c, CombatEntity& u) {
  if (auto* runner = u.characterAnim.Alive()) runner->Play(AnimationRunner::AniType::idle);
  Pause(c, u);
}
void Unselectable(BuffCtrl&, CombatEntity& u) { u.SetNotSelected(true); }
void Selectable(BuffCtrl&, CombatEntity& u) { u.SetNotSelected(false); }
// A unit may have no HP bar handle; then only the model is switched.
void Hide(BuffCtrl&, CombatEntity& u) {
  if (!u.blood.IsEmpty()) CombatLink::Current().SetBloodHide(u.blood, true);
  u.SetViewModel(false);
}
void Show(BuffCtrl&, CombatEntity& u) {
  if (!u.blood.IsEmpty()) CombatLink::Current().SetBloodHide(u.blood, false);
  u.SetViewModel(true);
}
void OpenTaunt(BuffCtrl&, CombatEntity& u) { u.OpenTaunt(); }
void CloseTaunt(BuffCtrl&, CombatEntity& u) { u.CloseTaunt(); }
// Used on both enter and leave, so a count from one spell of the state never carries into the
// next.
void ResetAntiNum(BuffCtrl&, CombatEntity& u) { u.inUseAntiNum = 0; }
// The four pulses are enter hooks without a leave side: each runs once when its bit appears, and
// the bit must go and come back before it runs again.
void HealPulse(BuffCtrl&, CombatEntity& u) { u.OneSecAddHP(); }
void LossPulse(BuffCtrl&, CombatEntity& u) { u.OneSecReduceHP(); }
void HealAuraPulse(BuffCtrl&, CombatEntity& u) { u.OneSecAuraAddHP(); }
void DamageAuraPulse(BuffCtrl&, CombatEntity& u) { u.OneSecAuraReduceHP(); }
void EnterGodDown(BuffCtrl&, CombatEntity& u) { u.EnterGodDown(); }
void ExitGodDown(BuffCtrl&, CombatEntity& u) { u.ExitGodDown(); }
void ShieldEnds(BuffCtrl& c, CombatEntity& u) {
  u.curShieldNum = 0;
  if (c.mAnitEndEffectID > 0) {
    const std::int32_t effect = c.mAnitEndEffectID;
    // Both ids are copied and cleared before they are used, so a shield end reached from inside
    // these calls, or a later shield without an id of its own, does not replay them.
    c.mAnitEndEffectID = 0;
    CombatLink::Current().PlayEffect(effect, u, 0, u.position(), wf::Ref<CombatEntity>(&u), false, 1);
  }
  if (c.mShieldOverSkillID > 0) {
    const std::int32_t skill = c.mShieldOverSkillID;
    c.mShieldOverSkillID = 0;
    if (auto ctrl = u.fightCtrl) ctrl->SetNextSkillID(skill, true);
  }
}
void EnterPetrified(BuffCtrl&, CombatEntity& u) { u.EnterPetrified(); }
void ExitPetrified(BuffCtrl&, CombatEntity& u) { u.ExitPetrified(); }
void EnterTank(BuffCtrl&, CombatEntity& u) { u.EnterTankState(); }
void ExitTank(BuffCtrl&, CombatEntity& u) { u.ExitTankState(); }
void EnterCleave(BuffCtrl&, CombatEntity& u) { u.EnterCleave(); }
void ExitCleave(BuffCtrl&, CombatEntity& u) { u.ExitCleave(); }
void ReduceRageEnds(BuffCtrl& c, CombatEntity&) { c.mReduceRageHpNum = 0; }
// The enter hooks for ghost, Susanoo and distortion read their value from the controller, so it
// must be set there before the sync that sees the new bit.
void EnterGhost(BuffCtrl& c, CombatEntity& u) { u.EnterGhost(c.mGhostIndex); }
void ExitGhost(BuffCtrl&, CombatEntity& u) { u.ExitGhost(); }
void EnterSusanoo(BuffCtrl& c, CombatEntity& u) { u.EnterSusanoo(c.mSusanooIndex); }
void ExitSusanoo(BuffCtrl&, CombatEntity& u) { u.ExitSusanoo(); }
void EnterDistortion(BuffCtrl& c, CombatEntity& u) { u.SetDistortion(false, c.mDistorTionDelayTime); }
void ExitDistortion(BuffCtrl&, CombatEntity& u) { u.SetDistortion(true, 0); }
void EnterBloom(BuffCtrl&, CombatEntity& u) { u.EnterPartBloom(0); }
void ExitBloom(BuffCtrl&, CombatEntity& u) { u.ExitPartBloom(); }
// The loss is put off by a short delay, so it runs outside the sync loop. Only a weak handle is
// captured, and a unit that is gone by then loses nothing.
void ScheduleHpLoss(BuffCtrl&, CombatEntity& u) {
  wf::Ref<CombatEntity> self(&u);
  u.AddDelayId(BehaviourUtil::DelayCall(0.01f, [self] {
    if (auto* unit = self.Alive(); unit && unit->buffCtrl) {
      auto ctrl = unit->buffCtrl;
      ctrl->ReduceHpByBuff();
    }
  }));
}

// Step 2, the skill freeze that mirrors the frozen bit on every sync, is not a transition and runs apart.
constexpr std::array<SyncStep, 22> kSteps{{
    {S::DIS_MOVE, Pause, Play},
    {S::DIZZY, Stun, Play},
    {S::NOT_SELECTED, Unselectable, Selectable},
    {S::HIDE, Hide, Show},
    {S::FROZEN, Pause, Play},
    {S::TAUNT_DISTANCE, OpenTaunt, CloseTaunt},
    {S::ANIT_NUM, ResetAntiNum, ResetAntiNum},
    {S::IN_HP_ADD, HealPulse, nullptr},
    {S::IN_HP_REDUCE, LossPulse, nullptr},
    {S::AURA_ADDHP, HealAuraPulse, nullptr},
    {S::AURA_REDUCEHP, DamageAuraPulse, nullptr},
    {S::GOD_DOWN, EnterGodDown, ExitGodDown},
    {S::SHIELD, nullptr, ShieldEnds},
    {S::PETREFIED_STATE, EnterPetrified, ExitPetrified},
    {S::TANK_STATE, EnterTank, ExitTank},
    {S::CLEAVE_STATE, EnterCleave, ExitCleave},
    {S::REDUCE_RAGE_HP, nullptr, ReduceRageEnds},
    {S::GHOST_STATE, EnterGhost, ExitGhost},
    {S::SUSANOO_STATE, EnterSusanoo, ExitSusanoo},
    {S::DISTORTION_STATE, EnterDistortion, ExitDistortion},
    {S::PART_BLOOM, EnterBloom, ExitBloom},
    {S::REDUCE_HP, ScheduleHpLoss, nullptr},
}};

}  // namespace

// Compares the bits in force with lastBuffState, step by step in table order, and moves
// lastBuffState forward one state at a time so that it tells at each moment which transitions have
// been handled.
void BuffCtrl::SyncData() {
  auto* u = Owner();
  if (!u) return;
  wf::Ref<CombatEntity> self(u);
  auto held = u->buffCtrl;  // a step may run death, which must not free this controller under us
  for (std::size_t i = 0; i < kSteps.size(); ++i) {
    // Places the freeze between the first and second table rows. It depends on the index, so a row
    // inserted at the front would shift what runs before it.
    if (i == 1) u->set_isSkillFrozen(HasBuffState(S::FROZEN));
    const SyncStep& step = kSteps[i];
    // Positive means the state came, negative that it went, 0 that nothing changed since it was
    // last marked.
    const std::int32_t change = StateChange(step.state);
    if (change == 0) continue;
    const auto bits = BuffEnum::Bits(step.state);
    auto last = BuffEnum::Bits(lastBuffState);
    // Only this state's bits are touched: with last at 0101 and bits 0100, a leave stores 0001,
    // and the other pending changes stay visible to their own steps.
    lastBuffState = static_cast<EBuffState>(change > 0 ? last | bits : last & ~bits);
    if (Hook hook = change > 0 ? step.enter : step.leave) hook(*this, *u);
    // The action may have ended the unit; the remaining steps must not run on it.
    if (!self.Alive()) return;
  }
  // Brings along the bits that have no row in the table, which the loop never marks.
  lastBuffState = realBuffState;
}

}  // namespace game
