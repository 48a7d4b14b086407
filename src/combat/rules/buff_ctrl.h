// A unit's buff controller: its active buffs, the state mask rebuilt from them and the aggregates.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "combat/rules/buff_enum.h"
#include "combat/rules/fight_enum.h"
#include "platform/base/object.h"

namespace game {

class CombatEntity;
class Buff;
class Skill;

class BuffCtrl {
 public:
  explicit BuffCtrl(CombatEntity* owner);
  ~BuffCtrl();

  wf::Ref<CombatEntity> entity;
  EBuffState realBuffState = EBuffState::NONE;  // rebuilt after every change of the list
  EBuffState lastBuffState = EBuffState::NONE;  // at the last sync

  // Every bit of `state` is set in the current mask.
  bool HasBuffState(EBuffState state) const;
  bool IsHaveBuff(std::int32_t buffId) const;
  // The per-frame step while the unit lives.
  void TickBuffs();
  // Adds buff `id` given by `src`; without a source the unit itself gives it.
  void AddBuff(std::int32_t id, CombatEntity* src);
  void AddBuff(std::int32_t id) { AddBuff(id, nullptr); }

  void RemoveBuffByID(std::int32_t id);
  // Whether the god-down or petrify state ends within the unit's tween time.
  bool GetGodDownLastTime() const;
  bool GetPetrifiedLastTime() const;
  // The active buff that gives the near-death protection whose added buff is `ndpAddBuff`; 0 when none.
  std::int32_t GetNDPBuffID(std::int32_t ndpAddBuff) const;
  void RemoveNDPBuff(std::int32_t buffId);
  void CheckPlagueDust(CombatEntity* target);
  void buffClear();

  std::vector<std::shared_ptr<Buff>> buffList;  // in the order they joined

  // ---- Asked by the skill controller (declared here for the buff rules to define). ----
  // Rolls the skill's buff entries of one moment onto their receivers; isMutex lets at most one entry fire.
  void AddSkillBuff(const std::shared_ptr<Skill>& skill, FightEnum::ESkillBuffEvent buffEvent, bool isMutex);
  // The fierce-wind release when the unit starts a skill.
  void CheckFierceWind(const std::shared_ptr<Skill>& skill);
};

}  // namespace game
