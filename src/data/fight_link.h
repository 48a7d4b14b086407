// What the player models ask of the fight that is running: its mode, whether a replay plays, whether the
// checkpoint allows the bonuses, and the replayed line-ups. The fight flow installs its own; until then the mode is
// 0 (an ordinary mode), no replay plays, and the bonuses follow the entered checkpoint's row.
#pragma once

#include <memory>

#include "data/game_enums.h"
#include "data/hero_unit.h"

namespace game {

class FightLink {
 public:
  virtual ~FightLink() = default;
  virtual FunctionType functionType() const { return FunctionType::CBT_none; }
  virtual bool IsPlayREC() const { return false; }
  virtual bool IsLeaderPlusAtt() const;
  virtual bool IsReinPlusAtt() const;
  virtual HeroUnitList GetMineCSHeroUnits() const { return {}; }
  virtual HeroUnitList GetEnemyCSHeroUnits() const { return {}; }

  static const FightLink& Current();
  static void Install(std::unique_ptr<FightLink> link);
};

}  // namespace game
