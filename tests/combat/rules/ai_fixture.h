// AI rules on the arena: rule, condition and behaviour rows in a few lines, monsters that carry the rules, and the
// heroes they may turn on.
#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "buff_fixture.h"
#include "combat/rules/ai_ctrl.h"
#include "combat/rules/fight_ctrl.h"
#include "combat/rules/hatred_ctrl.h"
#include "combat/units/ai_bridge.h"
#include "combat/units/behavior_ctrls.h"
#include "combat/units/hero.h"
#include "combat/units/monster.h"

namespace game::testing {

struct AiRule {
  int id;
  std::string conditions, behaviours;
  float cd = -1;  // below 0: never cooling
  int count = 0;
  int cdStart = 0;
};
struct AiCondition {
  int id, eventType, type, p1 = 0, p2 = 0, p3 = 0;
};
struct AiBehaviour {
  int id, type, p1 = 0, p2 = 0, p3 = 0;
};

class AiTest : public ArenaTest {
 protected:
  static constexpr int kNpcId = 7;
  Monster* npc = nullptr;

  void SetUp() override {
    ArenaTest::SetUp();
    link->started = true;
  }

  void Load(const std::vector<AiRule>& rules, const std::vector<AiCondition>& conditions,
            const std::vector<AiBehaviour>& behaviours, std::vector<TableSource> more = {}) {
    auto n = [](auto v) { return std::to_string(v); };
    TableSource r{"npcAI", {"id", "cdtime", "count", "condition", "behavior", "cdstarttime"}, {}};
    for (auto& x : rules) r.rows.push_back({n(x.id), n(x.cd), n(x.count), x.conditions, x.behaviours, n(x.cdStart)});
    TableSource c{"npcAICondition", {"id", "target", "eventtype", "type", "param1", "param2", "param3"}, {}};
    for (auto& x : conditions) c.rows.push_back({n(x.id), "0", n(x.eventType), n(x.type), n(x.p1), n(x.p2), n(x.p3)});
    TableSource b{"npcAIBehavior", {"id", "type", "param1", "param2", "param3"}, {}};
    for (auto& x : behaviours) b.rows.push_back({n(x.id), n(x.type), n(x.p1), n(x.p2), n(x.p3)});
    more.push_back(r);
    more.push_back(c);
    more.push_back(b);
    Rows(more);
  }

  // A monster-kind unit of that camp and config id with these rules.
  template <class T = Monster>
  T* Npc(const std::string& name, UnitCamp camp, wf::Vector3 at, const std::string& aiIds, int id = kNpcId) {
    auto* u = Unit<T>(name, camp, at);
    u->id = id;
    u->set_unitType(camp == UnitCamp::FRIEND ? UnitType::Hero : UnitType::Monster);
    u->baseHp = 1000;
    u->set_bvrCtrl(std::make_shared<NpcBehaviorCtrl>(u));
    u->Init();
    u->aiCtrl = ai_bridge::MakeController(*u, aiIds);
    return u;
  }
  CombatEntity* Hero(const std::string& name, wf::Vector3 at) {
    auto* u = Unit(name, UnitCamp::FRIEND, at);
    u->set_unitType(UnitType::Hero);
    u->Init();
    return u;
  }
  // Rules fired so far, as seen through their floating texts.
  std::size_t Floats() const { return link->floatTexts.size(); }
};

}  // namespace game::testing
