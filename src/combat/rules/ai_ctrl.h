// A unit's config-driven reactions. A rule (npcAI row) names the conditions that trigger it and the behaviours it
// runs; the unit kinds report what happens to the unit as numbered events, and the controller fires the rules
// listening to that event whose cooldown, use count and conditions allow it. Sources by concern:
//   ai_ctrl.cpp         rules, the event index and the event entry
//   ai_conditions.cpp   the condition tests and the relations
//   ai_behaviors.cpp    the behaviours
//   ai_retarget.cpp     the retarget choices
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "combat/rules/ai_enum.h"
#include "platform/base/object.h"

namespace game {

class CombatEntity;
class npcAICfg;
class npcAIConditionCfg;
class npcAIBehaviorCfg;

using AIEnum::EAIEventtype;

// One rule of one unit: its row, its parsed lists, its use record and the delay another rule set on it.
class AIObject : public wf::Object {
 public:
  explicit AIObject(std::int32_t id);

  npcAICfg* mpJson = nullptr;  // none when the id has no row
  std::int32_t id = 0;
  std::optional<std::vector<std::int32_t>> behaviorID;   // absent when the row's list is empty
  std::optional<std::vector<std::int32_t>> conditionID;  // absent when the row's list is empty
  float delayStartTime = 0;
  float delayTime = 0;
  std::int32_t delayID = 0;
  float mLastUseTime = 0;
  std::int32_t curCount = 0;

  // Exactly `cdtime` seconds after the last use the rule is still cooling. A rule without a row never cools.
  bool isInCD() const;
  bool isComplete() const;
  void OnUseing();
};

// One entry of the event index: a rule and the condition through which it listens to the event.
struct AIEventInfo {
  std::shared_ptr<AIObject> aiObj;
  npcAIConditionCfg* condition = nullptr;
};

class AICtrl : public wf::Object {
 public:
  explicit AICtrl(CombatEntity* entity);

  wf::Ref<CombatEntity> entity;
  std::vector<std::shared_ptr<AIObject>> aiList;  // in AI id order
  std::map<EAIEventtype, std::vector<AIEventInfo>> aiObjDic;

  void Init(const std::vector<std::string>& aiIDs);
  // The single entry of every AI event a unit kind reports.
  void OnObservableRequest(EAIEventtype eType, std::int32_t tParam1, std::int32_t tParam2);

  bool CheckCondition(const npcAIConditionCfg& condition, std::int32_t tParam1, std::int32_t tParam2);
  bool OnObserverHandle(AIObject& aiObj, EAIEventtype eType, std::int32_t tParam1, std::int32_t tParam2);
  bool ProcessAIAction(AIObject& aiObj, std::int32_t tParam1, std::int32_t tParam2);
  bool ChangeAtkTarget(std::int32_t tParam1, std::int32_t tParam2, std::int32_t tParam3);
  bool CheckRelation(std::int32_t nRelation, std::int32_t nParam1, std::int32_t nParam2, std::int32_t nParam3);

  // The first rule with that id, or none.
  std::shared_ptr<AIObject> FindRule(std::int32_t id) const;
};

}  // namespace game
