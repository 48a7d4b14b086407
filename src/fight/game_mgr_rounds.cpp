// Rounds triggered by distance and the buffs every unit gets when the level starts in the duel-like pass types.
#include "combat/rules/hatred_ctrl.h"
#include "combat/units/combat_entity.h"
#include "core/event_names.h"
#include "data/level_config_manager.h"
#include "fight/game_mgr.h"
#include "fight/hero_mgr.h"
#include "fight/npc_mgr.h"
#include "platform/base/maths.h"
#include "presentation/boss_animation_mgr.h"
#include "presentation/camera_animation_mgr.h"

namespace game {

namespace {
// The power buff of the duel-like pass types and the all_config row that schedules its follow-ups (0: none).
struct StartBuff {
  PassType passType;
  std::int32_t buff;
  std::int32_t configRow;
};
// A pass type missing here gets no start treatment at all. A row with buff 0 skips only the power
// buff; its units still get their hatred set up and target checking turned on.
constexpr StartBuff kStartBuffs[] = {
    {PassType::PT_pvpSelf, 1004, 1030},
    {PassType::PT_AutoFight_pvp, 1004, 1030},
    {PassType::PT_Fight_pvp, 0, 0},
    {PassType::PT_Fight_GadSkill, 1006, 0},
    {PassType::PT_Fight_pvp_InterService, 1007, 0},
};

// The first unit of the list that is not fighting yet and passes the distance test.
template <class Near>
CombatEntity* FirstWaiting(const EntityList& units, Near&& isNear) {
  for (const auto& ref : units) {
    CombatEntity* unit = ref.Alive();
    if (unit && !unit->isAttack && isNear(*unit)) return unit;
  }
  return nullptr;
}
}  // namespace

// Nothing is triggered while a boss show or camera animation plays. After that the monster round,
// the other round and the unfinished NPCs are checked separately, so one call may start all three.
void GameMgr::TriggerBattle(const EntityRef& src) {
  if (auto* show = bossAniMgr.Alive(); show && show->IsPlaying()) return;
  if (auto* anim = cameraAnimationMgr.Alive(); anim && anim->IsPlaying()) return;
  CombatEntity* from = src.Alive();
  // In this pass type only the cart sets off rounds; heroes walking ahead of it do not.
  if (passType == PassType::PT_biaoche && (!from || from->unitType() != UnitType::Biaoche)) return;
  if (!from) return;
  auto& npcs = NpcMgr::instance();
  const auto& levels = LevelConfigManager::instance();
  const wf::Vector3 at = from->position();

  if (npcs.curRound >= 0 && npcs.curRound < levels.GetTotalRounds(level)) {
    const float range = CaptainViewRange(0);
    auto inReach = [&](CombatEntity& unit) {
      // A unit that can strike further than the captain's view triggers from its own striking
      // distance. With range 5, half widths of 1 and 1 and an attack range of 6, reach is 8 + 0.2
      // = 8.2.
      const float reach = std::max(range, from->halfwidth() + unit.halfwidth() + from->atkRange) + 0.2f;
      return wf::Distance(at, unit.position()) <= reach;
    };
    // One waiting monster in reach starts the whole round; once all of them are attacking, further
    // calls leave it alone.
    if (FirstWaiting(npcs.GetCurRoundMonster(), inReach)) {
      // The round is announced counting from 1, so curRound 0 is sent as 1, while BATTLE_START
      // below sends curRound unchanged.
      ZEventCenter::DispatchEvent(ZEvent(EventNameMgr::ENEMY_ROUND, npcs.curRound + 1));
      npcs.OnTriggerNpcs(src);
      HeroMgr::instance().EnterBattle();
      isBattleStart = true;
      ZEventCenter::DispatchEvent(ZEvent(BATTLE_START, npcs.curRound));
    }
  }
  if (npcs.curOtherRound < levels.GetTotalOtherRounds(level)) {
    const float range = CaptainViewRange(1);
    if (FirstWaiting(npcs.GetCurRoundOther(),
                     [&](CombatEntity& unit) { return wf::Distance(at, unit.position()) <= range; }))
      npcs.OnTriggerOthers(src);
  }
  const float range = CaptainViewRange(2);
  if (FirstWaiting(npcs.GetCurUnFinishNpc(),
                   [&](CombatEntity& unit) { return wf::Distance(at, unit.position()) <= range; }))
    npcs.OnTriggerUnfinish(src);
}

void GameMgr::BattleStartBuffs() {
  // Has no effect until isStart is set, so a call made earlier must be repeated.
  if (!isStart) return;
  const StartBuff* rule = nullptr;
  for (const auto& r : kStartBuffs)
    if (r.passType == passType) rule = &r;
  if (!rule) return;
  auto apply = [rule](const EntityList& units) {
    for (const auto& ref : EntityList(units)) {  // a copy: a buff may change the lists
      CombatEntity* unit = ref.Alive();
      if (!unit) continue;
      // The config row goes along with the buff; 0 means no follow-ups are scheduled.
      if (rule->buff > 0) unit->AddPowerBuff(rule->buff, rule->configRow);
      if (unit->hatredCtrl) unit->hatredCtrl->InitHatred();
      unit->IsCheckTarget = true;
    }
  };
  apply(HeroMgr::instance().GetAllHeros());
  apply(NpcMgr::instance().GetAllMonsters());
}

}  // namespace game
