// A unit's skill controller: its skill list, the use checks, the automatic choice and the cast with its hit
// resolutions, forced movement and summons. Its operations live in sources named for what they do:
//   fight_ctrl.cpp          the skill list and its lookups
//   fight_ctrl_choice.cpp   the use checks, the automatic choice and the entry points that start casts
//   fight_ctrl_cast.cpp     the cast timeline: start, per-frame step, end, break, clear, pause
//   fight_ctrl_target.cpp   the attack target at cast start and the hit lists
//   fight_ctrl_resolve.cpp  one resolution and the pending delayed ones
//   fight_ctrl_move.cpp     forced movement and summons
//   fight_ctrl_show.cpp     effects, shakes, close-up and cast bar as the cast asks for them
// A buff roll, a splash hit or a listener may break the cast or kill the caster inside any step, so the steps
// recheck after each call out and hold the skill and the controller alive across it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "combat/rules/fight_enum.h"
#include "core/event_bus.h"
#include "platform/base/maths.h"
#include "platform/base/object.h"

namespace game {

class CombatEntity;
class Skill;
class DamageSeparationSkill;
class skillCfg;
class CastBarView;

class FightCtrl : public wf::Object, public std::enable_shared_from_this<FightCtrl> {
 public:
  using UnitList = std::vector<wf::Ref<CombatEntity>>;
  using SkillPtr = std::shared_ptr<Skill>;

  explicit FightCtrl(CombatEntity* owner);
  ~FightCtrl() override;

  wf::Ref<CombatEntity> entity;
  std::vector<SkillPtr> skillList;  // a skill's index is its position in the list
  std::int32_t lastUseSkillID = 0;  // -1 once a follow-up has been tried on it
  std::int32_t AInextUseSkillIndex = -1;
  std::int32_t nextUseSkillIndex = -1;
  std::int32_t curUseSkillIndex = -1;
  SkillPtr curUseSkill;
  wf::Vector3 curSkillUsePos{0, 0, 0};
  std::optional<std::vector<std::string>> curSkillActions;
  std::optional<std::vector<float>> curSkillActionTimes;
  std::int32_t curSkillActionIndex = -1;
  float curSkillActionStartTime = 0;
  std::int32_t skillState = 0;  // ESkillState bits
  FightEnum::ESkillStateEvent skillEffectState = FightEnum::ESkillStateEvent::ESKILL_EVENT_BEFORE;
  float realUseSkillTime = 0, curTime = 0, skillRstTime = 0, shootSkillRstTime = 0, skillRstEndTime = 0,
        endUseSkillTime = 0;
  std::int32_t activecount = -1;
  bool isSkillBreak = false;
  wf::Vector3 center{0, 0, 0}, lastCenter{0, 0, 0};
  wf::Ref<CombatEntity> atkTarget;
  UnitList hitList, sputterList;
  SkillPtr normalAttackSkill, wakeSkill;
  bool isUsingCD = false;
  bool isProBar = false;  // kept for the script layer
  std::int32_t curSoundIndex = -1;
  std::optional<std::vector<std::int32_t>> curSoundID;
  std::optional<std::vector<float>> curSoundTimes;
  float curSoundStartTime = 0;
  std::vector<std::uint32_t> allDelayID;
  float progressTime = 0;
  std::shared_ptr<CastBarView> pb;
  wf::Vector3 SummontargetPos{0, 0, 0};
  std::vector<wf::Vector3> SummontPos;
  std::int32_t summonindex = 0;
  std::int32_t effectCount = 0;  // -1: every resolution
  bool isLastHurt = false;
  std::vector<std::shared_ptr<DamageSeparationSkill>> damageSeparationSkillList;
  std::shared_ptr<DamageSeparationSkill> curDamageSeparationSkill;
  std::shared_ptr<ZEvent> guideUsingSkill_EV, skillEndEv;  // dropped by Clear: no cast starts after it
  wf::Vector3 BeforPlaySkillPos{0, 0, 0};

  // ---- The skill list. ----
  void Init(const std::vector<std::string>& skillIDs);
  void AddSkill(std::int32_t skillID);
  void AddSkill(const std::vector<std::int32_t>& skillIDs);
  void TeamAddSkill(const std::vector<std::int32_t>& skillIDs);
  void ForceAddSkill(std::int32_t skillID);
  void DelSkill(const std::vector<std::int32_t>& skillIDs);
  void DelSkill(std::int32_t skillID);
  SkillPtr GetSkill(std::int32_t id);
  SkillPtr FindSkillByIndex(std::int32_t index) const;
  void ReduceCDBySkillID(std::int32_t id, std::int32_t value);
  void ClearmLastUseTime();

  const SkillPtr& activeSkill() const { return activeSkill_; }
  void set_activeSkill(SkillPtr s) { activeSkill_ = std::move(s); }
  const SkillPtr& deathSkill() const { return deathSkill_; }
  void set_deathSkill(SkillPtr s) { deathSkill_ = std::move(s); }
  bool isUsingSkill() const { return curUseSkillIndex != -1; }
  bool isUsingActiveSkill() const;
  bool isUsingNormalSkill() const;
  std::int32_t GetCurSkillID() const;

  bool HasSkillUseState(std::int32_t state) const { return (skillState & state) == state; }
  void SetSkillUseState(std::int32_t state) { skillState |= state; }
  void ClearSkillUseState(std::int32_t state) { skillState &= ~state; }
  void ClearAllSkillUseState() { skillState = 0; }
  void RealUseSkill();

  // ---- Use and choice. ----
  EFightRst UseSkill(std::int32_t skillIndex);
  EFightRst CanUseSkill(std::int32_t skillIndex);
  bool ActiveSkillFillConsume(const SkillPtr& skill) const;
  bool ActiveSkillForbid(const SkillPtr& skill) const;  // true means allowed
  std::int32_t GetNextSkillIndex();
  void SetSkillIndex(std::int32_t& skillIndex, std::int32_t& retSkillIndex, std::int32_t newSkillIndex);
  void Fight();
  EFightRst UseSkillByID(std::int32_t skillID);
  EFightRst SetNextSkillID(std::int32_t skillid, bool isClearCD);
  EFightRst SetNextSkillIDByAI(std::int32_t skillid);
  void UseSkillUI(std::int32_t index, const std::function<void()>& call);
  bool UseSkillAuto(const SkillPtr& skill, const std::function<void()>& call);
  void DeathUsingSkill();
  void AwakAddSkillBuff();
  void ForceUsingSkill(std::int32_t skillId, std::int32_t hostId, std::int32_t effectId);

  // ---- The cast timeline. ----
  void UseingSkill();
  void TickSkills();
  void UpdateRealUseSkill();
  void UpdateCalcuSkillRst();
  void UpdateSkillAction();
  void UpdatePostRealUseSkill();
  void UpdatePlaySound();
  void UpdateProgressSound();
  void PlayAction();
  void PlaySound();
  void SkillClear();
  void BreakSkill(bool isForce);
  void BreakBuff();
  void Clear();
  void SetDelayPauseState(bool isPause);

  // ---- Targets, hit lists and resolution. ----
  void ChangeTarget(const SkillPtr& skill);
  void GetSkillHitList(const std::shared_ptr<DamageSeparationSkill>& damageSeparationSkill);
  void CalcuSkillRst(bool isNormalSkill);
  void UpdateCalcuShootSkillRst();

  // ---- Forced movement and summons. ----
  void SkillShift(skillCfg* skillInfo, FightEnum::EMoveEvent moveEvent, const UnitList* hitEntitys);
  void SummonMonsterAction();
  float GetSummonMonsterRot(std::int32_t summonidTarget, wf::Vector3 targetPos);
  static float VectorAngle(wf::Vector3 from, wf::Vector3 to);
  void SummonMonster(const SkillPtr& skill, wf::Vector3 targetPos, std::vector<std::int32_t> args);
  // Where a push sends a unit: away from the caster (1) or sideways along its right axis (2); else it stays.
  static wf::Vector3 RepelDestination(std::int32_t movepara, wf::Vector3 casterPos, wf::Vector3 casterRight,
                                      wf::Vector3 unitPos, float distance);
  // The summon positions of a pattern around the anchor: one for each of `spawns` delays, laid out for `kinds`
  // summon ids; sets whether the spawner must find ground.
  static std::vector<wf::Vector3> SummonPositions(skillCfg& row, std::size_t spawns, std::size_t kinds,
                                                  wf::Vector3 anchor, wf::Vector3 casterPos, wf::Vector3 forward,
                                                  wf::Vector3 right, bool& isFindPos);

  // ---- Presentation the cast asks for. ----
  void SkillCastingEffect();
  // The skill effects of a moment; a delayed resolution's record gives its own centre and target point.
  void SkillEffect(FightEnum::ESkillStateEvent moment, const SkillPtr& skill,
                   const std::shared_ptr<DamageSeparationSkill>& record = nullptr);
  void SkillHitEffect(const SkillPtr& skill, const UnitList& hits);
  void SkillShake(const SkillPtr& skill);
  // Projectile effects of the skill toward a point, or at a unit as well.
  void ShootEffect(std::int32_t effID, const SkillPtr& skill, wf::Vector3 pos);
  void ShootEffect(std::int32_t effID, const SkillPtr& skill, wf::Vector3 pos, wf::Ref<CombatEntity> targetTf);
  // The directions of a fan of n shots, in degrees from the caster's facing.
  static std::vector<float> FanAngles(std::int32_t n, float regionAngle);
  // Asks every looping cast and skill effect of the current skill on the caster to end ("REMOVE_LOOP_EFF").
  void RemoveLoopEff();

 private:
  struct Ranked;
  CombatEntity* Unit() const;
  SkillPtr SkillAt(std::int32_t index) const;
  std::int32_t IndexOfTpl(std::int32_t id) const;
  void AddBuilt(const SkillPtr& skill, bool fillSlots);
  void StartCast(std::int32_t skillIndex, const SkillPtr& skill);
  EFightRst Check(std::int32_t skillIndex, bool emptyQueue, bool& coolingChecked);
  bool Candidate(const SkillPtr& skill, bool& gateFailed);
  // The cast start's steps; false from one of them means the cast ended meanwhile.
  bool StillCasting(const SkillPtr& skill) const;
  void StartCastClock(const SkillPtr& skill, float t0);
  void StartCloseUp(const SkillPtr& skill);
  void TimeResolutions(const SkillPtr& skill, float t0, float speed);
  void ShareCooldown(const Skill& skill, std::int32_t relatedTplID);
  void SendUsingSkill(const SkillPtr& skill);
  void StartCastSounds(const SkillPtr& skill, float t0);
  void StartCastAnimations(const SkillPtr& skill, float t0, float speed);
  bool AnnounceCast(const SkillPtr& skill);
  bool SummonOnCast(const SkillPtr& skill);
  void RollSkillBuffs(const SkillPtr& skill, FightEnum::ESkillBuffEvent moment);
  void ResolveCounted(const SkillPtr& skill);
  void ResolveContinuous(const SkillPtr& skill);
  void ShowCastBar(const SkillPtr& skill, float speed);
  void HideCastBar();
  void EndCloseUp(const SkillPtr& skill);
  void StartResolution(const SkillPtr& skill, CombatEntity& caster);
  void DeferResolution(std::int32_t separation);
  void DealDamage(const SkillPtr& skill, CombatEntity& caster, const UnitList& hits, const UnitList& splashes);
  void AfterHits(const SkillPtr& skill, const UnitList& hits);
  void Heal(const SkillPtr& skill, CombatEntity& caster, const UnitList& hits);
  void SendSkillUsingSuccess();
  void ClearLoopEffects();
  float Speed() const;

  SkillPtr activeSkill_;
  SkillPtr deathSkill_;
  bool hasSummonAnchor_ = false;  // an anchor on the attack target keeps the previous one when it has none
};

}  // namespace game
