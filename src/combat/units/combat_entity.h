// The common base of every fighting unit: identity and configuration, combat attributes, the values buffs set,
// state flags, the owned controllers and timers. It stands on the path agent. The unit kinds derive from it and
// fill it in their creation; its behaviour lives in several sources named for what they do:
//   combat_entity.cpp            properties, small queries, the attack-point ring and movement requests
//   combat_entity_life.cpp       Init, activation, showing and hiding, Clear, delayed calls
//   combat_entity_update.cpp     the per-frame update, the one-second tick and the auras
//   combat_entity_states.cpp     forced-movement states and the buff-driven special states
//   combat_entity_damage.cpp     damage, healing, rage and death
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "combat/units/ai_path.h"
#include "combat/units/e_behavior_id.h"
#include "combat/units/entity_enum.h"
#include "combat/units/unit_state_base.h"
#include "core/event_bus.h"
#include "data/game_enums.h"
#include "platform/base/delegate.h"
#include "platform/base/maths.h"
#include "platform/base/value.h"

namespace wf {
class SkinnedMeshRenderer;
class ParticleSystem;
class BlobShadow;
class Shader;
class Collider;
class BoxCollider;
}  // namespace wf

namespace game {

class AnimationRunner;
class FightCtrl;
class BuffCtrl;
class HatredCtrl;
class IBehaviorCtrl;
class PlotFightTalkMgr;
class Blood;
class BloomEffect;
class GameMgr;
class Skill;
class AIObject;
class AngleEntity;
class CombatAttPlus;
class CSSkillData;
class EnemyDropData;
class UnitStateBase;
class shaderBuff;
class skillCfg;
namespace FightEnum {
enum class EDamageType : std::int32_t;
}
namespace BuffEnum {
enum class EBuffState : std::uint64_t;
}
using BuffEnum::EBuffState;
using FightEnum::EDamageType;

class CombatEntity : public AIPath {
 public:
  CombatEntity();
  ~CombatEntity() override;

  static constexpr const char* FORCE_SHIFT_OVER = "FORCE_SHIFT_OVER";
  // The looks below send their properties only to materials of the character shader.
  static constexpr const char* kCharacterShader = "MarvokeShader/Characters/CharactersTemplateWithNormal";
  // The template whose shader list holds the bloom shader (entry 0) and the afterimage shader (entry 1).
  static constexpr const char* kShaderListAsset = "Misc/allShader/allShaders.prefab";

  // ---- Identity and configuration: filled by the kind's creation. ----
  std::string showname;
  UnitCamp unitCamp = UnitCamp::NEUTRAL;
  std::uint32_t playerId = 0;
  std::int32_t id = 0;
  std::string icon;
  std::string largeIcon;
  std::string bossshow;
  std::string headicon;
  std::int32_t IntelligenceTip = 0;
  float scale = 0;
  bool isSummonMonster = false;
  float _halfwidth = 0;  // storage of halfwidth, unscaled
  HERO_TYPE heromajor{};
  float atkEffDelayTime = 0;
  std::string skills;
  std::map<std::uint32_t, std::shared_ptr<CSSkillData>> skillDic;
  std::vector<std::int32_t> godEquipAwakenSkillIDs;
  std::vector<std::int32_t> godEquipAwakenSkillGradeIDs;
  std::int32_t awakenLv = 0;
  float lucencyWait = 0;
  std::int32_t islucency = 0;
  float lucencytime = 0;
  bool elite = false;
  bool isAim = false;
  std::int32_t dutytype = 0;
  std::int32_t ifattacked = 0;
  std::vector<std::shared_ptr<EnemyDropData>> dropRwards;
  std::string storyId;
  std::int32_t elementEff = 0;
  std::int32_t atkedEff = 0;
  std::int32_t deathEffect = 0;
  std::int32_t taixudeatheffect = 0;
  std::int32_t reviveEffectId = 0;
  std::int32_t appeareffect = 0;
  wf::Vector3 startPos{0, 0, 0};
  wf::Quaternion startRotation{1, 0, 0, 0};
  float atkDis = 0;
  float viewDis = 0;
  float originSpeed = 0;
  std::int32_t UINamePos = 0;
  float headBloodPos = 0;
  SEX_TYPE sexType{};
  std::int32_t initBehavior = 0;
  std::int32_t effect_leader = 0;
  bool isRuneffect = true;
  std::int32_t country = 0;
  UnitTag atkUnitTag = UnitTag::Hero;
  UnitTag unitTag = UnitTag::Hero;
  UnitType _unitType = UnitType::Captain;  // storage of unitType
  std::int32_t viewLevel = 0;
  std::int32_t viewGrade = 0;
  std::int32_t level = 0;
  std::int32_t atkType = 0;
  std::int32_t damageType = 0;
  std::int32_t starLevel = 0;
  std::int32_t rageGrowth = 0;
  HERO_ELEMENT element{};
  std::int32_t superArmor = 0;
  float superArmorTime = 0;
  std::int32_t beHurtAnger = 0;

  // ---- Combat attributes: rewritten by CalcuFinalProp whenever buffs change. ----
  float atkPower = 0;
  float atkPowerP = 0;  // read by the damage formula; nothing in the client sets it
  float atkPowerL = 0;
  float PD = 0;
  float MD = 0;
  float defenseP = 0;
  float defenseL = 0;
  float _hp = 0;  // storage of hp
  float maxHp = 0;
  float HPSecDecPer = 0;
  float HPSecDecNum = 0;
  float HPRstNum = 0;
  float HPRstPer = 0;
  float hits = 0;
  float dodge = 0;
  float wreck = 0;
  float withstand = 0;
  float crit = 0;
  float tenacity = 0;
  float hitsP = 0;
  float dodgeP = 0;
  float wreckP = 0;
  float withstandP = 0;
  float critP = 0;
  float tenacityP = 0;
  float critHurt = 0;
  float rHurt = 0;
  float cureP = 0;
  float hurtP = 0;
  float hurtL = 0;
  float finalHurt = 0;
  float atkSpeed = 0;
  float runSpeed = 0;
  float atkRange = 0;
  float maxRage = 0;
  float findEnemyRange = 0;
  float rage = 0;
  std::int32_t stable = 0;
  std::int32_t notInvade = 0;
  std::int32_t unyielding = 0;
  float modelScale = 0;
  float vampire = 0;
  float tauntDistance = 0;
  std::int32_t angerSecDecNum = 0;
  std::int32_t curAntiNum = 0;

  // ---- Values buffs set (0 = not set). The lists alias the buff controller's own. ----
  std::shared_ptr<std::map<std::int32_t, std::int32_t>> NDPNum;
  std::shared_ptr<std::vector<std::int32_t>> AddDamageSkillIDs;
  std::shared_ptr<std::vector<std::int32_t>> AddDamageValue;
  std::shared_ptr<std::vector<std::int32_t>> AddDamageValuePer;
  std::int32_t inUseAntiNum = 0;
  std::int32_t curShieldNum = 0;
  std::int32_t hidePart = 0;
  std::int32_t restraintCountryType = 0;
  float restraintCountryPer = 0;
  std::int32_t restraintStateType = 0;
  float restraintStatePer = 0;
  std::int32_t NDPAddBuff = 0;
  std::int32_t NDPAddBuff02 = 0;
  std::int32_t BeAttackedLaterSkillID = 0;
  std::int32_t BeAttackedLaterEffectID = 0;
  std::int32_t BeattackedLaterSpeed = 0;
  std::int32_t DeathLaterEffectID = 0;
  std::int32_t DeathLaterHeroID = 0;
  std::int32_t DeathLaterSpeed = 0;
  std::int32_t AntiEndEffectID = 0;
  std::int32_t AuraAddHPRadius = 0;
  std::int32_t AuraAddHPNum = 0;
  std::int32_t AuraAddHPPer = 0;
  std::int32_t AuraReduceHPRadius = 0;
  std::int32_t AuraReduceHPNum = 0;
  std::int32_t AuraReduceHPPer = 0;
  float ActiveSkillDamageAddPer = 0;
  float AddAngerRatio = 0;
  std::int32_t hpLineNum = 0;
  std::int32_t hpLineBuffID = 0;
  std::int32_t hpLineUpBuffID = 0;
  std::int32_t hpLineCleaveAddBuff = 0;
  std::int32_t hpLineUpFrameCount = 0;
  float controlBuffTimeBonus = 0;
  float controlBuffTimeBonusPer = 0;
  std::int32_t runeDisappearTime = 0;
  std::int32_t runeTakeEffectNum = 0;
  std::int32_t runeTakeEffectBuffID = 0;
  std::int32_t runeTakeEffectBuffID01 = 0;
  std::int32_t runeTakeEffectBuffID02 = 0;
  float godDownTweenTime = 0;
  std::int32_t antiDebuffDiscreteID = 0;
  std::int32_t antiDebuffDiscreteAddBuffID = 0;
  std::int32_t discreteBuffID = 0;
  float discreteBuffTime = 0;
  float discreteBuffTimer = 0;
  float petrifiedChangeTime = 0;
  std::int32_t changeOldSkillID = 0;
  std::int32_t changeNewSkillID = 0;
  std::int32_t changeSkillPro = 0;
  std::int32_t whenCritAddBuffID = 0;
  std::int32_t thumpSkillID = 0;
  float thumpAddValue = 0;
  std::int32_t tankBuffID = 0;
  std::int32_t HTBuffID = 0;
  std::int32_t cleaveSkillID = 0;
  std::int32_t cleaveBuffID = 0;
  std::int32_t reduceRageNum = 0;
  std::int32_t deathHarvestLine = 0;
  std::int32_t deathHarvestPer = 0;
  std::int32_t resistanceCountryType = 0;
  float resistanceCountryPer = 0;
  std::shared_ptr<CombatAttPlus> attPlus;

  // ---- State flags. ----
  bool canAttack = false;
  bool isStun = false;
  bool isDeath = false;
  bool isRevive = false;
  bool isFend = false;
  bool isKnockingUp = false;
  bool isKnockingDown = false;
  bool isMovement = false;
  bool isNotSelected = false;
  bool IsCheckTarget = false;
  bool IsAutoMove = false;
  bool IsMarshalMoving = false;
  bool IsBirthEffect = false;
  bool isAttack = false;
  bool canFight = false;
  bool _isSkillFrozen = false;
  bool isImmediateActive = false;
  bool isSummoning = false;
  bool _forceShift = false;
  bool IsShowRender = false;
  bool bStartMove = false;
  bool isDoubleClick = false;
  bool isShowGhost = false;
  DeadType deadType = DeadType::normal;

  // ---- Owned parts and links. Controllers are released at the frame's end: one may be running. ----
  wf::Ref<AnimationRunner> characterAnim;
  std::shared_ptr<FightCtrl> fightCtrl;
  std::shared_ptr<BuffCtrl> buffCtrl;
  std::shared_ptr<HatredCtrl> hatredCtrl;
  wf::Ref<wf::SkinnedMeshRenderer> skinMeshRender;
  wf::Ref<Blood> blood;
  std::shared_ptr<PlotFightTalkMgr> PlotFightMgr;
  wf::Ref<wf::BlobShadow> shadow;
  wf::Ref<GameMgr> gameMgr;
  std::vector<std::shared_ptr<UnitStateBase>> unitstatelist;  // oldest first
  std::vector<std::shared_ptr<AIObject>> AIDelayList;
  std::vector<std::uint32_t> delayList;
  std::vector<wf::Ref<CombatEntity>> hitList;  // scratch of area tests
  ZEvent evNpcReduceHp{"NPC_HP"};
  ZEvent evBekilled{"EV_BE_KILLED"};
  wf::Ref<wf::SceneObject> pTarget;
  std::vector<wf::Action> OnTargetCalls;
  wf::Ref<wf::SceneObject> mModel;

  // ---- Timers and counters. ----
  float oneSecTimer = 0;
  float oneSecAddHPTickTime = 0;
  float oneSecReduceHPTickTime = 0;
  float oneSecAddAngerTickTime = 0;
  float oneSecAuraAddHPTime = 0;
  float oneSecAuraReduceHPTime = 0;
  float starAttackTime = 0;
  float curSuperArmorTime = 0;
  float curSuperArmor = 0;
  float runeTime = 0;
  std::int32_t runeNum = 0;
  std::int32_t runeNumAllSkill = 0;
  float dealyBackMoveCameraTime = 0;
  float deathTime = 0;
  float totalDamage = 0;

  // ---- Targeting. ----
  wf::Ref<CombatEntity> _atkTarget;
  wf::Ref<CombatEntity> _aKill;
  std::int32_t _aKillId = 0;  // the last attacker's id, readable after its object is gone
  std::int32_t atkpoint = -1;
  wf::Ref<CombatEntity> atkpointEntity;
  std::vector<bool> isAtkpoint;
  std::int32_t pointNum = 0;
  std::shared_ptr<AngleEntity> _angleEntity;
  std::int32_t _effectid = 0;
  std::int32_t _effectSpeed = 0;
  std::int32_t staticEffectUId = 0;

  // ---- Movement and geometry. ----
  wf::Vector3 _position{0, 0, 0};
  wf::Vector3 InitPosition{0, 0, 0};
  float RvoRadius = 0;
  mutable float _radius = 0;
  wf::Ref<wf::Collider> _collider;

  // ---- Visual state. ----
  std::vector<wf::Ref<wf::SkinnedMeshRenderer>> hideList;
  ModelScaleTween modelScaleTween = ModelScaleTween::None;
  PetrifiedTween petrifiedTween = PetrifiedTween::None;
  float godDownValue = 0;
  float godDownAddValue = 6;
  float curPetrifiedValue = 0;
  float beforModelScale = 0;
  float modelScaleBetweenValue = 0;
  float curModelScaleValue = 0;
  wf::Color colorchange{0, 0, 0, 0};
  wf::Ref<wf::ParticleSystem> lucencyps;
  wf::Ref<wf::ParticleSystem> runEffPS;
  std::array<wf::Ref<wf::ParticleSystem>, 5> atkedEffPS;
  std::array<float, 5> atkedEffpsTimes{};
  std::int32_t shaderLv = 0;
  std::int32_t curShaderlv = 0;
  // Named as the character shader's uniforms, which the type description and the looks use as they stand.
  // NOLINTBEGIN(bugprone-reserved-identifier)
  wf::Color _RimColor{0, 0, 0, 1};
  float _RimPower = 0;
  float _EmissionP = 0;
  // NOLINTEND(bugprone-reserved-identifier)
  std::string AtkedEffName = "shouji";
  float duration = 2;
  float interval = 0.1f;
  float Intension = 1;
  std::vector<wf::Ref<wf::SkinnedMeshRenderer>> meshRender;
  wf::Ref<wf::Shader> ghostShader;
  std::vector<std::shared_ptr<shaderBuff>> ghostShowList;
  std::vector<std::shared_ptr<shaderBuff>> susanooList;
  std::vector<std::shared_ptr<shaderBuff>> bloomList;
  float lastTime = 0;
  wf::Vector3 lastPos{0, 0, 0};
  float susanooScale = 1.5f;
  wf::Vector3 offset{0, 0, 0};
  wf::Ref<wf::SceneObject> susanooObj;
  wf::Ref<BloomEffect> curBloom;
  std::int32_t curIndex = 0;

  // ---- Properties. ----
  float halfwidth() const;  // scaled by `scale` when it is above 0
  void set_halfwidth(float v) { _halfwidth = v; }
  std::int32_t PerHP() const;  // whole per cent, rounded up
  virtual float hp() const { return _hp; }
  virtual void set_hp(float v) { _hp = v; }
  virtual UnitType unitType() const { return _unitType; }
  virtual void set_unitType(UnitType v) { _unitType = v; }
  bool isSkillFrozen() const;
  void set_isSkillFrozen(bool v);
  bool isFrozen() const;
  void set_isFrozen(bool v);
  bool forceShift() const { return _forceShift; }
  void set_forceShift(bool v);
  wf::Vector3 position() const;
  void set_position(wf::Vector3 v);
  const std::shared_ptr<AngleEntity>& angleEntity() const { return _angleEntity; }
  void set_angleEntity(std::shared_ptr<AngleEntity> slot);
  void set_canMove(bool value) override;
  static wf::SceneObject* moveTargetRoot();
  // Reading searches a new target first when the stored one is gone, dead or unselectable: the search is part of
  // the read, as every caller (scripts too) expects.
  virtual wf::Ref<CombatEntity> atkTarget() const;
  // Every write frees the ring point held on the old target's ring.
  virtual void set_atkTarget(wf::Ref<CombatEntity> value);
  float Radius() const;  // caches the collider radius on first read
  wf::BoxCollider* boxCollider();
  std::shared_ptr<IBehaviorCtrl> bvrCtrl() const { return bvrCtrl_; }
  void set_bvrCtrl(std::shared_ptr<IBehaviorCtrl> ctrl);

  // Buff states: true when every bit of the flag is set in the buff controller's mask.
  bool HasState(EBuffState state) const;
  bool disMove() const;
  bool disNormalattack() const;
  bool disUseskill() const;
  bool dizzy() const;
  bool antiControl() const;
  bool antiHurt() const;
  bool antiNum() const;
  bool shield() const;
  bool antiMove() const;
  bool antiBuff() const;
  bool antiBreak() const;
  bool countryRestraint() const;
  bool stateRestraint() const;
  bool AuraAddHP() const;
  bool AuraReduceHP() const;
  bool NearDeathProtect() const;
  bool BeAttackedLater() const;
  bool DeathLater() const;
  bool isHide() const;
  bool isPauseUpdate() const;
  bool disUseActionSkill() const;
  bool isBerserker() const;
  bool isHpLineState() const;
  bool runeState() const;
  bool godDownState() const;
  bool antiDebuffDiscrete() const;
  bool isPetrified() const;
  bool isChangeSkill() const;
  bool isWhenCritAddBuff() const;
  bool isThumpState() const;
  bool isReduceRageHp() const;
  bool runeStateAllSkill() const;
  bool isDeathHarvest() const;
  bool isResistanceCountry() const;
  bool isTimeBomb() const;
  bool isPlagueDust() const;
  bool isInfection() const;
  bool isFierceWind() const;

  // ---- Small queries. ----
  void AddDelayId(std::uint32_t id);
  bool TargetBuffCheck(std::int32_t buffID);
  std::shared_ptr<Skill> GetActiveSkill();

  // ---- Engine callbacks. ----
  void Start() override {}  // units search only on request
  void Update() override { UnitUpdate(); }
  void OnDestroy() override;

  // ---- Movement (path agent on the unit). ----
  void OnTargetReached() override;
  virtual void UpdateMove() {}
  virtual void UpdateTargetPos(wf::Vector3 targetPos, wf::Action OnTargetCall = {});
  virtual void StopMove(bool isPlayAnim);
  virtual void FendMove();
  virtual void SetRunSpeed(float value);
  void LookAt(wf::Vector3 point);
  void LookAtTarget(wf::Vector3 point);
  void Arrive(wf::Vector3 point);
  void RequestAstarPath(wf::Vector3 point, const wf::Seeker::PathCallback& callback);
  void RemovePathCallback(const wf::Seeker::PathCallback& callback);
  void UpdateYPos();
  wf::Vector3 getAtkpos(CombatEntity& killer);
  std::int32_t getposid(std::int32_t i);
  static float VectorAngle(wf::Vector3 from, wf::Vector3 to);

  // ---- Lifecycle. ----
  virtual void Init();
  virtual void OnTriggerFun(std::int32_t effectId);
  void OnViewModel();
  void SetViewModel(bool isShow);
  virtual void UnitUpdate();
  void OneSecAddHP();
  void OneSecReduceHP();
  void OneSecAuraAddHP();
  void OneSecAuraReduceHP();
  virtual void StopDelayedCalls();
  virtual void Clear();
  virtual void FocusAttack(wf::Ref<CombatEntity> focus);

  // ---- Hooks the kinds fill. ----
  virtual void OnCheckTarget() {}
  virtual void OnUseingSkill(std::int32_t skillID) { (void)skillID; }
  virtual void OnLevelTime() {}
  virtual void OnAttckTime() {}
  virtual void OnDelayTime() {}
  virtual void SearchAtkTarget();
  virtual void CalcuFinalProp() {}
  virtual void AfterAttack() {}
  virtual void AIMonsterDead(std::int32_t murderID) { (void)murderID; }
  virtual void AIBeAttacked() {}
  virtual void ATKDEBUFF() {}
  virtual void AGAINATTACK() {}
  virtual void AIOtherDead(ZEvent& e) { (void)e; }
  virtual void Answer(ZEvent& e) { (void)e; }
  virtual void ClosePlot(ZEvent& e) { (void)e; }
  virtual void MoceCameraEnd(ZEvent& e) { (void)e; }
  virtual std::int32_t GetSlotValue() { return 0; }
  virtual void AssinPlusAtt() {}

  // ---- Damage, healing, rage and death. ----
  virtual void AddRage(float delta);
  virtual void BeAttacked(std::int32_t hp, wf::Ref<CombatEntity> src, EDamageType damageType, std::int32_t skillID);
  void ReduceHP(float delta, wf::Ref<CombatEntity> src, EDamageType damageType, bool isRepaly = false,
                bool isActionSkill = false, std::int32_t neardeathprotect = 0, std::int32_t buffId = 0);
  void AddHP(float delta);
  virtual void Addhurt(float delta);
  virtual void UpdateHpBar();
  void RuneAction(wf::Ref<CombatEntity> src, skillCfg* cfg);
  void BeAttackedBuffAction(wf::Ref<CombatEntity> src, skillCfg* cfg);
  void BreakSuperArmor();
  virtual void Dead();
  void ReplayDead();
  void WinDead();
  void Suicide();
  void Revive();
  void SetAttr(const std::string& key, float value);
  void ShootEffect();

  // ---- Forced-movement states. ----
  template <class T>
  std::shared_ptr<T> AddState(const wf::ValueArray& args);
  void AddState(std::shared_ptr<UnitStateBase> state);
  void DelState(const std::shared_ptr<UnitStateBase>& state);
  void UpdateUnitState();
  void RemoveAllStates();

  // ---- Buff-driven special states. ----
  void EnterGodDown();
  void ExitGodDown();
  void UpdateGodDown();
  void EnterPetrified();
  void ExitPetrified();
  void UpdatePetrified();
  void OpenTaunt();
  void CloseTaunt();
  void EnterTankState();
  void ExitTankState();
  void TankState(ZEvent& ev);
  void AllyAddBuff(std::int32_t buffID);
  void EnterCleave();
  void ExitCleave();
  void OnCleave(ZEvent& ev);
  void DiscreteBuffUpdate();
  void AddBuffOnShiliFuben();
  void AddPowerBuff(std::int32_t buff, std::int32_t allConfigId);
  void LoopAddBuff(std::int32_t buffId, std::int32_t delaytime);
  void AddArenaBuff(std::int32_t buffId);
  void AddPetBuff();

  // ---- Looks. ----
  void ShaderBuffInit();
  void ShaderBuffDestory();
  void ShaderBuffDead();
  void EnterGhost(std::int32_t index);
  void ExitGhost();
  void GhostUpdate();
  void EnterSusanoo(std::int32_t index);
  void ExitSusanoo();
  void SusanooUpdate();
  void EnterPartBloom(std::int32_t index);
  void ExitPartBloom();
  void BloomUpdate();
  void atkedEffRefresh();
  void RefreshShader();
  // Floats: "_EmissionP", "_RimPower", "_Mytsxf", "_MyShihuachengdu"; the colour: "_RimColor".
  void RefreshShaderProperty(const std::string& key, float value);
  void RefreshShaderProperty(const std::string& key, const wf::Color& value);
  void ChangeShader();
  void PlayHpTextEffect(float delta, std::int32_t labelType);
  void PlayHpTextEffect(const std::string& delta, std::int32_t labelType, std::int32_t index);
  void SetModelScale();
  void UpdateScale();
  void UpdateRunEff();
  void SetNotSelected(bool p);
  void SetHidePart(std::int32_t hide);
  void SetDistortion(bool isShow, float delayTime);
  void SetDistortion(bool isShow);
  void lucency();

  // The transform's instance id: the key of this unit in events and effects.
  std::int32_t TransformId() const;

  // ---- Asked by the skill rules. ----
  wf::Ref<CombatEntity> lastEntity;  // the attack target of the previous hit, for the repeated-attack hook

 private:
  void OneSecondTick();
  void HealAura(bool testState);
  void DamageAura(bool testState, bool toPanel);
  void FreeRingPoint();
  void ReleaseAngleSlot();
  void RemoveStateListeners();
  void RemoveCameraBloom();
  // The hit reactions: the plain flinch, and the one that breaks a normal skill once the super armor is gone.
  void normolPalyAttacked(EDamageType damageType);
  void BreakSkillPalyAttacked(EDamageType damageType);
  void ShowHpText(const std::string& text, std::int32_t labelType, bool isbuff, std::int32_t index);
  wf::Ref<wf::Object> fightDriver_;  // the fight driver as the link gave it at Init; dropped by Clear
  std::shared_ptr<IBehaviorCtrl> bvrCtrl_;
  std::vector<std::shared_ptr<UnitStateBase>> stepScratch_;
};

template <class T>
std::shared_ptr<T> CombatEntity::AddState(const wf::ValueArray& args) {
  auto state = UnitStateBase::CreateState<T>();
  state->SetParams(args);
  AddState(std::static_pointer_cast<UnitStateBase>(state));
  return state;
}

}  // namespace game
