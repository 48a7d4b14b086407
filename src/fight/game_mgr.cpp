// The fight driver's life: creation with the scene, the set-up on "SCENE_LOAD_OK", leaving and destruction.
#include "fight/game_mgr.h"

#include "combat/rules/team_skill_mgr.h"
#include "core/behaviour_util.h"
#include "core/edebug.h"
#include "core/event_names.h"
#include "core/krn.h"
#include "core/scene_node.h"
#include "data/checkpoint_cfg.h"
#include "data/cs_datacfg_manager.h"
#include "data/fight_link.h"
#include "data/game_data_mgr.h"
#include "data/misc_cfg.h"
#include "fight/enemy_drop_mgr.h"
#include "fight/fight_assets.h"
#include "fight/game_mgr_link.h"
#include "fight/game_qutily_ctr.h"
#include "fight/global_go_mgr.h"
#include "fight/hero_mgr.h"
#include "fight/npc_mgr.h"
#include "fight/replay_mgr.h"
#include "fight/target_mgr.h"
#include "platform/assets/asset_bundle.h"
#include "platform/base/application.h"
#include "platform/base/random.h"
#include "presentation/boss_animation_mgr.h"
#include "presentation/camera_animation_mgr.h"
#include "presentation/camera_mouse_move_pvp.h"
#include "presentation/effect_mgr.h"
#include "ui/head_up_blood_mgr.h"
#include "ui/progress_mgr.h"
#include "ui/skill_hurt_show.h"

namespace game {

namespace {
constexpr const char* kSceneStartLoad = "SCENE_START_LOAD";
constexpr const char* kSceneLoadOK = "SCENE_LOAD_OK";
constexpr const char* kHurtPanelPath = "UI/CombatUI/CombatHurtCount/Panel_hurt.prefab";
constexpr const char* kBossShowPath = "Misc/BossAnimationTriger.prefab";
constexpr std::int32_t kPublicCdRow = 1000;

// Lives outside any GameMgr, so isWin can still be read after the fight's driver is destroyed;
// OnSceneLoadOK resets it for the next fight.
struct GameMgrStatics {
  wf::Ref<GameMgr> instance;
  bool isWin = false;
};
GameMgrStatics& Statics() { return wf::Lazy<GameMgrStatics>(); }
}  // namespace

GameMgr* GameMgr::instance() { return Statics().instance.Alive(); }
bool GameMgr::isWin() { return Statics().isWin; }
void GameMgr::set_isWin(bool value) { Statics().isWin = value; }

// Null until Awake has found a checkpoint, so callers test it first.
checkpointCfg* GameMgr::cfg() const { return checkPoint ? checkPoint->cfg : nullptr; }

// Without a checkpoint it stops early: the component stays disabled and no listener is added, so
// SCENE_LOAD_OK does not set this fight up. Otherwise it copies what the checkpoint row fixes for
// the fight and waits for that event.
void GameMgr::Awake() {
  Statics().instance = wf::Ref<GameMgr>(this);
  set_enabled(false);  // no frame step until the fight is set up
  isQuited = isFrozen = isFrozenIdle = false;
  InstallFightLink();

  const auto& levelData = CSGameDataMgr::Instance().levelData;
  checkPoint = levelData ? levelData->checkpointUnit : nullptr;
  if (!cfg()) {
    EDebug::LogError("GameMgr: no checkpoint has been entered, so this fight is not set up");
    return;
  }
  functionType = static_cast<FunctionType>(cfg()->bigType);
  passType = static_cast<PassType>(cfg()->passType);
  // The column holds the opposite: an Is_close of 0 turns isCameraScale on.
  isCameraScale = !cfg()->Is_close;
  isSaveHpOrMp = cfg()->bigType == 21 || cfg()->bigType == 23;
  navAIType = static_cast<ENavigateAIType>(cfg()->AI);

  // The last row is never drawn: the range leaves out its top.
  const auto tips = static_cast<std::int32_t>(CSDatacfgManager::Instance().GettaixuTipCfgDic().size());
  taixuTip = CSDatacfgManager::Instance().GettaixuTipCfg(wf::Random::Instance().Range(1, tips));

  // Sent for this mode only, while the matching false in OnDestroy goes out whatever the mode was.
  if (functionType == FunctionType::CBT_daily_copper) ZEventCenter::DispatchEvent(ZEvent(DailyTurntableMgr, true));

  Listen<&GameMgr::OnQuitGame>(kSceneStartLoad, true);
  Listen<&GameMgr::OnSceneLoadOK>(kSceneLoadOK, true);
  IsPlayPloting = false;
  Listen<&GameMgr::StartPlotEvent>(EventNameMgr::PLOT_START, true);
  Listen<&GameMgr::EndPlotEvent>(EventNameMgr::PLOT_END, true);
  Listen<&GameMgr::EndDailyZhuanpanPlayEvent>(EventNameMgr::EV_DAILY_ZHUANPAN_PLAY_END, true);
  Listen<&GameMgr::UpdateOnOffEffect>(UPDATEOnOffEffect, true);
}

// Runs once, since it first removes its own listener. The order counts: finishData and the row's
// values are in place before the managers are started, and the battle flags are reset after them.
void GameMgr::OnSceneLoadOK(ZEvent&) {
  Listen<&GameMgr::OnSceneLoadOK>(kSceneLoadOK, false);
  checkpointCfg* row = cfg();
  if (!row) return;

  finishData = std::make_shared<CSCheckFinishData>();
  set_enabled(true);
  isPublicCD = false;
  if (all_configCfg* cd = CSDatacfgManager::Instance().Getall_configCfg(kPublicCdRow))
    totalPublicCDTime = static_cast<float>(cd->int_value) * 0.001f;
  else
    EDebug::LogError("GameMgr: all_config row 1000 (the public skill cooldown) is missing; the cooldown is 0");

  level = row->mapID;
  // Listeners run before the time, the panel types and the managers are set up for this fight, so
  // they must not rely on those yet.
  ZEventCenter::DispatchEvent(ZEvent(GAMEINIT, checkPoint->id));
  time = maxTime = row->time;
  LoadHurtPanel();
  IsPlayPuGongEffect = row->attack_effect == 1;
  panelType = static_cast<PanelType>(row->panelType);
  finishPanelType = static_cast<FinishPanelType>(row->finishType);
  // An isTop of 0 gives true, any other value false.
  IsOnTap = row->isTop == 0;

  ReplayMgr::Instance().StartREC();
  HeadUpBloodMgr::Instance().Init();
  HeroMgr::instance().Init();
  NpcMgr::instance().Init();
  TargetMgr::Init();
  ProgressMgr::Instance().Init();
  TeamSkillMgr::Instance().Init();
  // An id of 0 or less means the level has no entrance show.
  if (row->bossAnimationId > 0) PrepareBossShow(row->bossAnimationId);

  Listen<&GameMgr::OnCombatWin>(COMBAT_WIN, true);
  Listen<&GameMgr::OnCombatLose>(COMBAT_LOSE, true);
  Listen<&GameMgr::StartTime>(EventNameMgr::PLOT_END, true);

  // The hero team has read isAuto in its set-up above; the script layer sets it again once the level runs.
  isAuto = isBattleStart = isBattleEnd = false;
  set_isWin(false);
  IsTimeLock = true;
  isFinishEnd = false;
  isStart = false;

  // With a Camera_time of 2 and a wait_time of 0.5, TimedStart comes after 2.5. A level with an
  // enterPlotId sets no timer here; the PLOT_END listener added above calls StartTime instead.
  if (row->enterPlotId <= 0)
    BehaviourUtil::DelayCall<>(static_cast<float>(row->Camera_time) + row->wait_time,
                               wf::Action::Bind<&GameMgr::TimedStart>(this));
}

// The panel may arrive after the fight scene has gone; then it is not made.
void GameMgr::LoadHurtPanel() {
  // self is a Ref because a plain this would dangle in a late callback.
  FightAssets::LoadAssetAsync(kHurtPanelPath, [self = wf::Ref<GameMgr>(this)](wf::Object* asset) {
    if (GameMgr* mgr = self.Alive()) mgr->OnHurtPanelLoaded(asset);
  });
}

void GameMgr::OnHurtPanelLoaded(wf::Object* asset) {
  auto* panelTemplate = dynamic_cast<wf::TemplateAsset*>(asset);
  if (!panelTemplate) {
    EDebug::LogError(std::string("GameMgr: the damage summary panel is missing: ") + kHurtPanelPath);
    return;
  }
  wf::SceneObject* panel = panelTemplate->Instantiate();
  if (!panel) return;
  GlobalGOMgr* global = KRN::GlobalGOMgr();
  SceneNodeHierarchy::ChangeParent(panel, global ? global->uiby3d.Alive() : nullptr, true);
  UIskillHurtShow = std::make_shared<SkillHurtShow>();
  UIskillHurtShow->OnAwake(panel);
}

void GameMgr::PrepareBossShow(std::int32_t animationId) {
  // GetLoadedAsset does not wait for a bundle to load, so the template has to be at hand by the
  // time SCENE_LOAD_OK arrives.
  auto* trigger = FightAssets::GetLoadedAsset<wf::TemplateAsset>(kBossShowPath);
  wf::SceneObject* made = trigger ? trigger->Instantiate() : nullptr;
  if (!made) {
    EDebug::LogError(std::string("GameMgr: the boss entrance show's template is not loaded: ") + kBossShowPath);
    return;
  }
  BossAnimationMgr* show = made->GetComponent<BossAnimationMgr>();
  // Added only when the template does not carry the component itself, so the object does not end
  // up with two.
  if (!show) show = made->AddComponent<BossAnimationMgr>();
  bossAniMgr = wf::Ref<BossAnimationMgr>(show);
  show->Init(animationId);
}

// Runs when another scene starts to load. The units and targets are let go here, while pickups,
// effects and the damage panel wait for OnDestroy.
void GameMgr::OnQuitGame(ZEvent&) {
  Listen<&GameMgr::OnQuitGame>(kSceneStartLoad, false);
  Listen<&GameMgr::PlayEndPlot>(EventNameMgr::PLOT_END, false);
  Listen<&GameMgr::StartTime>(EventNameMgr::PLOT_END, false);
  Listen<&GameMgr::OnCombatWin>(COMBAT_WIN, false);
  Listen<&GameMgr::OnCombatLose>(COMBAT_LOSE, false);
  Listen<&GameMgr::OnSceneLoadOK>(kSceneLoadOK, false);
  isQuited = true;
  HeroMgr::instance().Clear();
  NpcMgr::instance().Clear();
  TargetMgr::instance().Clear();
}

void GameMgr::OnDestroy() {
  ZEventCenter::DispatchEvent(ZEvent(DailyTurntableMgr, false));
  EnemyDropMgr::Instance().Clear();
  EffectMgr::Instance().Clear();
  GameQutilyCtr::Instance().Clear();
  finishData.reset();
  HeadUpBloodMgr::Instance().Clear();
  // A newer driver may already have registered itself in its Awake; that entry must stay.
  if (Statics().instance == wf::Ref<GameMgr>(this)) Statics().instance.Reset();
  UninstallFightLink();

  // Null when the panel never arrived or its template was missing.
  if (UIskillHurtShow) UIskillHurtShow->OnDestroy();
  UIskillHurtShow.reset();
  if (auto* anim = cameraAnimationMgr.Alive()) wf::Destroy(anim);
  cameraAnimationMgr.Reset();
  // PrepareBossShow made this whole object, so all of it is destroyed. Of the camera animation
  // only the component goes, and cameraMouseMove_PVP is merely let go.
  if (auto* show = bossAniMgr.Alive()) wf::Destroy(&show->gameObject());
  bossAniMgr.Reset();
  cameraMouseMove_PVP.Reset();

  Listen<&GameMgr::StartPlotEvent>(EventNameMgr::PLOT_START, false);
  Listen<&GameMgr::EndPlotEvent>(EventNameMgr::PLOT_END, false);
  Listen<&GameMgr::EndDailyZhuanpanPlayEvent>(EventNameMgr::EV_DAILY_ZHUANPAN_PLAY_END, false);
  Listen<&GameMgr::PlayCameraAnimationEnd>(CameraAnimationMgr::CAMERA_PATROL_PLAY_END, false);
  Listen<&GameMgr::UpdateOnOffEffect>(UPDATEOnOffEffect, false);
  // Removed here as well as in OnQuitGame, because the driver can be destroyed without a scene
  // load having been announced, and a listener left behind would call a dead object.
  Listen<&GameMgr::OnQuitGame>(kSceneStartLoad, false);
  Listen<&GameMgr::OnSceneLoadOK>(kSceneLoadOK, false);
}

void GameMgr::StartPlotEvent(ZEvent&) { IsPlayPloting = true; }
void GameMgr::EndPlotEvent(ZEvent&) { IsPlayPloting = false; }
void GameMgr::UpdateOnOffEffect(ZEvent& ev) { IsPlayPuGongEffect = ev.arg.AsBool(); }

// The event carries its values in the order npcType, NumIndex, SurpCount, and dailyData must exist
// by then. EnemyDropMgr::HurtShare later multiplies by npcType in the
// PT_daily_copperMonster_dekaron pass, so a 3 here triples what those hits drop.
void GameMgr::EndDailyZhuanpanPlayEvent(ZEvent& ev) {
  auto& daily = *CSGameDataMgr::Instance().dailyData;
  daily.npcType = ev.arg.AsInt();
  daily.NumIndex = ev.arg1.AsInt();
  daily.SurpCount = ev.arg2.AsInt();
}

// Before the battle starts the hero team switches at once; afterwards only isAuto changes here.
void GameMgr::SetAutoMode(bool autoMode) {
  isAuto = autoMode;
  if (isBattleStart) return;
  if (autoMode)
    HeroMgr::instance().EnterAutoMode(false);
  else
    HeroMgr::instance().LeaveAutoMode();
}

void GameMgr::ReActiveGameSpeedBtn(bool active) { ZEventCenter::DispatchEvent(ZEvent(SETTING_GAME_SPEED, active)); }

}  // namespace game
