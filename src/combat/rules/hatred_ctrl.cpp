// The aggro table's choices: the most and least hated targets, the periodic re-choice and the clean-up.
#include "combat/rules/hatred_ctrl.h"

#include <algorithm>

#include "combat/rules/skill.h"
#include "combat/units/combat_entity.h"
#include "combat/units/combat_link.h"
#include "data/game_data_mgr.h"
#include "data/player_data.h"
#include "platform/base/clock.h"

namespace game {

namespace {

// Dead or unselectable entries stay in the table but are never chosen.
CombatEntity* Choosable(const HatredCtrl::stValue& entry) {
  // Alive comes first, as the flags can be read only on a unit that still exists.
  auto* u = entry.target.Alive();
  return u && !u->isDeath && !u->isNotSelected ? u : nullptr;
}

}  // namespace

bool HatredCtrl::stValue::Is(const CombatEntity* unit) const {
  // Compares life records without asking whether the unit is alive, so the entry of a dead unit
  // can still be found and removed.
  return unit && !target.IsEmpty() && target.Life() == unit->life();
}

// Starting the timer at construction puts the first periodic re-choice one full cycle later.
HatredCtrl::HatredCtrl(CombatEntity* owner) : _entity(owner), _curTime(wf::Clock::Instance().time()) {}
HatredCtrl::~HatredCtrl() = default;

void HatredCtrl::AddHatredAllEnemy(float hatred) {
  auto* owner = _entity.Alive();
  if (!owner) return;
  // The owner is entered in its enemies' tables; its own table is untouched.
  for (auto& ref : CombatLink::Current().GetAllEnemy(*owner))
    if (auto* enemy = ref.Alive(); enemy && enemy->hatredCtrl) enemy->hatredCtrl->AddHatred(owner, hatred);
}

void HatredCtrl::ReduceHatred(CombatEntity* unit, float hatred) {
  for (auto& entry : hatredDic)
    if (entry.Is(unit)) {
      // The entry stays at 0 when used up: 10 less 25 gives 0. GetMaxHatredEntity then passes it
      // over, while GetMinHatredEntity may still pick it.
      entry.hatred = std::max(entry.hatred - hatred, 0.0f);
      return;
    }
}

float HatredCtrl::GetMaxHatredValue() const {
  float top = 0;
  for (auto& entry : hatredDic)
    if (Choosable(entry) && entry.hatred > top) top = entry.hatred;
  return top;
}

wf::Ref<CombatEntity> HatredCtrl::GetMaxHatredEntity() const {
  auto* owner = _entity.Alive();
  const float top = GetMaxHatredValue();
  if (!owner || top <= 0) return {};
  CombatEntity* best = nullptr;
  float bestDistance = 0;
  for (auto& entry : hatredDic) {
    auto* u = Choosable(entry);
    // Exact float comparison works because top was copied unchanged from one of these entries.
    // Ties go to the nearest unit.
    if (!u || entry.hatred != top) continue;
    const float d = wf::Distance(u->position(), owner->position());
    if (!best || d < bestDistance) best = u, bestDistance = d;
  }
  return wf::Ref<CombatEntity>(best);
}

wf::Ref<CombatEntity> HatredCtrl::GetMinHatredEntity(Skill& skill) const {
  auto* owner = _entity.Alive();
  if (!owner) return {};
  CombatEntity* best = nullptr;
  float lowest = 0, bestDistance = 0;
  for (auto& entry : hatredDic) {
    auto* u = Choosable(entry);
    // Only units within the skill's reach compete, with both half widths passed to the distance
    // check.
    if (!u || !skill.CheckUseDistance(owner->position(), u->position(), owner->halfwidth() + u->halfwidth())) continue;
    const float d = wf::Distance(u->position(), owner->position());
    // The test for an empty best lets the first candidate in, whatever the starting 0 of lowest.
    // Of two entries with hatred 5 at distances 8 and 3, the one at 3 wins.
    if (!best || entry.hatred < lowest || (entry.hatred == lowest && d < bestDistance))
      best = u, lowest = entry.hatred, bestDistance = d;
  }
  return wf::Ref<CombatEntity>(best);
}

void HatredCtrl::ChangeAttackTarge() {
  auto* owner = _entity.Alive();
  if (!owner) return;
  // With nobody to choose, the present attack target is kept.
  if (auto chosen = GetMaxHatredEntity()) owner->set_atkTarget(chosen);
}

void HatredCtrl::UpdateAttackTarge() {
  const float now = wf::Clock::Instance().time();
  if (now - _curTime < UPDATE_ATTACK_TARGE_CYCAL) return;
  // Stamped whether or not a target is found, so a failed choice also waits a full cycle.
  _curTime = now;
  ChangeAttackTarge();
}

void HatredCtrl::ClearTarge() { hatredDic.clear(); }

void HatredCtrl::RemoveHatredEnity(CombatEntity* unit) {
  auto it = std::find_if(hatredDic.begin(), hatredDic.end(), [unit](const stValue& e) { return e.Is(unit); });
  if (it != hatredDic.end()) hatredDic.erase(it);
}

void HatredCtrl::RemoveHatredAllEnemy() {
  // Uses Raw where the other methods use Alive, so the freed test must pass before owner is
  // dereferenced.
  auto* owner = _entity.Raw();
  if (!owner || _entity.IsEmpty() || _entity.Life()->freed) return;
  for (auto& ref : CombatLink::Current().GetAllEnemy(*owner))
    if (auto* enemy = ref.Alive(); enemy && enemy->hatredCtrl) enemy->hatredCtrl->RemoveHatredEnity(owner);
}

// Cuts the ties both ways: the owner leaves its enemies' tables, then its own is emptied.
// ClearTarge does just the second half.
void HatredCtrl::Clear() {
  RemoveHatredAllEnemy();
  hatredDic.clear();
}

float HatredCtrl::GetConvertHatred(std::int32_t value, std::int32_t coeff) {
  // The coefficient is in ten-thousandths, and the result is then cut to a hundredth: 5000 with
  // 20000 gives 5000 * 2 / 100 = 100. Converting to float first avoids integer overflow.
  return static_cast<float>(value) * (static_cast<float>(coeff) / 10000) / 100;
}

float HatredCtrl::GetTauntHatred(float baseValue, CombatEntity* unit) {
  const float level = unit ? static_cast<float>(GetComputHatredLevel(*unit)) : 0;
  // Level 30 with a base of 50 gives 90 + 50 = 140; a null unit yields the base alone.
  return level * level / 10 + baseValue;
}

float HatredCtrl::GetSeleteAimHatred() const {
  auto& player = CSGameDataMgr::Instance().playerData;
  const float level = player ? static_cast<float>(player->lv) : 0;
  // Added on top of the highest choosable hatred, so any player level above 0 aims past it: level
  // 20 adds 4000. Without player data the result equals the current top.
  return GetMaxHatredValue() + level * level * 10;
}

}  // namespace game
