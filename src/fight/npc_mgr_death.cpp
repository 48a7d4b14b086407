// A death on the monster side: the lists forget the unit, the checkpoint's pass type may decide the fight, and a
// cleared round ends and asks for the next wave. Also the element order of the element-hunting modes and the boss
// HP that the result rules read.
#include <algorithm>

#include "combat/units/combat_entity.h"
#include "combat/units/combat_link.h"
#include "combat/units/friend_units.h"
#include "combat/units/monster.h"
#include "core/behaviour_util.h"
#include "core/edebug.h"
#include "core/event_bus.h"
#include "core/event_names.h"
#include "core/util.h"
#include "data/game_data_mgr.h"
#include "data/map_data.pb.h"
#include "data/misc_cfg.h"
#include "data/mode_data.h"
#include "fight/enemy_drop_mgr.h"
#include "fight/game_mgr.h"
#include "fight/hero_mgr.h"
#include "fight/npc_mgr.h"

namespace game {

namespace {

void Raise(const char* name) { ZEventCenter::DispatchEvent(ZEvent(name)); }

// Two unit types count as bosses here. Pass type 12 in ApplyDeathRule tests for UnitType::Boss
// alone, so a WorldBoss does not set isKillBoss there.
bool IsBossType(const CombatEntity& unit) {
  return unit.unitType() == UnitType::Boss || unit.unitType() == UnitType::WorldBoss;
}

// Matches by the raw address instead of through Alive(), so the result rests on identity alone.
// Each matching entry goes, and a list without the unit stays as it is.
void Forget(EntityList& list, const CombatEntity& unit) {
  std::erase_if(list, [&unit](const EntityRef& ref) { return ref.Raw() == &unit; });
}

CombatEntity* FirstBoss(const EntityList& units) {
  for (const auto& ref : units)
    if (CombatEntity* u = ref.Alive(); u && IsBossType(*u)) return u;
  return nullptr;
}

// The boss HP taken so far against a stored boss record of that HP; with no boss unit, all of it.
std::int32_t ConsumedOf(std::uint32_t recordHp, const EntityList& units) {
  CombatEntity* boss = FirstBoss(units);
  // The record is unsigned and may exceed the signed range, so it is capped before the cast:
  // 3000000000 comes back as 2147483647.
  if (!boss) return static_cast<std::int32_t>(std::min<std::uint32_t>(recordHp, INT32_MAX));
  // A record of 1000 with the boss at 400 HP gives 600. A boss with more HP than the record would
  // give a negative number, which becomes 0.
  return std::max(wf::SaturateToInt(static_cast<float>(recordHp) - boss->hp()), 0);
}

}  // namespace

// Keeps each id once, in the order of first death; a repeated report changes nothing.
void NpcMgr::NoteDeath(std::int32_t id) {
  if (std::find(deathList.begin(), deathList.end(), id) == deathList.end()) deathList.push_back(id);
}

void NpcMgr::Dead(CombatEntity& unit) {
  unit.set_isSkillFrozen(false);
  // The unit must leave the lists before any rule runs: the hostile count, the friend check and
  // the element check below all read them and must not meet the dead unit again.
  for (EntityList* list : {&curNpcList, &curOtherlist, &monsterList, &friendsList, &neutralList, &curUnFinishList,
                           &aniShowNpcList, &aniShowNpcInTruthList})
    Forget(*list, unit);
  if (auto* monster = dynamic_cast<Monster*>(&unit)) {
    // Counted before the isInFinish return, so a monster can add to the kill total and still have
    // no say in the round. Units that are not Monsters skip both tests and go on to the rules.
    if (monster->isInNum) ++HeroMgr::instance().killMonsterCount;
    if (!monster->isInFinish) return;  // such units never decide a round
  }
  // Taken once, before the rule. The round-end test uses this same value even if the rule kills
  // further units.
  const std::int32_t count = GetCurHostilNpcCount();
  if (!ApplyDeathRule(unit, count)) return;
  if (count <= 0) EndRound();
}

// The return value only tells Dead whether it may go on to the round-end test. True does not mean
// that the fight was decided; false comes from pass type 12 alone, while hostiles remain.
bool NpcMgr::ApplyDeathRule(CombatEntity& unit, std::int32_t count) {
  switch (static_cast<std::int32_t>(CombatLink::Current().passType())) {
    case 1:
    case 9:
    case 17:
    case 18:
      // The boss's death wins at once, however many other monsters are still standing.
      if (IsBossType(unit)) Raise(GameMgr::COMBAT_WIN);
      break;
    case 2:
    case 3:
    case 4:
    case 7:
    case 10:
    case 11:
    case 13:
    case 15:
    case 19:
    case 20:
    case 22:
    case 23:
    case 24:
    case 25: ApplyClearRule(); break;
    case 5:
      if (dynamic_cast<Biaoche*>(&unit)) Raise(GameMgr::COMBAT_LOSE);
      break;
    case 6: {
      // True when some living monster has isRevive unset. The win below therefore needs a dead
      // unit without the flag, only flagged monsters left over, and the last round.
      const bool othersFalse = std::any_of(monsterList.begin(), monsterList.end(), [](const EntityRef& ref) {
        CombatEntity* u = ref.Alive();
        return u && !u->isRevive;
      });
      if (!unit.isRevive && !othersFalse && curRound == TotalRound() - 1) {
        KillTaixuAllEnemy(unit);
        Raise(GameMgr::COMBAT_WIN);
      }
      break;
    }
    case 8:
      if (friendsList.empty()) Raise(GameMgr::COMBAT_LOSE);
      ApplyClearRule();
      break;
    case 12:
      // Noted before the count is tested, so a boss that falls ahead of its escort is still
      // remembered.
      if (unit.unitType() == UnitType::Boss) isKillBoss = true;
      if (count > 0) return false;
      // Rounds count from 0, so this wins from the fifth round on. Earlier rounds open the wheel
      // only if SurpCount is at least 1, and the drops are cleared in either case.
      if (curRound >= 4)
        Raise(GameMgr::COMBAT_WIN);
      else if (CSGameDataMgr::Instance().dailyData->SurpCount >= 1)
        Raise(EventNameMgr::EV_DAILY_OPEN_ZHUANPAN);
      EnemyDropMgr::Instance().ClearDrop();
      break;
    case 14:
      // Runs before the clear rule, which then counts hostiles after the forced deaths.
      KillTaixuAllEnemy(unit);
      if (IsBossType(unit)) Raise(GameMgr::COMBAT_WIN);
      ApplyClearRule();
      break;
    default: break;  // 16, 21 and types outside the table decide nothing here
  }
  return true;
}

void NpcMgr::ApplyClearRule() {
  if (IsKillAllMonster()) Raise(GameMgr::COMBAT_WIN);
}

void NpcMgr::EndRound() {
  ZEventCenter::DispatchEvent(ZEvent(GameMgr::BATTLE_ENDED, curRound, TotalRound()));
  const JSCWaveNpcConfig* next = GetWaveNpcCfg(curRound + 1);
  // scheduledRound_ remembers the last round that asked for a wave. If round 2 ends twice, the
  // second call finds 2 stored and starts no second timer.
  if (next && IsNotCreateMonster && scheduledRound_ != curRound) {
    scheduledRound_ = curRound;
    BehaviourUtil::DelayCall(next->delay(), [] { Raise(CurentGroupDeath_NPC); });
  }
  HeroMgr::instance().LeaveBattleReq(wf::Action{});
}

// With three rounds in total this can hold only at curRound 2, once no hostile is left.
bool NpcMgr::IsKillAllMonster() const { return GetCurHostilNpcCount() <= 0 && TotalRound() == curRound + 1; }

// A living portal counts whatever its camp, so a round stays open until its portals are gone too.
std::int32_t NpcMgr::GetCurHostilNpcCount() const {
  std::int32_t count = 0;
  for (const auto& ref : curNpcList)
    if (CombatEntity* u = ref.Alive();
        u && !u->isDeath && (u->unitCamp == UnitCamp::HOSTIL || u->unitType() == UnitType::Portal))
      ++count;
  return count;
}

void NpcMgr::LeaveBattle() {
  for (const auto& ref : monsterList)
    if (CombatEntity* u = ref.Alive()) u->canAttack = false;
}

// ---- The element order. ----

std::vector<std::int32_t> NpcMgr::ElementOrder() const {
  GameMgr* mgr = GameMgr::instance();
  // Without a manager or a tip the order is empty, which the range checks in IsCurElementNpc and
  // KillTaixuAllEnemy turn into "no element".
  if (!mgr || !mgr->taixuTip) return {};
  return Util::GetArticle_Int(mgr->taixuTip->order);
}

bool NpcMgr::IsCurElementNpc(std::int32_t element) const {
  const std::vector<std::int32_t> order = ElementOrder();
  return InOrder(curRound, order.size()) && order[static_cast<std::size_t>(curRound)] == element;
}

// The index goes through at(), so one outside the order throws std::out_of_range; a negative one
// becomes a huge unsigned value and throws as well.
std::int32_t NpcMgr::GetElement(std::int32_t index) const {
  const std::vector<std::int32_t> order = ElementOrder();
  return order.at(static_cast<std::size_t>(index));
}

// Once the last living monster of the round's element is dead, all other monsters are made to die.
// With the order 3, 1, 2 in round 1, only the death of the last unit of element 1 sets this off.
void NpcMgr::KillTaixuAllEnemy(CombatEntity& cbe) {
  const std::vector<std::int32_t> order = ElementOrder();
  if (!InOrder(curRound, order.size())) return;
  const std::int32_t element = order[static_cast<std::size_t>(curRound)];
  if (static_cast<std::int32_t>(cbe.element) != element) return;
  for (const auto& ref : monsterList)
    if (CombatEntity* u = ref.Alive(); u && static_cast<std::int32_t>(u->element) == element) return;
  // Each suicide comes back here through the unit's death and edits the list, so walk a copy.
  const EntityList units = monsterList;
  // Alive() is asked again for each entry, since an earlier suicide may have destroyed a later
  // unit of the copy.
  for (auto it = units.rbegin(); it != units.rend(); ++it)
    if (CombatEntity* u = it->Alive()) {
      // Cleared before the suicide, so that the death it causes sees a unit that does not revive.
      u->isRevive = false;
      u->Suicide();
    }
}

// ---- Boss HP. ----

float NpcMgr::BossConsumeHpPer() const {
  CombatEntity* boss = FirstBoss(monsterList);
  // No boss counts as fully consumed, and the maxHp test also prevents a division by zero.
  // Otherwise 1000 maximum and 250 left give 0.75.
  if (!boss || boss->maxHp <= 0) return 1;
  return (boss->maxHp - boss->hp()) / boss->maxHp;
}

std::int32_t NpcMgr::BossConsumeHp() const {
  const auto& record = CSGameDataMgr::Instance().bossData->CurBossUnit;
  return record ? ConsumedOf(record->hp, monsterList) : 0;
}

std::int32_t NpcMgr::ShiliBossConsumeHp() const {
  const auto& record = CSGameDataMgr::Instance().shiliBossData->CurShiliBossUnit;
  return record ? ConsumedOf(record->hp, monsterList) : 0;
}

bool NpcMgr::bossIsKilled() const {
  const auto& record = CSGameDataMgr::Instance().bossData->CurBossUnit;
  // Must come before the comparison, which reads the record's HP.
  if (!record) {
    EDebug::LogError("NpcMgr: no world boss record; the boss is not counted as killed");
    return false;
  }
  // Both sides are widened to 64 bits because one is signed and the other unsigned. For a record
  // of 5000 whose boss unit is gone, the consumed HP is 5000 and the boss counts as killed.
  return static_cast<std::int64_t>(BossConsumeHp()) >= static_cast<std::int64_t>(record->hp);
}

bool NpcMgr::shiliBossIsKilled() const {
  const auto& record = CSGameDataMgr::Instance().shiliBossData->CurShiliBossUnit;
  if (!record) {
    EDebug::LogError("NpcMgr: no power boss record; the boss is not counted as killed");
    return false;
  }
  return static_cast<std::int64_t>(ShiliBossConsumeHp()) >= static_cast<std::int64_t>(record->hp);
}

}  // namespace game
