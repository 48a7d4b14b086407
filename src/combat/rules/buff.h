// One active buff on one unit, and one state record of the buffs that need more than a mask bit. Both come from
// shared pools, so a unit that gains and loses buffs makes no new objects once the pools are warm.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "combat/rules/buff_enum.h"
#include "core/object_pool.h"
#include "platform/base/object.h"

namespace game {

class CombatEntity;
class buffCfg;

// A unit that gave a buff, while its memory lasts (dead or gone units included); null for none.
const CombatEntity* ReadableSource(const wf::Ref<CombatEntity>& src);

class Buff : public IObject {
 public:
  float endTime = 0;
  std::int32_t id = 0;
  bool handleEff = true;
  bool isFrist = true;
  // One bit per slot whose one-time action has run, set before it runs: a rebuild nested inside that action must
  // not run it again.
  std::uint8_t firstActed = 0;
  buffCfg* buffDB = nullptr;
  // Views into the row's texts: rows live for the run, and views keep the pool free of allocations.
  std::vector<std::string_view> effectNumText;
  std::vector<std::int32_t> effectNumPath;
  bool isAwaken = false;
  std::int32_t awakenLv = 0;
  float awakenEndtime = 0;
  std::int32_t awakenAddValue01 = 0;
  std::int32_t awakenAddValue02 = 0;
  std::int32_t awakenAddValue03 = 0;
  std::int32_t awakenAddValue04 = 0;
  wf::Ref<CombatEntity> src;

  void Setup(buffCfg* row, std::int32_t receiverAwakenLv, float timeBonus, float timeBonusPer);
  bool HasFun(BuffEnum::EBuffFunType funType) const;
  // The source's attack power and healing bonus; 0 without a source.
  float srcAtkPower() const;
  float srcCureP() const;
  // Slot i (0..3): its function, its parameter and the awakening amount for it.
  std::int32_t Fun(int slot) const;
  std::int32_t Para(int slot) const;
  std::int32_t AwakenAdd(int slot) const;

  void Reset() override;
  void Cleanup() override;
};

class BuffState : public IObject {
 public:
  std::int32_t buffID = 0;
  EBuffState buffState = EBuffState::NONE;
  std::int32_t para1 = 0;
  std::int32_t para2 = 0;
  std::int32_t para3 = 0;
  std::int32_t para4 = 0;
  std::int32_t srcID = 0;
  std::int32_t count = 0;
  float timer = 0;

  void Setup(std::int32_t _buffID, EBuffState _buffState, std::int32_t _para1, std::int32_t _para2, std::int32_t _para3,
             std::int32_t _para4, std::int32_t _srcID);
  // An unpooled copy.
  std::shared_ptr<BuffState> Clone() const;
  void Reset() override { *this = BuffState(); }
  void Cleanup() override { *this = BuffState(); }
};

}  // namespace game
