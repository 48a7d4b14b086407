// The fight driver: the component that runs one fight scene. It waits for the scene loader's "SCENE_LOAD_OK",
// starts the fight's managers in a fixed order, starts the level after the camera delay or the opening plot, runs
// the public skill cooldown and the level clock, triggers the battle rounds by distance and takes the first result.
// It is also where units ask for other units, and where scripted scenes freeze and release them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/event_bus.h"
#include "data/game_enums.h"
#include "fight/entity_list.h"
#include "platform/scene/scene_object.h"

namespace wf {
class UISprite;
}

namespace game {

class CombatEntity;
class CSCheckPointUnit;
class CSCheckFinishData;
class taixuTipCfg;
class checkpointCfg;
class SkillHurtShow;
class BossAnimationMgr;
class CameraAnimationMgr;
class CameraMouseMove_PVP;

enum class ENavigateAIType : std::int32_t { LOCK_ATK = 1, HALF_FREE = 2, FULL_FREE = 3 };

class GameMgr : public wf::Component {
 public:
  static constexpr const char* OPEN_FINISH_PANLE = "OPEN_FINISH_PANLE";
  static constexpr const char* BATTLE_START = "BATTLE_START";
  static constexpr const char* BATTLE_ENDED = "BATTLE_ENDED";
  static constexpr const char* COMBAT_WIN = "COMBAT_WIN";
  static constexpr const char* COMBAT_LOSE = "COMBAT_LOSE";
  static constexpr const char* BATTLE_HEROORNPC_DEAD = "BATTLE_HEROORNPC_DEAD";
  static constexpr const char* BATTLE_HEROHPORMP_DATA = "BATTLE_HEROHPORMP_DATA";
  static constexpr const char* REPLAY_WIN = "REPLAY_WIN";
  static constexpr const char* REPLAY_LOST = "REPLAY_LOST";
  static constexpr const char* SHOW_END = "SHOW_END";
  static constexpr const char* GET_COPPER = "GET_COPPER";
  static constexpr const char* FRIEND_NPC_STATE = "FRIEND_NPC_STATE";
  static constexpr const char* RECORD_PLAYER_DATA = "RECORD_PLAYER_DATA";
  static constexpr const char* REQCHECKFINISH = "REQCHECKFINISH";
  static constexpr const char* LOST_REQCHECKFINISH = "LOST_REQCHECKFINISH";
  static constexpr const char* SETTING_GAME_SPEED = "SETTING_GAME_SPEED";
  static constexpr const char* GAME_PAUSE = "GAME_PAUSE";
  static constexpr const char* UPDATE_GAME_SPEED = "UPDATE_GAME_SPEED";
  static constexpr const char* PUBLIC_CD_END = "PUBLIC_CD_END";
  static constexpr const char* OPEN_PlotMgr = "OPEN_PlotMgr";
  static constexpr const char* CLOSE_PlotMgr = "CLOSE_PlotMgr";
  static constexpr const char* DailyTurntableMgr = "DailyTurntableMgr";
  static constexpr const char* GAMEINIT = "GAMEINIT";
  static constexpr const char* GAMEWIN = "GAMEWIN";
  static constexpr const char* GAMELOST = "GAMELOST";
  static constexpr const char* OPENCOMBATPANEL = "OPENCOMBATPANEL";
  static constexpr const char* COMBATHURT = "COMBATHURT";
  static constexpr const char* SEND_REPLAYDATA = "SEND_REPLAYDATA";
  static constexpr const char* GET_REPLAYDATA = "GET_REPLAYDATA";
  static constexpr const char* OTHERDEAD = "OTHERDEAD";
  static constexpr const char* UPDATEOnOffEffect = "UPDATEOnOffEffect";

  // The driver of the current fight scene, or none between fight scenes.
  static GameMgr* instance();
  // The result of the last decided fight; cleared at every fight start.
  static bool isWin();
  static void set_isWin(bool value);

  // Test switches of the scene's stored settings; no code sets them.
  bool 是否一刀切 = false;
  bool 是否战斗不掉血 = false;
  std::shared_ptr<CSCheckPointUnit> checkPoint;
  taixuTipCfg* taixuTip = nullptr;
  std::int32_t time = 0;
  std::int32_t maxTime = 0;
  bool IsTimeLock = false;
  bool isAuto = false;
  bool isAutoSkill = false;
  bool isPublicCD = false;
  FunctionType functionType = FunctionType::CBT_normal;
  std::shared_ptr<SkillHurtShow> UIskillHurtShow;
  bool isSaveHpOrMp = false;
  bool isFrozen = false;
  bool isFrozenIdle = false;
  bool isBattleStart = false;
  bool isBattleEnd = false;
  bool isBattleEndBeforWin = false;
  bool isCameraScale = false;
  bool isStart = false;
  std::int32_t level = 0;
  ENavigateAIType navAIType = ENavigateAIType::LOCK_ATK;
  PassType passType = PassType::PT_deal_boss;
  PanelType panelType = PanelType::PT_pve;
  FinishPanelType finishPanelType = FinishPanelType::Instance;
  bool IsPlayPuGongEffect = false;
  bool IsOnTap = false;
  bool missionTwo = false;
  bool missionThree = false;
  bool isFinishEnd = false;
  wf::Ref<BossAnimationMgr> bossAniMgr;
  wf::Ref<CameraAnimationMgr> cameraAnimationMgr;
  float publicCDTime = 0;
  float totalPublicCDTime = 0;
  float _temTime = 0;
  bool isQuited = false;
  bool IsPlayPloting = false;
  std::shared_ptr<CSCheckFinishData> finishData;
  wf::Ref<CameraMouseMove_PVP> cameraMouseMove_PVP;

  // The checkpoint's row; none only before creation.
  checkpointCfg* cfg() const;

  // Engine callbacks: creation (disabled until the fight is set up), the per-frame step and destruction.
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  void OnSceneLoadOK(ZEvent& ev);
  void StartTime(ZEvent& ev);
  void OnQuitGame(ZEvent& ev);
  void StartPlotEvent(ZEvent& ev);
  void EndPlotEvent(ZEvent& ev);
  void UpdateOnOffEffect(ZEvent& ev);
  void EndDailyZhuanpanPlayEvent(ZEvent& ev);

  void UpdataPublicCD();
  void EnterPublicCD(float cdTime);
  void UpdateTime();
  void TriggerBattle(const EntityRef& src);
  // The trigger distance of a list for the current round (monsters 0, others 1, unfinished 2), or 11.
  float CaptainViewRange(std::int32_t type) const;
  void SetAutoMode(bool autoMode);
  void ReActiveGameSpeedBtn(bool active);
  void SetaddSpeedIcon(wf::UISprite* sprite, bool active);
  std::vector<std::string> GetLeadPlusAttStrList() const;
  std::vector<std::string> GetReinPlusAttStrList() const;
  std::vector<std::string> GetSpeCheckPlusAttStrList() const;
  bool IsLeaderPlusAtt() const;
  bool IsReinPlusAtt() const;

  // Results.
  void OnCombatWin(ZEvent& ev);
  void OnCombatLose(ZEvent& ev);
  void PlayEndPlot(ZEvent& ev);
  void PlayCameraAnimationEnd(ZEvent& ev);
  void PlayBattleEndShow();
  void ReqCheckFinish();
  // Stars: the common rule, the copper-monster challenge's and the boss-HP share's.
  std::uint32_t GradeStar();
  std::uint32_t GradeStar(std::int32_t npcRound, std::int32_t useTime, bool isKillBoss);
  std::uint32_t GradeStar(float bossHpPer);
  bool GradeStarType(std::int32_t gradeTypeid, std::int32_t gradeValue);
  std::uint32_t GetListenStar();
  bool IsGradeStar1();
  bool IsGradeStar2();
  bool IsGradeStar3();
  void AllDaed();
  void AllAwait();
  void SendSaveHpMpData(bool isWin);

  // Unit lookups; every list is new.
  EntityList GetAllHostilEntity() const;
  EntityList GetAllFriendsEntity() const;
  EntityList GetAllEnemy(const EntityRef& entity) const;
  EntityList GetAllEnemy(const EntityRef& entity, bool isshaix) const;
  EntityList GetAllAlly(const EntityRef& entity) const;
  EntityList GetAllAlly(const EntityRef& entity, bool isshaix) const;
  EntityRef GetNearestEnemy(const EntityRef& unit) const;
  EntityRef GetCameraShotNearestEnemy(const EntityRef& unit) const;
  EntityRef GetNearestEnemy(const EntityRef& unit, const EntityList& enemies) const;
  EntityRef GetNearestAtkRangedEnemy(const EntityRef& unit, float range) const;
  EntityRef GetNearestAtkRangedEnemy(const EntityRef& unit) const;
  EntityRef GetNearestEntity(const EntityRef& unit, bool isCanMove) const;
  EntityRef GetEntityByID(bool isHero, std::int32_t id) const;

  // Group controls for plots, camera shots and freezing skills.
  void SetFightCtrlUpdateState(bool isState);
  void LockNpcBehaviour();
  void UnLockNpcBehaviour();
  void LockNpcBehaviourIdle();
  void UnLockNpcBehaviourIdle();
  void FreezeSkill(const EntityRef& src, bool bFreeze);

 private:
  template <auto Method>
  void Listen(const char* name, bool on) {
    auto listener = EventFunc<ZEvent>::Bind<Method>(this);
    if (on)
      ZEventCenter::AddEventListener(name, listener);
    else
      ZEventCenter::RemoveEventListener(name, listener);
  }
  void OpenClosingPlot();
  void OpenFinishPanel();
  void LoadHurtPanel();
  void PrepareBossShow(std::int32_t animationId);
  void TimedStart();
  void ApplyCameraLimit();
  void BattleStartBuffs();
  void OnHurtPanelLoaded(wf::Object* asset);
  void ApplyTimeRule();
};

}  // namespace game
