// The end of a fight: the first result raised wins, the stars and grades follow the pass type, the finish record
// and the HP and rage report go to the script layer, and the end show leads to the result panel.
#include <algorithm>
#include <string>

#include "combat/rules/team_skill_mgr.h"
#include "combat/units/combat_entity.h"
#include "combat/units/i_behavior_ctrl.h"
#include "core/behaviour_util.h"
#include "core/event_names.h"
#include "data/checkpoint_cfg.h"
#include "data/mode_data.h"
#include "fight/game_mgr.h"
#include "fight/hero_mgr.h"
#include "fight/npc_mgr.h"
#include "fight/replay_mgr.h"
#include "platform/base/log.h"
#include "platform/base/maths.h"
#include "presentation/camera_animation_mgr.h"
#include "presentation/camera_mouse_move_pvp.h"
#include "presentation/effect_mgr.h"

namespace game {

namespace {
// Units that are gone add nothing, and an empty list sums to 0.
float SumHp(const EntityList& units, bool cartsOnly) {
  float sum = 0;
  for (const auto& ref : units)
    if (CombatEntity* u = ref.Alive(); u && (!cartsOnly || u->unitType() == UnitType::Biaoche)) sum += u->hp();
  return sum;
}

// A share as a whole per cent, cut toward zero; the report shows at least 1 (also for a dead unit).
std::uint32_t ShownPercent(float value, float max) {
  const std::int32_t whole = wf::SaturateToInt(value / max * 100);
  return whole < 1 ? 1u : static_cast<std::uint32_t>(whole);
}

std::string HpRageLines(const EntityList& units) {
  std::string text;
  for (const auto& ref : units) {
    CombatEntity* u = ref.Alive();
    if (!u) continue;
    const float hp = u->hp();
    // Guards the division: a unit without a rage bar has maxRage 0. Its rage columns are both 0,
    // while a unit whose bar is merely empty shows 1 in the first of them.
    const bool hasRage = u->maxRage != 0;
    const std::uint32_t hpShown = ShownPercent(hp, u->maxHp);
    const std::uint32_t rageShown = hasRage ? ShownPercent(u->rage, u->maxRage) : 0;
    // The same shares without the floor of 1, so this column can tell a dead unit from one nearly
    // dead. Unit 12 with 0 of 500 HP and 50 of 100 rage gives "12_1_50_0_50".
    const std::int32_t hpInt = wf::SaturateToInt(hp / u->maxHp * 100);
    const std::int32_t rageInt = hasRage ? wf::SaturateToInt(u->rage / u->maxRage * 100) : 0;
    text += std::to_string(static_cast<std::uint32_t>(u->id)) + "_" + std::to_string(hpShown) + "_" +
            std::to_string(rageShown) + "_" + std::to_string(hpInt) + "_" + std::to_string(rageInt) + "\n";
  }
  return text;
}

// A unit stops fighting and stands.
void Await(CombatEntity& u) {
  u.canAttack = false;
  if (u.bvrCtrl()) u.bvrCtrl()->TranBehavior(EBehaviorID::Normal);
}
}  // namespace

void GameMgr::OnCombatWin(ZEvent&) {
  // Win and lose share this flag, so whichever event comes second returns before it changes
  // anything.
  if (isFinishEnd) return;
  isFinishEnd = true;
  wf::AppLog::Instance().Info("GameOver: Win!");
  if (auto* mover = cameraMouseMove_PVP.Alive()) mover->CanMoveCamera = false;
  Listen<&GameMgr::OnCombatWin>(COMBAT_WIN, false);
  isBattleStart = false;
  isBattleEnd = true;

  auto& npcs = NpcMgr::instance();
  CSCheckFinishData& finish = *finishData;
  // Each pass type fills its own part of the finish record, which has to be complete before
  // GAMEWIN carries it out below.
  switch (static_cast<std::int32_t>(passType)) {
    case 12:
      finish.stars = GradeStar(npcs.curRound, maxTime - time, npcs.isKillBoss);
      AllAwait();
      break;
    case 15:
      if (functionType == FunctionType::CBT_daily_exp) finish.stars = GradeStar(npcs.BossConsumeHpPer());
      // The share is stored in ten-thousandths, so 0.25 becomes 2500. A negative share is raised
      // to 0 first, as the unsigned cast would turn it into a huge number.
      finish.bossHpPer = static_cast<std::uint32_t>(std::max(0, wf::SaturateToInt(npcs.BossConsumeHpPer() * 10000)));
      AllAwait();
      break;
    case 16:
      finish.stars = GradeStar();
      AllAwait();
      break;
    case 17:
      finish.bossHp = static_cast<std::uint32_t>(npcs.BossConsumeHp());
      AllAwait();
      break;
    case 18:
      finish.bossHp = static_cast<std::uint32_t>(npcs.ShiliBossConsumeHp());
      AllAwait();
      break;
    case 19:
    case 24:
    case 25: break;
    default:
      // The ordinary levels: here the remaining hostiles are killed off instead of the units being
      // told to wait. A pass type outside 1 to 23 gets neither stars nor deaths.
      if (static_cast<std::int32_t>(passType) >= 1 && static_cast<std::int32_t>(passType) <= 23) {
        finish.stars = GradeStar();
        AllDaed();
      }
      break;
  }
  set_isWin(true);
  if (TeamSkillMgr::Instance().isUseingSkill) EffectMgr::Instance().Clear();
  // A replay stops here, with the end flags and the win set but no report, no GAMEWIN and no end
  // show.
  if (ReplayMgr::Instance().IsPlayREC()) return;
  SendSaveHpMpData(true);
  ZEventCenter::DispatchEvent(ZEvent(GAMEWIN, wf::Value(finishData)));
  if (auto* anim = cameraAnimationMgr.Alive()) {
    // The listener is added before the animation starts, so that its end cannot be missed;
    // PlayBattleEndShow then follows from the handler.
    Listen<&GameMgr::PlayCameraAnimationEnd>(CameraAnimationMgr::CAMERA_PATROL_PLAY_END, true);
    anim->Play();
  } else {
    PlayBattleEndShow();
  }
}

void GameMgr::OnCombatLose(ZEvent&) {
  if (isFinishEnd) return;
  isFinishEnd = true;
  wf::AppLog::Instance().Info("GameOver: Lose!");
  if (auto* mover = cameraMouseMove_PVP.Alive()) mover->CanMoveCamera = false;
  Listen<&GameMgr::OnCombatLose>(COMBAT_LOSE, false);
  AllAwait();
  isBattleStart = false;
  isBattleEnd = true;
  set_isWin(false);
  // As with a win, a replay sends nothing out. A lost fight has no grades and no end show, only
  // the report and GAMELOST.
  if (ReplayMgr::Instance().IsPlayREC()) return;
  SendSaveHpMpData(false);
  ZEventCenter::DispatchEvent(ZEvent(GAMELOST));
}

std::uint32_t GameMgr::GradeStar() {
  CSCheckFinishData& finish = *finishData;
  // A bit set: 1 for the win, 2 and 4 for the second and third goals. The goals are judged
  // independently, so meeting only the third gives status 5 with 2 stars.
  finish.starStatus |= 1;
  missionTwo = missionThree = false;
  std::uint32_t stars = 1;
  checkpointCfg* row = cfg();
  if (GradeStarType(row->gradeType2, row->gradeValue2)) {
    missionTwo = true;
    finish.starStatus |= 2;
    stars = 2;
  }
  if (GradeStarType(row->gradeType3, row->gradeValue3)) {
    missionThree = true;
    finish.starStatus |= 4;
    ++stars;
  }
  return std::max(stars, checkPoint->stars);  // playing a level again never lowers its stars
}

std::uint32_t GameMgr::GradeStar(std::int32_t npcRound, std::int32_t useTime, bool isKillBoss) {
  // Killing the boss beats every other grade. Otherwise round 4 must be reached with no hostiles
  // left for the time to count: 200 seconds gives 5, but one hostile still standing gives 2.
  if (isKillBoss) return 7;
  if (npcRound >= 4 && NpcMgr::instance().GetCurHostilNpcCount() <= 0) {
    if (useTime <= 180) return 6;
    if (useTime <= 240) return 5;
    if (useTime <= 300) return 4;
    return 3;
  }
  return npcRound >= 3 ? 2 : 1;
}

std::uint32_t GameMgr::GradeStar(float bossHpPer) {
  constexpr struct {
    float share;
    std::uint32_t grade;
  } kGrades[] = {{1, 6}, {0.81f, 5}, {0.61f, 4}, {0.41f, 3}, {0.21f, 2}, {0, 1}};
  // The shares fall from row to row, so the first one reached is the highest grade earned: 0.7
  // misses 0.81 and gets 4. Exactly 0 still gets 1; only a negative share or NaN falls through to
  // 0.
  for (const auto& g : kGrades)
    if (bossHpPer >= g.share) return g.grade;
  return 0;
}

bool GameMgr::GradeStarType(std::int32_t gradeTypeid, std::int32_t gradeValue) {
  auto& heroes = HeroMgr::instance();
  auto& npcs = NpcMgr::instance();
  const auto value = static_cast<float>(gradeValue);
  switch (gradeTypeid) {
    // The limit is strict: with maxTime 300 and time 200, 100 seconds are used, which meets a
    // value of 101 but not 100.
    case 1: return maxTime - time < gradeValue;
    case 2:
      for (const auto& ref : npcs.GetAllFriendNpc())
        if (CombatEntity* u = ref.Alive();
            u && cfg() && u->id == cfg()->friendNpc && wf::SaturateToInt(u->hp()) >= wf::SaturateToInt(0.8f * u->maxHp))
          return true;
      return false;
    case 3: return heroes.deadHeroNum <= gradeValue;
    case 4: return static_cast<bool>(heroes.GetHeroByID(gradeValue));
    case 5: return static_cast<std::int32_t>(npcs.GetAllFriendNpc().size()) >= gradeValue;
    case 6: return heroes.killMonsterCount >= gradeValue;
    // With nothing to count the share is 0/0, which meets no grade.
    case 7: return SumHp(npcs.GetAllFriendNpc(), true) / heroes.biaocheMaxHp * 100 >= value;
    // The value is a per cent of the summed HP, not of each hero: 1200 left of 2000 gives 60, even
    // if one hero is dead.
    case 8: return SumHp(heroes.GetAllHeros(), false) / heroes.herosMaxHp * 100 >= value;
    case 9: return SumHp(npcs.GetAllFriendNpc(), false) / heroes.friendsNpcMaxHp * 100 >= value;
    case 10: {
      GameMgr* current = instance();
      return current && gradeValue + current->time - current->maxTime > 0;
    }
    default: return false;
  }
}

bool GameMgr::IsGradeStar1() { return cfg() && GradeStarType(cfg()->gradeType1, cfg()->gradeValue1); }
bool GameMgr::IsGradeStar2() { return cfg() && GradeStarType(cfg()->gradeType2, cfg()->gradeValue2); }
bool GameMgr::IsGradeStar3() { return cfg() && GradeStarType(cfg()->gradeType3, cfg()->gradeValue3); }

// Counts from 0 to 3 and leaves the finish record alone, unlike GradeStar(), which grants the
// first star unconditionally. A missing config row meets no goal.
std::uint32_t GameMgr::GetListenStar() {
  std::uint32_t met = 0;
  met += IsGradeStar3();
  met += IsGradeStar2();
  met += IsGradeStar1();
  return met;
}

void GameMgr::AllDaed() {
  EntityList hostiles = GetAllHostilEntity();
  // The list is this method's own copy, so a death that changes the monster side does not disturb
  // the walk.
  for (auto it = hostiles.rbegin(); it != hostiles.rend(); ++it)
    if (CombatEntity* u = it->Alive()) u->WinDead();
}

// Living hostiles are left to themselves.
void GameMgr::AllAwait() {
  for (const auto& ref : GetAllFriendsEntity())
    if (CombatEntity* u = ref.Alive()) Await(*u);
  for (const auto& ref : GetAllHostilEntity())
    if (CombatEntity* u = ref.Alive(); u && u->isDeath) Await(*u);
}

void GameMgr::SendSaveHpMpData(bool win) {
  if (!isSaveHpOrMp) return;
  ZEventCenter::DispatchEvent(ZEvent(BATTLE_HEROHPORMP_DATA, HpRageLines(HeroMgr::instance().GetAllHeros()),
                                     HpRageLines(NpcMgr::instance().GetAllMonsters()), win));
}

void GameMgr::PlayBattleEndShow() {
  HeroMgr& heroes = HeroMgr::instance();
  // With a team skill running the heroes go straight to Win; otherwise Win is handed over as the
  // follow-up to leaving battle.
  if (TeamSkillMgr::Instance().isUseingSkill)
    heroes.Win();
  else
    heroes.LeaveBattleReqOnWin(wf::Action::Bind<&HeroMgr::Win>(&heroes));
  checkpointCfg* row = cfg();
  // Both ways lead to the result panel: with a closing plot it opens from PlayEndPlot, otherwise
  // after the delay below.
  if (row && row->passPlotId >= 1) {
    BehaviourUtil::DelayCall<>(0.6f, wf::Action::Bind<&GameMgr::OpenClosingPlot>(this));
  } else {
    // The longer wait counts: a passAnimation of 3 gives 3.3 seconds, which outlasts a
    // delayFinishTime of 2. Without a config row the delay is 0.
    const float delay = row ? std::max(row->delayFinishTime, static_cast<float>(row->passAnimation) * 1.1f) : 0;
    BehaviourUtil::DelayCall<>(delay, wf::Action::Bind<&GameMgr::OpenFinishPanel>(this));
  }
}

void GameMgr::OpenClosingPlot() {
  // Listens before asking for the plot, so that even a plot ending at once is noticed.
  Listen<&GameMgr::PlayEndPlot>(EventNameMgr::PLOT_END, true);
  ZEventCenter::DispatchEvent(ZEvent(OPEN_PlotMgr, cfg() ? cfg()->passPlotId : 0));
}

void GameMgr::OpenFinishPanel() { ZEventCenter::DispatchEvent(ZEvent(OPEN_FINISH_PANLE)); }

void GameMgr::PlayCameraAnimationEnd(ZEvent&) {
  // Dropped on first use, so that a later camera patrol does not start the end show again.
  Listen<&GameMgr::PlayCameraAnimationEnd>(CameraAnimationMgr::CAMERA_PATROL_PLAY_END, false);
  if (auto* anim = cameraAnimationMgr.Alive()) anim->Stop();
  PlayBattleEndShow();
}

void GameMgr::PlayEndPlot(ZEvent&) {
  Listen<&GameMgr::PlayEndPlot>(EventNameMgr::PLOT_END, false);
  ZEventCenter::DispatchEvent(ZEvent(CLOSE_PlotMgr));
  ZEventCenter::DispatchEvent(ZEvent(OPEN_FINISH_PANLE));
}

void GameMgr::ReqCheckFinish() {
  ZEventCenter::DispatchEvent(ZEvent(REQCHECKFINISH, static_cast<std::int32_t>(finishPanelType)));
}

}  // namespace game
