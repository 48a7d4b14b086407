// How the unit kinds hand what happens to a unit to its AI controller: making the controller from the unit's AI id
// list, one event with its parameters, the delay list's polls, and the integer a bus event carries.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "combat/rules/ai_enum.h"

namespace wf {
class Value;
}

namespace game {

class AICtrl;
class CombatEntity;

namespace ai_bridge {

// A new controller for the unit; with a non-empty id list its rules are built and the delay list starts empty.
std::shared_ptr<AICtrl> MakeController(CombatEntity& unit, const std::string& aiIds);
void Request(const std::shared_ptr<AICtrl>& ai, AIEnum::EAIEventtype type, std::int32_t param1,
             std::int32_t param2 = 0);
// The per-frame poll: every run-out delay sends its event and leaves the list.
void RunDueDelays(CombatEntity& unit, const std::shared_ptr<AICtrl>& ai);
// The 0.2 s poll: every run-out delay sends its event; entries whose rule is used up leave the list.
void PollDelays(CombatEntity& unit, const std::shared_ptr<AICtrl>& ai);
// The event argument as an integer; none when the sender passed none.
std::optional<std::int32_t> EventInt(const wf::Value& arg);

}  // namespace ai_bridge
}  // namespace game
