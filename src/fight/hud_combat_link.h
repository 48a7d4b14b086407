// The HUD's half of what units ask of the running fight: HP bars, floating numbers, cast bars, the focus marker,
// floating panels, the skill damage counter and the 3D touch locks. The fight's own link derives from it and says
// which damage counter is current.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "combat/units/combat_link.h"

namespace game {

class SkillHurtShow;

class HudCombatLink : public CombatLink {
 public:
  wf::Ref<Blood> AddBlood(CombatEntity& unit) override;
  void RemoveBlood(const wf::Ref<Blood>& bar) override;
  void ShowBlood(const wf::Ref<Blood>& bar, bool show) override;
  void SetHp(const wf::Ref<Blood>& bar, float ratio) override;
  void SetBloodHide(const wf::Ref<Blood>& bar, bool hide) override;
  void AddHeadUpBlood(bool isHero, const std::string& text, std::int32_t labelType, wf::Vector3 position,
                      std::int32_t unitId, bool isbuff, std::int32_t index) override;
  std::shared_ptr<CastBarView> AddProgressBar(CombatEntity& unit, bool breakskill) override;
  void ShowFocus(CombatEntity& unit, bool show) override;
  void FloatText(std::int32_t kind, float offset, const std::vector<std::string>& args, CombatEntity& unit) override;
  void AddSkillHurt(CombatEntity& unit, CombatEntity& target, float amount) override;
  void AddSkillHurt(CombatEntity& unit, CombatEntity& target, float amount, std::int32_t skillId) override;
  void SkillHurtPlay(CombatEntity& unit, std::int32_t funType, std::int32_t skillId, bool isLast) override;
  void ClearSkillShow(std::int32_t unitId, std::int32_t skillId) override;
  void Lock3DTouchEvent(const std::string& key) override;
  void UnLock3DTouchEvent(const std::string& key) override;

 protected:
  // The fight's damage counter, or none outside a fight.
  virtual SkillHurtShow* skillHurtShow() { return nullptr; }
};

}  // namespace game
