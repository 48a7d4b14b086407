// The AI event bridge of the monster and hero kinds: every hook reports one numbered event to the unit's rules.
// The two kinds differ only in the attack-time hook, which heroes do not have.
#include "combat/rules/ai_ctrl.h"
#include "combat/units/ai_bridge.h"
#include "combat/units/combat_link.h"
#include "combat/units/hero.h"
#include "combat/units/monster.h"
#include "platform/base/maths.h"

namespace game {

namespace {

using AIEnum::EAIEventtype;
namespace ab = ai_bridge;

// For events whose sender may leave the argument out: without one no event is sent at all, so the
// rules never take a missing number for 0. An argument that is present and converts to 0 is still
// reported.
void ReportOptional(const std::shared_ptr<AICtrl>& ai, EAIEventtype type, const wf::Value& arg) {
  if (auto value = ab::EventInt(arg)) ab::Request(ai, type, *value);
}

}  // namespace

// A frame of the shared hooks over the kind's own controller field.
#define WF_AI_HOOKS(Kind)                                                                                        \
  void Kind::set_hp(float v) {                                                                                   \
    CombatEntity::set_hp(v);                                                                                     \
    ab::Request(aiCtrl, EAIEventtype::HP, PerHP());                                                              \
  }                                                                                                              \
  void Kind::OnUseingSkill(std::int32_t skillID) { ab::Request(aiCtrl, EAIEventtype::USING_SKILL, skillID); }    \
  void Kind::OnLevelTime() {                                                                                     \
    ab::Request(aiCtrl, EAIEventtype::LEVELSTART_TIME, CombatLink::Current().LevelTimeUsed());                   \
  }                                                                                                              \
  void Kind::OnDelayTime() { ab::PollDelays(*this, aiCtrl); }                                                    \
  void Kind::AIMonsterDead(std::int32_t murderID) { ab::Request(aiCtrl, EAIEventtype::MONSTER_DEAD, murderID); } \
  void Kind::AIBeAttacked() { ab::Request(aiCtrl, EAIEventtype::BEATTACKED, id); }                               \
  void Kind::ATKDEBUFF() { ab::Request(aiCtrl, EAIEventtype::ATKDEBUFF, 0); }                                    \
  void Kind::AGAINATTACK() { ab::Request(aiCtrl, EAIEventtype::AGAINATTACK, id); }                               \
  void Kind::AIOtherDead(ZEvent& e) { ab::Request(aiCtrl, EAIEventtype::OTHER_DEAD, e.arg.ToInt()); }            \
  void Kind::Answer(ZEvent& e) { ab::Request(aiCtrl, EAIEventtype::ANSWER, e.arg.ToInt(), e.arg1.ToInt()); }     \
  void Kind::ClosePlot(ZEvent& e) { ReportOptional(aiCtrl, EAIEventtype::CLOSE_PLOT, e.arg); }                   \
  void Kind::MoceCameraEnd(ZEvent& e) { ReportOptional(aiCtrl, EAIEventtype::MOVE_CAMERA_END, e.arg); }

// Each use defines the whole set of hooks for one class, so a hook added to the macro has to be
// declared in both Monster and Hero. In set_hp the base call comes first, because PerHP must be
// read after the new value is stored. AIBeAttacked and AGAINATTACK report the unit's own id, while
// AIMonsterDead passes on the id it was given. AIOtherDead and Answer convert their arguments
// without a check for none, unlike ClosePlot and MoceCameraEnd. OnDelayTime sends nothing itself:
// PollDelays decides which entries are due.
WF_AI_HOOKS(Monster)
WF_AI_HOOKS(Hero)

#undef WF_AI_HOOKS

void Monster::OnAttckTime() { ab::Request(aiCtrl, EAIEventtype::MONSTERSTART_TIME, wf::SaturateToInt(starAttackTime)); }

}  // namespace game
