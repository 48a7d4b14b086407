// The drop pickups of the current fight, and the share of damage that turns into drops in the daily modes. The
// pickups themselves are the rules' own kind; what is here decides how many a hit earns and what each carries.
#pragma once

#include <cstdint>
#include <map>

namespace game {

class CombatEntity;
class EnemyDropData;

class EnemyDropMgr {
 public:
  // What the damage taken so far earns: `count` pickups that carry `amount` each.
  struct DropShare {
    std::int32_t count = 0;
    float amount = 0;
  };

  static EnemyDropMgr& Instance();
  void Clear();
  void ClearDrop();

  // Adds the HP a unit lost to its tally and takes out what that earns; nothing outside the daily modes, for
  // other kinds than monsters and bosses, or for a missing row. `inScene` is the number of pickups lying about.
  DropShare HurtShare(const EnemyDropData& data, const CombatEntity& entity, float hurt, std::int32_t inScene);
  // The whole drops in `hurtSoFar` of a unit of that max HP, one per `perMyriad` of it, shown as at most
  // `maxShowNum` - `inScene` pickups (at least one); the drops taken leave `hurtSoFar`. A share of 0 earns none.
  static DropShare ShareOfDamage(float& hurtSoFar, float maxHp, std::int32_t perMyriad, std::int32_t maxShowNum,
                                 std::int32_t inScene, float value);

  // Damage not yet turned into drops, by unit (its instance id).
  std::map<std::int32_t, float> _hurtDic;
};

}  // namespace game
