// The drop pickups of the current fight, and the share of damage that turns into drops in the daily modes. The
// pickups themselves are the rules' own kind; what is here decides how many a hit earns, what each carries, where
// it lies, and keeps the pickup objects for reuse.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "platform/base/maths.h"
#include "platform/base/object.h"

namespace game {

class CombatEntity;
class EnemyDropData;
class EnemyDropItem;

class EnemyDropMgr {
 public:
  // What the damage taken so far earns: `count` pickups that carry `amount` each.
  struct DropShare {
    std::int32_t count = 0;
    float amount = 0;
  };

  static EnemyDropMgr& Instance();

  // One pickup at the unit (a monster's death drop, an AI drop action).
  void AddDrop(const EnemyDropData* data, CombatEntity* entity);
  // The pickups that the HP `hurt` just lost earns, scattered around the unit (daily modes only).
  void AddDrop(const EnemyDropData* data, CombatEntity* entity, float hurt);
  // The first free pickup of the pool, marked taken, or none.
  EnemyDropItem* GetDropItem();
  EnemyDropItem* CreatDropItem(std::int32_t dropId);
  void RemoveDrop(EnemyDropItem& item);
  void ResetDropItem(EnemyDropItem& drop);
  // Shows at once every pickup whose effect still waits for its delay.
  void ClearDrop();
  void Clear();

  // Adds the HP a unit lost to its tally and takes out what that earns; nothing outside the daily modes, for
  // other kinds than monsters and bosses, or for a missing row. `inScene` is the number of pickups lying about.
  DropShare HurtShare(const EnemyDropData& data, const CombatEntity& entity, float hurt, std::int32_t inScene);
  // The whole drops in `hurtSoFar` of a unit of that max HP, one per `perMyriad` of it, shown as at most
  // `maxShowNum` - `inScene` pickups (at least one); the drops taken leave `hurtSoFar`. A share of 0 earns none.
  static DropShare ShareOfDamage(float& hurtSoFar, float maxHp, std::int32_t perMyriad, std::int32_t maxShowNum,
                                 std::int32_t inScene, float value);

  // Every pickup made so far (the pool), and those now in the scene.
  std::vector<wf::Ref<EnemyDropItem>> enemyDropItemList;
  std::vector<wf::Ref<EnemyDropItem>> _dropList;
  // Damage not yet turned into drops, by unit (its instance id).
  std::map<std::int32_t, float> _hurtDic;

 private:
  EnemyDropItem* TakeDropItem(std::int32_t dropId);
  void Place(EnemyDropItem& item, wf::Vector3 at, std::int32_t dropId, float amount, CombatEntity& entity,
             wf::Vector3 target);
};

}  // namespace game
