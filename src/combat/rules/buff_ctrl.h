// A unit's buff controller: its active buffs, the state mask rebuilt from them and the aggregates. Its work lives
// in several sources named for what they do:
//   buff_ctrl.cpp          the list: building, admission and stacking, application, expiry and removal
//   buff_ctrl_rebuild.cpp  the rebuild of the mask and the aggregates, one small action per buff function
//   buff_ctrl_sync.cpp     the sync of the unit's special states with the mask
//   buff_ctrl_states.cpp   the state records: time bomb, plague dust, infection, fierce wind, delayed HP loss
//   buff_ctrl_skill.cpp    skill buff rolls and their target rules
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "combat/rules/buff.h"
#include "combat/rules/buff_enum.h"
#include "combat/rules/fight_enum.h"
#include "core/event_bus.h"
#include "platform/base/object.h"

namespace game {

class CombatEntity;
class Buff;
class Skill;
class buffCfg;
namespace FightEnum {
enum class ESkillBuffEvent : std::uint8_t;
enum class ESkillBuffTarget : std::uint8_t;
}  // namespace FightEnum

// The values the rebuild sums or keeps from the active buffs; every one starts at 0 in each rebuild.
struct BuffAggregates {
  std::int32_t mAnitNum = 0;
  std::int32_t mNDPAddBuff = 0;
  std::int32_t mNDPAddBuff02 = 0;
  std::int32_t mAuraAddHPRadius = 0;
  std::int32_t mAuraReduceHPRadius = 0;
  std::int32_t mRuneTakeEffectNum = 0;
  float mGodDownTweenTime = 0;
  std::int32_t mAntiDebuffDiscreteAddBuffID = 0;
  std::int32_t mAntiDebuffDiscreteID = 0;
  std::int32_t mChangeOldSkillID = 0;
  std::int32_t mWhenCritAddBuffID = 0;
  std::int32_t mThumpSkillID = 0;
  std::int32_t mTankBuffID = 0;
  std::int32_t mGhostIndex = 0;
  std::int32_t mSusanooIndex = 0;
  std::int32_t mDeathHarvestLine = 0;
  std::int32_t mResistanceCountryType = 0;
  std::int32_t mBuffATNum = 0;
  std::int32_t mBuffPDNum = 0;
  std::int32_t mBuffMDNum = 0;
  std::int32_t mBuffMaxHPNum = 0;
  std::int32_t mBuffHitsNum = 0;
  std::int32_t mBuffDodgeNum = 0;
  std::int32_t mBuffWreckNum = 0;
  std::int32_t mBuffWithstandNum = 0;
  std::int32_t mBuffCritNum = 0;
  std::int32_t mBuffTenacityNum = 0;
  std::int32_t mBuffRHurtNum = 0;  // signed: a negative sum lowers the reflect rate instead of wrapping
  std::int32_t mBuffAT = 0;
  std::int32_t mBuffPD = 0;
  std::int32_t mBuffMD = 0;
  std::int32_t mBuffMaxHP = 0;
  std::int32_t mBuffHits = 0;
  std::int32_t mBuffDodge = 0;
  std::int32_t mBuffWreck = 0;
  std::int32_t mBuffWithstand = 0;
  std::int32_t mBuffCrit = 0;
  std::int32_t mBuffTenacity = 0;
  std::uint32_t mBuffRHurt = 0;
  float mHPSecDecPer = 0;
  float mHPSecDecNum = 0;
  float mHPRstNum = 0;
  float mHPRstPer = 0;
  float mHPSecDecNumATK = 0;
  float mHPRstNumATK = 0;
  float mAttackSpeed = 0;
  float mModelScale = 0;
  float mTreatmentEffect = 0;
  float mHurtEffectPlus = 0;
  float mHurtEffectReduction = 0;
  float mVampire = 0;
  std::int32_t mTauntDis = 0;
  std::int32_t mAngerSecDecNum = 0;
  float mRunspeed = 0;
  std::int32_t mHidePart = 0;
  std::int32_t mRestrintCountryType = 0;
  float mRestrintPer = 0;
  std::int32_t mRestrintStateType = 0;
  float mRestrintStatePer = 0;
  std::int32_t mAtkPerHp = 0;
  std::int32_t mAtkNumHp = 0;
  std::int32_t mBeAttackedLaterSkillID = 0;
  std::int32_t mBeAttackedLaterEffectID = 0;
  std::int32_t mDeathLaterEffectID = 0;
  std::int32_t mDeathLaterHeroID = 0;
  std::int32_t mBeattackedLaterSpeed = 0;
  std::int32_t mDeathLaterSpeed = 0;
  std::int32_t mAuraAddHPNum = 0;
  std::int32_t mAuraAddHPPer = 0;
  std::int32_t mAuraReduceHPNum = 0;
  std::int32_t mAuraReduceHPPer = 0;
  std::int32_t mActiveSkillDamageAddPer = 0;
  std::int32_t mAddAngerRatio = 0;
  std::int32_t mHpLineBuffID = 0;
  std::int32_t mHpLineUpBuffID = 0;
  std::int32_t mHpLineCleaveAddBuff = 0;
  std::int32_t mControlBuffTimeBonus = 0;
  std::int32_t mControlBuffTimeBonusPer = 0;
  std::int32_t mRuneTakeEffectBuffID = 0;
  std::int32_t mRuneTakeEffectBuffID01 = 0;
  std::int32_t mRuneTakeEffectBuffID02 = 0;
  std::int32_t mStable = 0;
  std::int32_t mNotInvade = 0;
  std::int32_t mUnyielding = 0;
  std::int32_t mChangeNewSkillID = 0;
  std::int32_t mChangeSkillPro = 0;
  std::int32_t mReduceCDSkillID = 0;
  std::int32_t mThumpAddValue = 0;
  std::int32_t mBuffCritPer = 0;
  std::int32_t mBuffCritHurt = 0;
  std::int32_t mAddHpNum = 0;
  std::int32_t mHTBuffID = 0;
  std::int32_t mDeathHarvestPer = 0;
  std::int32_t mResistanceCountryPer = 0;
  // Whether some active buff freezes, morphs or purges control; they read false after every rebuild.
  bool mFreeze = false;
  bool mMorph = false;
  bool mAntiControl = false;
};

class BuffCtrl : public BuffAggregates {
 public:
  explicit BuffCtrl(CombatEntity* owner);
  ~BuffCtrl();
  BuffCtrl(const BuffCtrl&) = delete;
  BuffCtrl& operator=(const BuffCtrl&) = delete;

  static constexpr std::int32_t kPoolCapacity = 120;
  static constexpr float kTickInterval = 0.1f;

  wf::Ref<CombatEntity> entity;
  float lastTime = kTickInterval;
  std::vector<std::shared_ptr<Buff>> buffList;  // in the order they joined
  std::vector<std::shared_ptr<Buff>> cacheBuffList;
  game::RemoveEffect reEvent{"REMOVE_LOOP_EFF"};
  EBuffState realBuffState = EBuffState::NONE;  // rebuilt after every change of the list
  EBuffState lastBuffState = EBuffState::NONE;  // at the last sync
  bool isAddBuff = false;
  std::int32_t curnum = 0;  // kept for scripts; the fight never reads it

  // Kept across rebuilds: read only while their state holds, or cleared by the sync when it ends.
  std::int32_t mHpLineNum = 0;
  float mPetrifiedChangeTime = 0;
  std::int32_t mReduceRageHpNum = 0;
  float mDistorTionDelayTime = 0;
  std::int32_t mAnitEndEffectID = 0;
  std::int32_t mShieldOverSkillID = 0;
  std::int32_t mCleaveSkillID = 0;
  std::int32_t mCleaveBuffID = 0;
  std::int32_t mDiscreteBuffIDTime = 0;
  float srcCureValue = 0;  // the cure value of the shield-cure function; each application resets it

  // The damage-add lists; the unit shares them.
  std::shared_ptr<std::vector<std::int32_t>> mAddDamageSkillIDs;
  std::shared_ptr<std::vector<std::int32_t>> mAddDamageValue;
  std::shared_ptr<std::vector<std::int32_t>> mAddDamageValuePer;

  // State records, one per buff id.
  std::vector<std::shared_ptr<BuffState>> buffStateList;
  std::vector<std::int32_t> buffStateIDList;
  std::vector<std::shared_ptr<BuffState>> timeBombBuffState;

  // A read of one aggregate, for the script layer's read-only view of them.
  template <auto Member>
  auto Get() const {
    return this->*Member;
  }

  // ---- Queries. ----
  bool HasBuffState(EBuffState state) const;
  bool IsHaveBuff(std::int32_t buffId) const;
  bool IsHaveFunBuff(BuffEnum::EBuffFunType fun) const;
  static bool IsHaveFunBuff(const Buff& buff, BuffEnum::EBuffFunType fun);
  static bool IsControlBuff(const buffCfg& buffDB);
  static bool IsControlFun(std::int32_t fun);
  std::int32_t GetBuffIconState() const;
  // Whether the petrify or god-down state ends within the unit's tween time.
  bool GetPetrifiedLastTime() const;
  bool GetGodDownLastTime() const;
  // 1: every bit of `state` came since the last sync; -1: it went; 0: no change.
  std::int32_t StateChange(EBuffState state) const;

  // ---- The list. ----
  void TickBuffs();
  // Pushes every end time back by the frame time: the fight stands still for a plot, and so do buffs.
  void HoldEndTimes();
  // Adds buff `id` given by `src` (none when the giver is gone); the one-argument form is the unit's own.
  void AddBuff(std::int32_t id, CombatEntity* src);
  void AddBuff(std::int32_t id) { AddBuff(id, entity.Alive()); }
  void AddBuff(std::int32_t id, wf::Ref<CombatEntity> src) { AddBuff(id, src.Alive()); }
  bool AddBuff(Buff& buff);
  bool FiltrateTarget(const Buff& buff) const;
  void CachaBuffAction(std::shared_ptr<Buff> buff, CombatEntity* src);
  void RealBuffAction(const std::shared_ptr<Buff>& buff, bool isSkill);
  void AddEffect(const buffCfg& buffInfo, CombatEntity* src);
  void RemoveEffect(const buffCfg& buffInfo);
  void RemoveTickBuff(float time);
  void RecycleBuff(std::size_t index, bool isRemoveEffect);
  void RemoveBuffByID(std::int32_t id);
  void FreezeBuff();
  void MorphBuff();
  void AnitControlBuff();
  void buffClear();

  // ---- Rebuild and sync. ----
  void CalcuBuffEffect();
  void CalcuBuffFunEffect(BuffEnum::EBuffFunType funID, std::int32_t para, std::int32_t showwordfortype, bool isFirst,
                          Buff& buff);
  void SyncData();

  // ---- Skill buffs. ----
  void AddSkillBuff(Skill& skill, FightEnum::ESkillBuffEvent buffEvent, bool isMutex);
  void AddSkillBuff(std::int32_t id, FightEnum::ESkillBuffTarget target, std::int32_t skillBuffHit, Skill& skill);
  void AddSkillBuff(std::int32_t id, std::int32_t skillBuffHit, CombatEntity* src, Skill* skill);

  // ---- State records. ----
  void AddBuffState(const Buff& buff, EBuffState state);
  std::vector<std::shared_ptr<BuffState>> GetBuffState(EBuffState state) const;
  std::vector<std::shared_ptr<BuffState>> GetBuffStateByClone(EBuffState state, std::int32_t buffID) const;
  std::vector<std::shared_ptr<BuffState>> GetBuffStateByClone(EBuffState state) const;
  void RemoveBuffState(std::size_t index);
  void RemoveBuffStateByID(std::int32_t id);
  void RemoveBuffStateByState(EBuffState state);
  void ClearBuffState();
  void CheckTimeBomb(std::int32_t id);
  void TimeBombAction();
  // Run on the attacker's controller for each loss it caused; the victim is not used by the rule.
  void CheckPlagueDust(CombatEntity* target = nullptr);
  void PlagueDustAction(const BuffState& buffState);
  void CheckInfection(const Buff& buff);
  void InfectionAction(const Buff& buff);
  void CheckFierceWind(Skill& skill);
  void FierceWindAction(const BuffState& buffState);
  void ReduceHpByBuff();
  void DalayAddBuff(bool isHero, wf::Ref<CombatEntity> target, std::int32_t buffID);
  // Near-death protection: the first active buff whose slot 1 protects with `id`; 0 when none.
  std::int32_t GetNDPBuffID(std::int32_t id) const;
  void RemoveNDPBuff(std::int32_t id);

 private:
  // Builds a pooled buff from row `id` for this receiver; null without a row.
  std::shared_ptr<Buff> MakeBuff(buffCfg* row, std::int32_t awakenLv, float timeBonus, float timeBonusPer);
  void Release(std::shared_ptr<Buff> buff);
  void AfterChange();  // rebuild, final attributes, sync
  // Removes every buff `purged` selects, without a rebuild of its own; true when any left.
  template <class Pred>
  bool Purge(Pred purged);
  void ShowResist();
  std::uint32_t rebuildGeneration_ = 0;  // counts rebuilds, so that an outer one sees a nested one ran
  CombatEntity* Owner() const { return entity.Alive(); }
  CombatEntity* OppositeSource(std::int32_t srcID) const;
};

}  // namespace game
