// The unit kind of a hero that fights against the player: an opponent's hero, its reserve, and the devil built
// from a hero row. It lives and dies as a monster but is built as a hero, through the opponent's bonus tables.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "combat/units/monster.h"

namespace game {

class CSHeroUnit;
class CSSkillData;
class herosCfg;
class JSCLevelMonsterConfig;

class HeroNpc : public Monster {
 public:
  bool IsTrigger = false;  // for the script layer
  std::shared_ptr<CSHeroUnit> tpl;

  using Monster::Create;
  void Create(std::shared_ptr<CSHeroUnit> hcfg, const JSCLevelMonsterConfig& lmcfg) override;
  // From a hero row; without a skill list the row's skills at level 1.
  void Create(herosCfg& mcfg, const JSCLevelMonsterConfig& lmcfg,
              const std::vector<std::shared_ptr<CSSkillData>>* skillList);
  void InitPos(wf::Vector3 pos, wf::Quaternion rot) {
    startPos = pos;
    startRotation = rot;
  }

  void Start() override { Monster::Start(); }
  void Init() override;
  void OnCheckTarget() override;
  void SearchAtkTarget() override {}  // targets come from the behaviours and the aggro table
  void CalcuFinalProp() override;
  void AssinPlusAtt() override;
  void Dead() override;
  float BuffInHp() const;
  void GadOtherProp();

 private:
  void RankCoefficients();
};

}  // namespace game
