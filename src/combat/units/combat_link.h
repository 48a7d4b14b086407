// What a unit asks of the fight around it: the fight driver's state and lookups, the hero team's camera, the
// replay recorder, effects, the quality controller's particle groups and the HP bars. The fight flow installs its
// own link when a fight scene starts; until then there is no fight (no driver, nothing plays, nobody around), which
// is what a unit shown outside a fight sees. Tests install an arena of their own.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/game_enums.h"
#include "platform/base/maths.h"
#include "platform/base/object.h"
#include "platform/base/value.h"

namespace wf {
class SceneObject;
}

namespace game {

class CombatEntity;
class GameMgr;
class Blood;
class checkpointCfg;
class EnemyDropData;
class EnemyDropItem;
enum class UnitStateID : std::uint8_t;
class UnitStateBase;

// A cast bar over a unit's head, as the HUD makes it.
class CastBarView {
 public:
  virtual ~CastBarView() = default;
  bool hide = false;
  virtual void Init(bool isbreak) { (void)isbreak, hide = false; }
  virtual void SetPb(float ratio) { (void)ratio; }
  virtual void Hide() { hide = true; }
  virtual void Clear() { hide = true; }
};

// What a skill asks the spawner for: one monster as a summon of the caster.
struct SummonOrder {
  std::int32_t id = 0;
  float x = 0, z = 0;
  std::int32_t rot = 0, lv = 0;
  std::int32_t kind = 0;  // the placement list: 0 monsters, 1 others
  bool isFindPos = false;
};

// The replay record's event kinds, stored as plain integers in the record text.
enum class ReplayExecuteType : std::int32_t {
  None = 0,
  GameSpeed = 1,
  Animation = 2,
  Move = 3,
  StopMove = 4,
  UnitState = 5,
  Effect = 6,
  Blood = 7,
  Dead = 8,
  HeroAttr = 9,
  Rage = 10,
};

using UnitList = std::vector<wf::Ref<CombatEntity>>;

class CombatLink {
 public:
  virtual ~CombatLink() = default;

  // The fight driver of the running fight scene; empty outside a fight.
  virtual wf::Ref<GameMgr> gameMgr() const { return {}; }
  // The same driver as a plain object, for the "is there a fight" tests of units.
  virtual wf::Ref<wf::Object> fightDriver() const { return {}; }
  virtual bool isBattleStart() const { return false; }
  virtual bool isBattleEndBeforWin() const { return false; }
  virtual bool IsPlayPloting() const { return false; }
  virtual bool isBattleEnd() const { return false; }
  virtual bool isWin() const { return false; }
  virtual bool isFrozen() const { return false; }
  virtual bool isFrozenIdle() const { return false; }
  // The boss entrance show and the level-end camera animation; a unit stands still while either plays.
  virtual bool IsBossShowPlaying() const { return false; }
  virtual bool IsCameraAnimationPlaying() const { return false; }
  virtual bool IsCameraShotRunning() const { return false; }
  // The checkpoint being fought, or null.
  virtual checkpointCfg* checkpoint() const { return nullptr; }

  // The fight driver's modes: the checkpoint's pass and function types, auto mode, and whether the level runs.
  virtual PassType passType() const { return static_cast<PassType>(0); }
  virtual FunctionType functionType() const { return FunctionType::CBT_normal; }
  virtual bool isAuto() const { return false; }
  virtual bool isStart() const { return false; }
  // The monster side's live list (the camera-shot one while a shot runs), and whether a unit has the element the
  // current round asks for.
  virtual UnitList GetAllMonsters() { return {}; }
  virtual bool IsCurElementNpc(CombatEntity& unit) {
    (void)unit;
    return false;
  }
  // The route guide's two marshal points for the captain: the nearest one ahead and the next; false when either
  // is missing.
  virtual bool GetRotePointGuide(CombatEntity& captain, wf::Value& nearest, wf::Value& next) {
    (void)captain, (void)nearest, (void)next;
    return false;
  }
  // The monster side's death rules for one of its units: noted before its own death (the death list, a robot
  // opponent's slot), and applied after it (kill count, wave end, reserves).
  virtual void MonsterDying(CombatEntity& unit) { (void)unit; }
  virtual void MonsterDead(CombatEntity& unit) { (void)unit; }
  // A drop pickup spawned by a dead unit; daily drops count apart.
  virtual void SpawnDrop(EnemyDropData& drop, CombatEntity& unit, bool daily) { (void)drop, (void)unit, (void)daily; }
  // The hero who has dealt the most damage, or none; the battle camera's dash toward a dying boss.
  virtual wf::Ref<CombatEntity> GetTotalDamageHero() { return {}; }
  virtual void MotionBlur(CombatEntity& unit) { (void)unit; }
  // The round being fought (from 0) and the level's number of monster rounds.
  virtual std::int32_t curRound() const { return -1; }
  virtual std::int32_t totalRounds() const { return 0; }
  // The next round starts when this unit has come near enough; the nearest enemy within a range, or none.
  virtual void TriggerBattle(CombatEntity& unit) { (void)unit; }
  virtual wf::Ref<CombatEntity> GetNearestAtkRangedEnemy(CombatEntity& unit, float range) {
    (void)unit, (void)range;
    return {};
  }
  // A fight-talk term about a unit ("TRIGGER_PLOT"): 6 a monster's lifetime prompt, 7 a revival.
  virtual void TriggerPlot(std::int32_t type, std::int32_t sceneId, CombatEntity& npc) {
    (void)type, (void)sceneId, (void)npc;
  }

  // Lookups of the fight driver.
  virtual wf::Ref<CombatEntity> GetNearestEnemy(CombatEntity& unit) {
    (void)unit;
    return {};
  }
  // The nearest other unit whose canMove equals `isCanMove`, or none.
  virtual wf::Ref<CombatEntity> GetNearestEntity(CombatEntity& unit, bool isCanMove) {
    (void)unit, (void)isCanMove;
    return {};
  }
  // A free stand position on the ring between the two radii around the unit's target; zero when there is none.
  virtual wf::Vector3 CheckTargetPosition(CombatEntity& unit, float minRadius, float maxRadius) {
    (void)unit, (void)minRadius, (void)maxRadius;
    return {0, 0, 0};
  }
  // Own side and the opposite side; with the filter on, portals, gold boxes and unselectable units are left out.
  virtual UnitList GetAllAlly(CombatEntity& unit, bool filter = false) {
    (void)unit, (void)filter;
    return {};
  }
  virtual UnitList GetAllEnemy(CombatEntity& unit, bool filter = false) {
    (void)unit, (void)filter;
    return {};
  }
  // A hero of the team, and a unit of the monster side, by config id.
  virtual wf::Ref<CombatEntity> GetHeroByID(std::int32_t id) {
    (void)id;
    return {};
  }
  virtual wf::Ref<CombatEntity> GetNpc(std::int32_t id) {
    (void)id;
    return {};
  }
  // The 3D touch locks of the global scene objects.
  virtual void Lock3DTouchEvent(const std::string& key) { (void)key; }
  virtual void UnLock3DTouchEvent(const std::string& key) { (void)key; }
  // The hero team's captain, and its camera follow.
  virtual wf::Ref<CombatEntity> captain() const { return {}; }
  virtual void SetCameraTargetObjPoint(CombatEntity& captain, bool isFollowHero) { (void)captain, (void)isFollowHero; }

  // ---- What the hero kind asks of the fight driver and the hero team. ----
  // The driver's battle flag, which a hero raises when it takes on a round and lowers when the round is over.
  virtual void set_isBattleStart(bool value) { (void)value; }
  // The checkpoint's navigation mode: 1 locked on the target, 2 half free, 3 full free.
  virtual std::int32_t navAIType() const { return 1; }
  // The team's wait-for-arrival flag, set by the script layer: an arriving hero stops and reports.
  virtual bool isWaitTargetReached() const { return false; }
  // The team's auto march: (re)started, stepped to its next point (false when there is none), and whether every
  // hero has reached its last move target (so for no team at all).
  virtual void EnterAutoMode(bool isMarshalMove) { (void)isMarshalMove; }
  virtual bool EnterAutoNext() { return false; }
  virtual bool AllHerosIsAIMoveEndReached() { return true; }
  // A new hero's max HP counts into the team's summed max HP.
  virtual void AddHerosMaxHp(float maxHp) { (void)maxHp; }
  // The hero team's death rules for one of its heroes: heard before its own death (a reserve may join), and after
  // it (the team counts it out, passes command on, loses on the last).
  virtual void HeroDying(CombatEntity& hero) { (void)hero; }
  virtual void HeroDead(CombatEntity& hero) { (void)hero; }

  // Damage rules of the fight: the team combo skill in use, the test switches (one-hit kill, no HP loss), drops
  // paid out as a unit loses HP, the fight points around a unit, and the boss-HP reveal of the last round.
  virtual bool IsTeamSkillUsing() const { return false; }
  virtual bool OneHitKill() const { return false; }
  virtual bool NoHpLoss() const { return false; }
  virtual void AddDrop(EnemyDropData& drop, CombatEntity& unit, float hpShare) {
    (void)drop, (void)unit, (void)hpShare;
  }
  virtual void ClearTargetFightPoint(CombatEntity& unit) { (void)unit; }
  virtual void RevealBossHp() {}
  // The fight talk's kill term ("TRIGGER_PLOT").
  virtual void TriggerKillPlot(std::int32_t dieNpcId, std::int32_t userId) { (void)dieNpcId, (void)userId; }

  // The replay: whether one plays back, and recording a unit's event.
  virtual bool IsPlayREC() const;
  virtual void AddData(ReplayExecuteType type, CombatEntity& unit, const wf::ValueArray& values) {
    (void)type, (void)unit, (void)values;
  }

  // Effects by config id, played on or at a unit; shown or hidden with the unit.
  virtual void PlayEffect(std::int32_t id, CombatEntity& source, float lifetime, wf::Vector3 position,
                          wf::Ref<CombatEntity> host, bool isShowInBlack, float playSpeed) {
    (void)id, (void)source, (void)lifetime, (void)position, (void)host, (void)isShowInBlack, (void)playSpeed;
  }
  virtual void SetViewEffect(std::int32_t sourceId, bool isShow) { (void)sourceId, (void)isShow; }
  virtual void PlayShoot(std::int32_t id, CombatEntity& source, wf::Ref<CombatEntity> target, float speed, bool isatk,
                         wf::Vector3 targetPos, std::int32_t tag, std::int32_t skillId) {
    (void)id, (void)source, (void)target, (void)speed, (void)isatk, (void)targetPos, (void)tag, (void)skillId;
  }
  virtual void OnEntityDead(std::int32_t sourceId) { (void)sourceId; }

  // A copy of the loaded asset at a load path ("Effect/benpao.prefab"); null when it is not loaded.
  virtual wf::SceneObject* InstantiateLoaded(const std::string& loadPath) {
    (void)loadPath;
    return nullptr;
  }
  // Loads the asset at a load path; `done` hears it once, or none when it cannot be had (as outside a fight), at
  // once when it is at hand already.
  using OnLoaded = std::function<void(wf::Object* asset)>;
  virtual void LoadAssetAsync(const std::string& loadPath, OnLoaded done) {
    (void)loadPath;
    if (done) done(nullptr);
  }

  // The quality controller's static particle groups: every particle system under an object as one handle.
  virtual std::int32_t BinStaticParticle(wf::SceneObject& root) {
    (void)root;
    return 0;
  }
  virtual void ShowStaticParticle(std::int32_t handle) { (void)handle; }
  virtual void HideStaticParticle(std::int32_t handle) { (void)handle; }
  virtual void UnBinStaticParticle(std::int32_t handle) { (void)handle; }

  // HP bars and the damage summary panel.
  virtual wf::Ref<Blood> AddBlood(CombatEntity& unit) {
    (void)unit;
    return {};
  }
  virtual void RemoveBlood(const wf::Ref<Blood>& bar) { (void)bar; }
  virtual void ShowBlood(const wf::Ref<Blood>& bar, bool show) { (void)bar, (void)show; }
  virtual void SetHp(const wf::Ref<Blood>& bar, float ratio) { (void)bar, (void)ratio; }
  // A floating number over a unit (label kinds of the floating numbers).
  virtual void AddHeadUpBlood(bool isHero, const std::string& text, std::int32_t labelType, wf::Vector3 position,
                              std::int32_t unitId, bool isbuff, std::int32_t index) {
    (void)isHero, (void)text, (void)labelType, (void)position, (void)unitId, (void)isbuff, (void)index;
  }
  virtual void AddSkillHurt(CombatEntity& unit, CombatEntity& target, float amount) {
    (void)unit, (void)target, (void)amount;
  }

  // ---- What the skill rules ask of the fight (the fight driver, the teams, the HUD and the effects). ----
  // The player's heroes of the current fight.
  virtual UnitList PlayerHeroes() { return {}; }
  // A floating panel of a kind over the unit, filled from the texts.
  virtual void FloatText(std::int32_t kind, float offset, const std::vector<std::string>& args, CombatEntity& unit) {
    (void)kind, (void)offset, (void)args, (void)unit;
  }
  // A new cast bar over the unit; none while the HUD has no place for it.
  virtual std::shared_ptr<CastBarView> AddProgressBar(CombatEntity& unit, bool breakskill) {
    (void)unit, (void)breakskill;
    return nullptr;
  }
  virtual void ShowFocus(CombatEntity& unit, bool show) { (void)unit, (void)show; }
  // The skill-damage counter: a damage or heal amount of a skill, its panel, and forgetting a broken cast.
  virtual void AddSkillHurt(CombatEntity& unit, CombatEntity& target, float amount, std::int32_t skillId) {
    (void)skillId;
    AddSkillHurt(unit, target, amount);
  }
  virtual void SkillHurtPlay(CombatEntity& unit, std::int32_t funType, std::int32_t skillId, bool isLast) {
    (void)unit, (void)funType, (void)skillId, (void)isLast;
  }
  virtual void ClearSkillShow(std::int32_t unitId, std::int32_t skillId) { (void)unitId, (void)skillId; }
  virtual void PlaySound(std::int32_t id) { (void)id; }
  // The other units stop while a close-up runs; the camera's close-up cut short.
  virtual void FreezeSkill(CombatEntity& caster, bool freeze) { (void)caster, (void)freeze; }
  virtual void ScalerClear() {}
  // The battle camera's skill close-up on the caster, and a skill's shake: kind 1 the vertical bob, kind 2 the
  // viewport jitter.
  virtual void Scaler(CombatEntity& caster, float zoomInTime, float waitTime, float zoomOutTime, wf::Vector3 offset) {
    (void)caster, (void)zoomInTime, (void)waitTime, (void)zoomOutTime, (void)offset;
  }
  virtual void CameraShake(std::int32_t kind, float fps, float time, float strength) {
    (void)kind, (void)fps, (void)time, (void)strength;
  }
  virtual void ClearLoopEffect(std::int32_t sourceId, std::int32_t effectId) { (void)sourceId, (void)effectId; }
  // The live effect object of that id on the unit, or none.
  virtual wf::Ref<wf::SceneObject> LiveEffect(std::int32_t sourceId, std::int32_t effectId) {
    (void)sourceId, (void)effectId;
    return {};
  }
  // The fight talk's skill-used term.
  virtual void TriggerSkillPlot(std::int32_t userId, std::int32_t skillId) { (void)userId, (void)skillId; }
  // The last walkable point on the straight line from start toward end (start itself when the first step is
  // blocked): a forced move stops at an obstacle. With no fight no ground is known to be walkable: the unit stays.
  virtual wf::Vector3 GetTargetPointInConnect(wf::Vector3 startPoint, wf::Vector3 endPoint) {
    (void)endPoint;
    return startPoint;
  }
  // A forced-movement state of that kind put on the unit with its arguments: made by the maker registered for the
  // kind (the unit states register theirs), configured and added to the unit.
  virtual void StartUnitState(CombatEntity& unit, UnitStateID state, const wf::ValueArray& args);
  using UnitStateMaker = std::function<std::shared_ptr<UnitStateBase>()>;
  static void RegisterUnitState(UnitStateID state, UnitStateMaker maker);
  // The spawner's summon, its appearance effect and attribute overrides; none when it could not make one.
  virtual wf::Ref<CombatEntity> CreatSummon(const SummonOrder& order, CombatEntity& caster) {
    (void)order, (void)caster;
    return {};
  }
  virtual void SetSummonEffect(CombatEntity& summon, std::int32_t effectId) { (void)summon, (void)effectId; }
  virtual void SetMosterAttribute(CombatEntity& summon, const std::string& key, float value) {
    (void)summon, (void)key, (void)value;
  }
  // Whether a monster-side unit was placed from the level's "others" list.
  virtual bool IsOthersPlaced(CombatEntity& unit) {
    (void)unit;
    return false;
  }
  // ---- What the buff rules ask of the fight. ----
  // Hides or shows an HP bar for the hide state (its bar part goes too).
  virtual void SetBloodHide(const wf::Ref<Blood>& bar, bool hide) { (void)bar, (void)hide; }
  // The caster's squad for the skill buff rules: the player's heroes for a hero, the wave's hostile hero NPCs for
  // a hero NPC, nobody for other kinds.
  virtual UnitList GetSquad(CombatEntity& caster) {
    (void)caster;
    return {};
  }
  // Every hostile unit of the fight (the camera-show ones while a camera shot runs).
  virtual UnitList GetAllHostiles() { return {}; }
  // The attack shared by the buffs given to all hostiles at once, and the register of those buffs that hostiles
  // spawned later also receive.
  virtual float scrAtkInAllBuff() const { return 0; }
  virtual void set_scrAtkInAllBuff(float value) { (void)value; }
  virtual void AddGlobalBuff(std::int32_t buffId) { (void)buffId; }

  // ---- What the AI rules and the team combo skill ask of the fight. ----
  // The fight driver's hostile and friend-side lists, in its order.
  virtual UnitList GetAllHostilEntity() { return {}; }
  virtual UnitList GetAllFriendsEntity() { return {}; }
  // Whether a monster of that config id died in this fight.
  virtual bool IsInDeathList(std::int32_t id) {
    (void)id;
    return false;
  }
  // The camera-show fighters of the side opposite the unit: the enemies it meets while a camera shot runs.
  virtual UnitList GetAllAniList(CombatEntity& unit) {
    (void)unit;
    return {};
  }
  // The camera-show fighter of that id, or none.
  virtual wf::Ref<CombatEntity> GetAniShowNpc(std::int32_t id) {
    (void)id;
    return {};
  }
  // Whole seconds of level time used: the time limit less the time left.
  virtual std::int32_t LevelTimeUsed() const { return 0; }
  // The fight driver freezes every unit but the heroes, as for a plot.
  virtual void LockNpcBehaviour() {}
  // The follow camera glides to a hero or a monster-side unit; `aiId` comes back with "Camera_MOVE_COMPLETE".
  virtual void MoveCamera(bool isHero, std::int32_t id, bool isMove, float time, std::int32_t aiId) {
    (void)isHero, (void)id, (void)isMove, (void)time, (void)aiId;
  }
  // A floating panel of a kind that belongs to no unit, filled from the texts.
  virtual void FloatPanel(std::int32_t kind, float offset, const std::vector<std::string>& args) {
    (void)kind, (void)offset, (void)args;
  }
  // The team combo skill's camera: its view, the way back at its end and the cut at a win.
  virtual void PlayTeamSkillCamera() {}
  virtual void StopTeamSkillCamera() {}
  virtual void BreakTeamSkillCamera() {}
  // The combo's damage summary on the fight driver's panel: time type 0 starts it, 1 finishes it (for the hero).
  virtual void TeamSkillHurtShow(wf::Ref<CombatEntity> hero, std::int32_t type, std::int32_t timeType) {
    (void)hero, (void)type, (void)timeType;
  }
  // ---- What portals and drop pickups ask of the fight. ----
  // The monster side's container of spawned units (null: the scene root); a unit it keeps outside the waves; the
  // fight's boss; the hero team entering battle with the battle marked as started.
  virtual wf::SceneObject* monsterContainer() { return nullptr; }
  virtual void AddNpc(CombatEntity& unit) { (void)unit; }
  virtual void SetBoss(CombatEntity& unit) { (void)unit; }
  virtual void PortalBattleStart() {}
  // The hero with the lowest HP and the hero nearest to a point, or none; a pickup leaving the drop manager's list.
  virtual wf::Ref<CombatEntity> GetHPMinHero() { return {}; }
  virtual wf::Ref<CombatEntity> GetNearestHero(wf::Vector3 position) {
    (void)position;
    return {};
  }
  virtual void RemoveDrop(EnemyDropItem& item) { (void)item; }

  // The link in force: the installed one, else the empty one.
  static CombatLink& Current();
  static void Install(std::unique_ptr<CombatLink> link);
};

}  // namespace game
