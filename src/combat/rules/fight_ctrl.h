// A unit's skill controller: its skills, the automatic choice and the cast.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/object.h"

namespace game {

class CombatEntity;
class Skill;

class FightCtrl {
 public:
  explicit FightCtrl(CombatEntity* owner);
  ~FightCtrl();

  wf::Ref<CombatEntity> entity;
  std::int32_t curUseSkillIndex = -1;
  bool isUsingCD = false;  // the last use attempt met a cooling skill

  void Init(const std::vector<std::string>& skillIDs);
  std::vector<std::shared_ptr<Skill>> skillList;  // a skill's index is its position when added

  const std::shared_ptr<Skill>& activeSkill() const { return activeSkill_; }
  void set_activeSkill(std::shared_ptr<Skill> s) { activeSkill_ = std::move(s); }
  bool isUsingSkill() const { return curUseSkillIndex != -1; }
  bool isUsingNormalSkill() const;
  const std::shared_ptr<Skill>& deathSkill() const { return deathSkill_; }
  void DeathUsingSkill();
  void BreakSkill(bool isBreakBuff);

  void AwakAddSkillBuff();
  // The cast's per-frame step.
  void TickSkills();
  void Clear();
  void SetDelayPauseState(bool isPause);

  // ---- Declared for the buff rules; the skill controller defines them. ----
  // The units the current resolution hits.
  std::vector<wf::Ref<CombatEntity>> hitList;
  // Shortens the cooldown of the skills with that template id by `value` ten-thousandths of a second.
  void ReduceCDBySkillID(std::int32_t skillId, std::int32_t value);
  // Queues that skill as the next one cast; `isClearCD` makes it ready at once.
  void SetNextSkillID(std::int32_t skillId, bool isClearCD);

 private:
  std::shared_ptr<Skill> activeSkill_;
  std::shared_ptr<Skill> deathSkill_;
};

}  // namespace game
