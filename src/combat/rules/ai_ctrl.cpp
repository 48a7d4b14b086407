#include "combat/rules/ai_ctrl.h"

#include <string_view>

#include "combat/units/combat_entity.h"
#include "core/edebug.h"
#include "core/estring.h"
#include "data/combat_cfg.h"
#include "data/cs_datacfg_manager.h"
#include "platform/base/clock.h"
#include "platform/base/text.h"

namespace game {

namespace {

float Now() { return wf::Clock::Instance().time(); }

// A rule's list of ids: comma-separated, empty parts dropped. A part that is not a number is logged and left out,
// so a misspelt row costs that one id, not the unit. Absent when nothing is left.
std::optional<std::vector<std::int32_t>> ParseIds(const std::string& text, std::int32_t ruleId) {
  std::vector<std::int32_t> ids;
  std::string_view rest(text);
  while (!rest.empty()) {
    const auto comma = rest.find(',');
    const std::string_view part = rest.substr(0, comma);
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    if (part.empty()) continue;
    std::int32_t id = 0;
    if (wf::TryParseInt(part, id))
      ids.push_back(id);
    else
      EDebug::LogError(EString::EFormat("ai id{0}: not a number in its list: {1}", ruleId, std::string(part)));
  }
  if (ids.empty()) return std::nullopt;
  return ids;
}

}  // namespace

// ---- One rule. ----

AIObject::AIObject(std::int32_t ruleId) : id(ruleId) {
  mpJson = CSDatacfgManager::Instance().GetnpcAICfg(ruleId);
  if (!mpJson) {
    EDebug::LogError(EString::EFormat("ai模板表找不到ai id{0}", ruleId));
    return;
  }
  mLastUseTime = Now() - static_cast<float>(mpJson->cdstarttime);
  behaviorID = ParseIds(mpJson->behavior, ruleId);
  conditionID = ParseIds(mpJson->condition, ruleId);
}

bool AIObject::isInCD() const { return mpJson && mpJson->cdtime >= Now() - mLastUseTime; }

bool AIObject::isComplete() const { return mpJson && mpJson->count > 0 && curCount >= mpJson->count; }

void AIObject::OnUseing() {
  mLastUseTime = Now();
  ++curCount;
}

// ---- The controller. ----

AICtrl::AICtrl(CombatEntity* owner) : entity(owner) {}

void AICtrl::Init(const std::vector<std::string>& aiIDs) {
  auto& cfg = CSDatacfgManager::Instance();
  for (const auto& text : aiIDs) {
    std::int32_t ruleId = 0;
    if (!wf::TryParseInt(text, ruleId)) {
      EDebug::LogError(EString::EFormat("ai模板表找不到ai id{0}", text));
      continue;
    }
    auto rule = std::make_shared<AIObject>(ruleId);
    if (const auto& conditionIds = rule->conditionID)
      for (std::int32_t conditionId : *conditionIds) {
        npcAIConditionCfg* condition = cfg.GetnpcAIConditionCfg(conditionId);
        if (!condition) continue;
        aiObjDic[static_cast<EAIEventtype>(condition->eventtype)].push_back({rule, condition});
      }
    aiList.push_back(std::move(rule));
  }
}

std::shared_ptr<AIObject> AICtrl::FindRule(std::int32_t ruleId) const {
  for (const auto& rule : aiList)
    if (rule->id == ruleId) return rule;
  return nullptr;
}

void AICtrl::OnObservableRequest(EAIEventtype eType, std::int32_t tParam1, std::int32_t tParam2) {
  CombatEntity* unit = entity.Alive();
  if (!unit || unit->isDeath) return;
  auto found = aiObjDic.find(eType);
  if (found == aiObjDic.end()) return;
  // Behaviours run outside code (buffs, deaths, listeners) that may build or clear this index: walk a copy, and
  // keep each rule alive while it runs.
  const std::vector<AIEventInfo> entries = found->second;
  for (const AIEventInfo& entry : entries) {
    AIObject& rule = *entry.aiObj;
    if (rule.isInCD() || rule.isComplete()) continue;
    if (!entry.condition || !CheckCondition(*entry.condition, tParam1, tParam2)) continue;
    if (!OnObserverHandle(rule, eType, tParam1, tParam2)) continue;
    rule.OnUseing();  // first: a behaviour may raise the same event again, which must find the rule cooling
    ProcessAIAction(rule, tParam1, tParam2);
  }
}

bool AICtrl::OnObserverHandle(AIObject& aiObj, EAIEventtype eType, std::int32_t tParam1, std::int32_t tParam2) {
  (void)eType;
  if (!aiObj.conditionID || aiObj.conditionID->size() <= 1) return true;
  auto& cfg = CSDatacfgManager::Instance();
  for (std::int32_t conditionId : *aiObj.conditionID) {
    npcAIConditionCfg* condition = cfg.GetnpcAIConditionCfg(conditionId);
    if (!condition || !CheckCondition(*condition, tParam1, tParam2)) return false;
  }
  return true;
}

}  // namespace game
