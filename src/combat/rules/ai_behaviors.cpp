// The behaviours a firing rule runs, one small function per kind. Each says whether it took effect; a behaviour
// that kills the unit does not stop the ones after it.
#include <array>
#include <string>
#include <vector>

#include "combat/rules/ai_ctrl.h"
#include "combat/rules/buff_ctrl.h"
#include "combat/rules/fight_ctrl.h"
#include "combat/rules/hatred_ctrl.h"
#include "combat/units/bvr_requests.h"
#include "combat/units/combat_entity.h"
#include "combat/units/combat_link.h"
#include "core/event_bus.h"
#include "core/util.h"
#include "data/combat_cfg.h"
#include "data/cs_datacfg_manager.h"
#include "data/hero_unit.h"
#include "platform/base/clock.h"

namespace game {

namespace {

using AIEnum::EAIBehavior;

constexpr std::int32_t kFloatFightFuwen = 22;  // the rune-text panel kind
constexpr float kFloatTextOffset = 240;
constexpr const char* kAdventureEvent = "EV_WILDERNESS_ADVENTURE";
constexpr const char* kOpenPlotEvent = "OPEN_PlotMgr";

// Holds references only, so it is good for a single call; ProcessAIAction builds a new one for
// each behaviour id, after checking that the unit's object still exists.
struct BehaviorCall {
  AICtrl& ctrl;
  CombatEntity& unit;
  AIObject& rule;
  const npcAIBehaviorCfg& row;
};

using Behavior = bool (*)(const BehaviorCall&);

// Hands the skill to the fight controller as the next one; the behaviour counts as having taken
// effect only if the controller answers EFIGHT_OK.
bool UseSkill(const BehaviorCall& c) {
  auto fight = c.unit.fightCtrl;
  return fight && fight->SetNextSkillIDByAI(c.row.param1) == EFightRst::EFIGHT_OK;
}

// In the row, param1 is the kind of pick, param2 the id or sex it looks for, and param3 a camp
// that replaces the unit's own, with 0 for no replacement.
bool ChangeTarget(const BehaviorCall& c) { return c.ctrl.ChangeAtkTarget(c.row.param1, c.row.param2, c.row.param3); }

bool AddBuff(const BehaviorCall& c) {
  auto buffs = c.unit.buffCtrl;
  if (!buffs) return false;
  buffs->AddBuff(c.row.param1);
  return true;
}

bool Dodge(const BehaviorCall& c) {
  RequestBehavior(&c.unit, EBehaviorID::Dodge,
                  {wf::Value(static_cast<float>(c.row.param1)), wf::Value(static_cast<std::int32_t>(c.row.param2))});
  return true;
}

bool Suicide(const BehaviorCall& c) {
  c.unit.Suicide();
  return true;
}

bool OpenAnswer(const BehaviorCall& c) {
  // The lock comes before the event, so that a listener already finds NPC behaviour locked when it
  // handles the adventure.
  CombatLink::Current().LockNpcBehaviour();
  ZEventCenter::DispatchEvent(ZEvent(kAdventureEvent, wf::Value(c.row.param1), wf::Value(c.row.id)));
  return true;
}

bool FloatText(const BehaviorCall& c) {
  std::vector<std::string> texts{Util::FormatUIString(c.row.param1)};
  // A param2 of 0 means there is no second line, so the panel gets one text or two.
  if (c.row.param2 != 0) texts.push_back(Util::FormatUIString(c.row.param2));
  CombatLink::Current().FloatPanel(kFloatFightFuwen, kFloatTextOffset, texts);
  return true;
}

bool OpenPlot(const BehaviorCall& c) {
  ZEventCenter::DispatchEvent(ZEvent(kOpenPlotEvent, wf::Value(c.row.param1)));
  return true;
}

// A glide to a monster-side unit stays where it arrives; the glide back to the captain follows him again.
bool MoveCamera(const BehaviorCall& c) {
  auto& link = CombatLink::Current();
  // A non-zero param1 is passed on as the target's id without a lookup, so this branch reports an
  // effect in every case; only the captain's branch can report none.
  if (c.row.param1 != 0) {
    link.MoveCamera(false, c.row.param1, false, 0, c.row.id);
    return true;
  }
  CombatEntity* captain = link.captain().Alive();
  if (!captain) return false;  // no captain to glide to
  link.MoveCamera(true, captain->id, true, 0, c.row.id);
  return true;
}

// Spawns the first drop whose dropId equals param1, skipping null entries, and returns at once, so
// the loop never goes on over a list that spawning may have touched.
bool EnemyDrop(const BehaviorCall& c) {
  for (const auto& drop : c.unit.dropRwards) {
    if (!drop || drop->dropId() != c.row.param1) continue;
    CombatLink::Current().SpawnDrop(*drop, c.unit, false);
    return true;
  }
  return false;
}

// Puts the rule named by param1 on the unit's delay list; when param2 seconds have passed the unit reports a
// delay event carrying this rule's id.
bool Delay(const BehaviorCall& c) {
  auto target = c.ctrl.FindRule(c.row.param1);
  if (!target) return false;
  // The delay fields sit on the target, one set per rule, so a later delay on the same target
  // replaces them. If rule 7 runs this with param1 = 9 and param2 = 3, rule 9 gets delayID 7 and a
  // delayTime of 3 seconds.
  target->delayID = c.rule.id;
  target->delayStartTime = wf::Clock::Instance().time();
  target->delayTime = static_cast<float>(c.row.param2);
  // The move empties `target`, so its fields must be filled in before this line.
  c.unit.AIDelayList.push_back(std::move(target));
  return true;
}

bool ClearHatred(const BehaviorCall& c) {
  auto hatred = c.unit.hatredCtrl;
  if (!hatred) return false;
  hatred->Clear();
  return true;
}

// CLEAR_HATRED is the highest kind, 12, which gives 13 slots so that a kind can index the table
// directly. A higher kind added later must be named here, or its entry falls outside the array and
// the table no longer compiles.
constexpr std::size_t kBehaviorKinds = static_cast<std::size_t>(EAIBehavior::CLEAR_HATRED) + 1;

constexpr std::array<Behavior, kBehaviorKinds> MakeBehaviorTable() {
  // The braces set every slot to null; slot 0 has no behaviour and stays that way, which is why
  // the runner tests the pointer before calling it.
  std::array<Behavior, kBehaviorKinds> table{};
  table[static_cast<std::size_t>(EAIBehavior::USING_SKILL)] = &UseSkill;
  table[static_cast<std::size_t>(EAIBehavior::CHANGE_ATK_TARGET)] = &ChangeTarget;
  table[static_cast<std::size_t>(EAIBehavior::ADD_BUFF)] = &AddBuff;
  table[static_cast<std::size_t>(EAIBehavior::DODGE)] = &Dodge;
  table[static_cast<std::size_t>(EAIBehavior::SUICIDE)] = &Suicide;
  table[static_cast<std::size_t>(EAIBehavior::OPENANSWER)] = &OpenAnswer;
  table[static_cast<std::size_t>(EAIBehavior::FLOATTEXT)] = &FloatText;
  table[static_cast<std::size_t>(EAIBehavior::PLOT)] = &OpenPlot;
  table[static_cast<std::size_t>(EAIBehavior::MOVECAMERA)] = &MoveCamera;
  table[static_cast<std::size_t>(EAIBehavior::ENEMYDROP)] = &EnemyDrop;
  table[static_cast<std::size_t>(EAIBehavior::DELAY)] = &Delay;
  table[static_cast<std::size_t>(EAIBehavior::CLEAR_HATRED)] = &ClearHatred;
  return table;
}

constexpr auto kBehaviors = MakeBehaviorTable();

}  // namespace

// Runs the rule's behaviours in list order and skips an id without a row or with an unknown kind,
// so one bad id does not stop the rest. The caller must keep `aiObj` alive throughout.
bool AICtrl::ProcessAIAction(AIObject& aiObj, std::int32_t tParam1, std::int32_t tParam2) {
  (void)tParam1, (void)tParam2;
  if (!aiObj.behaviorID) return false;
  auto& cfg = CSDatacfgManager::Instance();
  bool tookEffect = false;
  // A copy, so that the loop stays valid even if code reached from a behaviour changes the rule's
  // list.
  const std::vector<std::int32_t> ids = *aiObj.behaviorID;
  for (std::int32_t behaviorId : ids) {
    CombatEntity* unit = entity.Alive();
    if (!unit) break;  // the unit's object is gone; a dead one still runs its remaining behaviours
    npcAIBehaviorCfg* row = cfg.GetnpcAIBehaviorCfg(behaviorId);
    if (!row || row->type < 0 || static_cast<std::size_t>(row->type) >= kBehaviors.size()) continue;
    Behavior run = kBehaviors[static_cast<std::size_t>(row->type)];
    if (!run) continue;
    const bool done = run({*this, *unit, aiObj, *row});
    // Clearing hatred does not count as an effect: a rule that does only that returns false, while
    // one that also adds a buff returns true.
    if (done && row->type != static_cast<std::int32_t>(EAIBehavior::CLEAR_HATRED)) tookEffect = true;
  }
  return tookEffect;
}

}  // namespace game
