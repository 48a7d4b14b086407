// Casts on the arena: a caster and foes that keep every hit they take, a skill controller stepped frame by frame
// after the world (so delayed calls run first, as in a fight), and the events a cast sends.
#pragma once

#include <string>
#include <vector>

#include "combat/rules/fight_ctrl.h"
#include "combat/rules/skill.h"
#include "core/event_bus.h"
#include "support/arena_fixture.h"

namespace game::testing {

class Victim : public CombatEntity {
 public:
  struct Hit {
    std::int32_t hp;
    wf::Ref<CombatEntity> src;
    EDamageType type;
    std::int32_t skillID;
    float at;
  };
  std::vector<Hit> taken;
  void BeAttacked(std::int32_t hp, wf::Ref<CombatEntity> src, EDamageType type, std::int32_t skillID) override {
    taken.push_back({hp, src, type, skillID, wf::Clock::Instance().time()});
  }
};

class CastTest : public ArenaTest {
 protected:
  Victim* caster = nullptr;
  Victim* foe = nullptr;
  std::shared_ptr<FightCtrl> ctrl;
  std::vector<std::string> events;  // "USING_SKILL 7 1" and the like, in order

  void SetUp() override {
    ArenaTest::SetUp();
    caster = Unit<Victim>("caster", UnitCamp::FRIEND, {0, 0, 0}, false);
    caster->set_unitType(UnitType::Monster);
    caster->atkSpeed = 1;
    foe = Unit<Victim>("foe", UnitCamp::HOSTIL, {0, 0, 2}, false);
    foe->set_unitType(UnitType::Monster);
    caster->set_atkTarget(foe);
    for (const char* name : {"USING_SKILL", "USING_SKILL_END", "SKILL_USING_SUCCESS", "EFFECT_DONE"})
      ZEventCenter::AddEventListener(name, Listener());
  }
  EventFunc<ZEvent> Listener() {
    return EventFunc<ZEvent>::FromCallable({reinterpret_cast<std::uintptr_t>(this), 1}, [this](ZEvent& e) {
      events.push_back(e.name + " " + e.arg.ToText() + " " + e.arg1.ToText());
    });
  }
  // The controller of the caster with these skills.
  void Skills(std::initializer_list<std::int32_t> ids) {
    ctrl = std::make_shared<FightCtrl>(caster);
    caster->fightCtrl = ctrl;
    for (auto id : ids) ctrl->AddSkill(id);
    for (auto& s : ctrl->skillList) s->mLastUseTime = -1000;  // ready
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      if (ctrl) ctrl->TickSkills();
    }
  }
  // Steps until the cast ends; the frames it took, or -1 when it runs past the limit.
  int RunOut(int limit = 600) {
    for (int i = 1; i <= limit; ++i) {
      Step();
      if (!ctrl->isUsingSkill()) return i;
    }
    return -1;
  }
  int Count(const std::string& prefix) const {
    int n = 0;
    for (auto& e : events) n += e.rfind(prefix, 0) == 0;
    return n;
  }
  static float Now() { return wf::Clock::Instance().time(); }
};

}  // namespace game::testing
