/*
 * Carries unit events to the AI controller and works through the unit's delay list. Both polls
 * walk that list by index and send run-out entries through Request, whose handling may change the
 * list or kill the unit, so they keep their own pointer to the entry and return if the event left
 * the unit dead. They differ in what leaves: RunDueDelays drops an entry after its event,
 * PollDelays once its rule is complete.
 */
#include "combat/units/ai_bridge.h"

#include <algorithm>
#include <vector>

#include "combat/rules/ai_ctrl.h"
#include "combat/units/combat_entity.h"
#include "core/util.h"
#include "platform/base/clock.h"
#include "platform/base/value.h"

namespace game::ai_bridge {

namespace {

constexpr const char* kListSeparator = ",";

// The comparison is strict: a delay of 2 started at 10 has not run out at exactly 12.
bool RunOut(const AIObject& rule) { return rule.delayTime < wf::Clock::Instance().time() - rule.delayStartTime; }

// The list may have changed under the event (a rule put itself back, or the unit died and emptied it): drop the
// entry where it was, or else its first copy.
void Drop(std::vector<std::shared_ptr<AIObject>>& list, std::size_t at, const std::shared_ptr<AIObject>& entry) {
  if (at < list.size() && list[at] == entry) {
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
    return;
  }
  auto found = std::find(list.begin(), list.end(), entry);
  if (found != list.end()) list.erase(found);
}

}  // namespace

std::shared_ptr<AICtrl> MakeController(CombatEntity& unit, const std::string& aiIds) {
  auto ai = std::make_shared<AICtrl>(&unit);
  if (aiIds.empty()) return ai;
  if (auto ids = Util::SplitStr(aiIds, std::string_view(kListSeparator))) ai->Init(*ids);
  unit.AIDelayList.clear();
  return ai;
}

void Request(const std::shared_ptr<AICtrl>& ai, AIEnum::EAIEventtype type, std::int32_t param1, std::int32_t param2) {
  // The copy keeps the controller alive through the call even if the event resets the field that
  // ai refers to.
  if (auto keep = ai) keep->OnObservableRequest(type, param1, param2);
}

void RunDueDelays(CombatEntity& unit, const std::shared_ptr<AICtrl>& ai) {
  auto& list = unit.AIDelayList;
  for (std::size_t i = 0; i < list.size();) {
    std::shared_ptr<AIObject> entry = list[i];
    if (!entry || !RunOut(*entry)) {
      ++i;
      continue;
    }
    Request(ai, AIEnum::EAIEventtype::DELAY, entry->delayID);
    if (unit.isDeath) return;  // its death emptied the list
    Drop(list, i, entry);
  }
}

void PollDelays(CombatEntity& unit, const std::shared_ptr<AICtrl>& ai) {
  auto& list = unit.AIDelayList;
  for (std::size_t i = 0; i < list.size();) {
    std::shared_ptr<AIObject> entry = list[i];
    if (entry && RunOut(*entry)) {
      Request(ai, AIEnum::EAIEventtype::DELAY, entry->delayID);
      if (unit.isDeath) return;
    }
    // Tested after the event, so a rule used up by it leaves in the same pass. The index stays put
    // because the next entry moves into this place.
    if (entry && entry->isComplete()) {
      Drop(list, i, entry);
      continue;
    }
    ++i;
  }
}

std::optional<std::int32_t> EventInt(const wf::Value& arg) {
  if (arg.IsNone()) return std::nullopt;
  return arg.ToInt();
}

}  // namespace game::ai_bridge
