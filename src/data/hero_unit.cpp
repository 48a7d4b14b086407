/*
 * Turns a hero's id into its heros row and copies or reads the row's columns on demand. Units
 * built from a replay record or from a bare id reach the row through config(), which caches it in
 * the unit, and the column getters go through Row(), which turns a missing row into a
 * ModelLoadError. Skill entries instead fetch their skill row while being constructed. Both depend
 * on CSDatacfgManager, so its rows must be obtainable before these objects are used.
 */
#include "data/hero_unit.h"

#include "core/util.h"
#include "data/cs_datacfg_manager.h"
#include "data/replay_records.h"
#include "data/skill_cfg.h"
#include "data/unit_cfg.h"
#include "platform/base/maths.h"

namespace game {

CSSkillData::CSSkillData(std::uint32_t id, std::uint32_t level, std::uint32_t state, std::int32_t upLvID)
    : id(id), level(level), state(state), upLvID(upLvID) {
  cfg = CSDatacfgManager::Instance().GetskillCfg(static_cast<std::int32_t>(id));
}

// level, state and upLvID keep their default 0 here, so IsUpgrade() answers false for such a
// skill.
CSSkillData::CSSkillData(std::uint32_t id) : id(id) {
  cfg = CSDatacfgManager::Instance().GetskillCfg(static_cast<std::int32_t>(id));
}

// Only a negative upLvID is cut off here; 0 is still looked up, although IsUpgrade() counts 0 as
// not upgradable.
skill_upgradeCfg* CSSkillData::GetUpgradeCfg() const {
  if (upLvID < 0) return nullptr;
  return CSDatacfgManager::Instance().Getskill_upgradeCfg(upLvID);
}

// Not const because the fallback writes isAwaken: after one miss, later calls skip the awakened
// lookup until isAwaken is set again.
skill_upgradeCfg* CSSkillData::GetAwakenGradeCfg() {
  auto& cache = CSDatacfgManager::Instance();
  if (isAwaken && upLvID >= 0)
    if (auto* row = cache.Getskill_upgradeCfg(static_cast<std::int32_t>(awakenSkillID))) return row;
  isAwaken = false;
  return cache.Getskill_upgradeCfg(kNeutralGradeRow);
}

// The null test on cfg must come first because the kind is read from that row. With upLvID 5, a
// skill of type 0, 1 or 5 can be upgraded, while types 2, 3 and 4 cannot.
bool CSSkillData::IsUpgrade() const {
  if (!cfg || noUpgrade || upLvID <= 0) return false;
  auto kind = static_cast<SKILL_TYPE>(cfg->type);
  return kind == SKILL_TYPE::ST_NUQI || kind == SKILL_TYPE::ST_BEIDONG || kind == SKILL_TYPE::ST_JIACHENG;
}

// Takes only id, hp, lv and movespeed from the record; the other attributes keep their defaults,
// such as -1 for the residuals, unless Init() is called.
CSHeroUnit::CSHeroUnit(const ReplayHeroUnit& record) {
  set_id(record.id);
  // Goes through a 64-bit integer because converting an out-of-range floating value straight to an
  // unsigned 32-bit one is undefined in C++. An hp of 1234.9 becomes 1234.
  hp = static_cast<std::uint32_t>(wf::SaturateToInt64(static_cast<double>(record.hp)));  // toward zero
  lv = record.lv;
  movespeed = record.movespeed;
}

// A null row is allowed: config() then looks it up by id. A given row is used as it is, without a
// check that it belongs to id.
CSHeroUnit::CSHeroUnit(std::uint32_t id, herosCfg* row) {
  set_id(id);
  _config = row;
}

// The uuid is made once and survives later id changes. Set the id before the first config() call,
// since a row that was found is kept.
void CSHeroUnit::set_id(std::uint32_t value) {
  if (uuid.empty()) uuid = Util::GetOnlyId();
  _id = value;
}

// Only a found row is cached, so a unit asked too early recovers on a later call.
herosCfg* CSHeroUnit::config() const {
  if (!_config) _config = CSDatacfgManager::Instance().GetherosCfg(static_cast<std::int32_t>(_id));
  return _config;
}

const herosCfg& CSHeroUnit::Row() const {
  if (herosCfg* row = config()) return *row;
  throw ModelLoadError("hero " + std::to_string(_id) + " has no heros row");
}

// Row() runs before the first write, so a missing row throws with the unit unchanged. Values
// loaded earlier from JSON or a replay are overwritten.
void CSHeroUnit::Init() {
  const herosCfg& row = Row();
  auto u = [](std::int32_t v) { return static_cast<std::uint32_t>(v); };
  attack = u(row.attack);
  phy_def = u(row.phy_def);
  mag_def = u(row.mag_def);
  hp = u(row.hp);
  hitrate = u(row.hitrate);
  dodge = u(row.dodge);
  destroy = u(row.destory);
  block = u(row.block);
  crit = u(row.crit);
  anticrit = u(row.anticrit);
  damage_reflect = u(row.damage_reflect);
  heal_bonus = u(row.heal_bonus);
  damage_bonus = u(row.damage_bonus);
  damage_reduce = u(row.damage_reduce);
  real_damage = u(row.real_damage);
  firm = u(row.firm);
  pure = u(row.pure);
  stubborn = u(row.stubborn);
  // These six are not taken from the row; zeroing them drops what an earlier load left.
  hitrate_per = dodge_per = destory_per = block_per = crit_per = anticrit_per = 0;
  anger_initial = row.anger_initial;
  anger_max = row.anger_max;
  beHurtAnger = row.behurtanger;
  anger_growth = row.anger_growth;
  atkrange = row.atkrange;
  movespeed = row.movespeed;
}

std::string CSHeroUnit::name() const { return Row().name; }
std::int32_t CSHeroUnit::unAdd() const { return Row().unadd; }
std::string CSHeroUnit::ResourcesName() const { return Row().icon; }
// The enum getters cast the column without a range check, so a number with no member passes
// through unnamed.
SEX_TYPE CSHeroUnit::sexType() const { return static_cast<SEX_TYPE>(Row().sex); }
std::string CSHeroUnit::Icon() const { return Row().largeIcon; }
std::string CSHeroUnit::HeadIcon() const { return Row().headicon; }
std::int32_t CSHeroUnit::Intelligence() const { return Row().intelligence; }
std::int32_t CSHeroUnit::AttackNature() const { return Row().attack_nature; }
float CSHeroUnit::HalfWidth() const { return Row().halfwidth; }
std::int32_t CSHeroUnit::AttackType() const { return Row().atktype; }
HERO_COUNTRY CSHeroUnit::Country() const { return static_cast<HERO_COUNTRY>(Row().country); }
HERO_TYPE CSHeroUnit::HeroType() const { return static_cast<HERO_TYPE>(Row().heromajor); }
HERO_ELEMENT CSHeroUnit::HeroElement() const { return static_cast<HERO_ELEMENT>(Row().element); }
float CSHeroUnit::AtkEffectDelay() const { return Row().atkeffdelaytime; }
std::int32_t CSHeroUnit::IsLucency() const { return Row().islucency; }
std::int32_t CSHeroUnit::ifattacked() const { return Row().ifattacked; }
float CSHeroUnit::LucencyTime() const { return Row().lucencytime; }
std::string CSHeroUnit::AiId() const { return Row().AIID; }
std::int32_t CSHeroUnit::NextPiece() const { return Row().next_ship; }
std::int32_t CSHeroUnit::PieceCall() const { return Row().piece_call; }
std::int32_t CSHeroUnit::PieceChange() const { return Row().piece_change; }
// Converts the column again on each call; keep the result when looping over it.
std::vector<std::uint32_t> CSHeroUnit::WithEage() const { return Util::GetArticle_Uint(Row().withEage); }
std::string CSHeroUnit::Resume() const { return Row().resume; }
std::int32_t CSHeroUnit::SoundIdleId() const { return Row().idleSoundID; }
std::int32_t CSHeroUnit::SoundWinId() const { return Row().winSoundID; }
std::int32_t CSHeroUnit::SoundAttackId() const { return Row().attackSoundID; }
std::int32_t CSHeroUnit::SoundTackId() const { return Row().Tack001SoundID; }
std::string CSHeroUnit::storyID() const { return Row().storyID; }
float CSHeroUnit::Shadow_hover() const { return Row().Shadow_hover; }
float CSHeroUnit::Shadow_size() const { return Row().Shadow_size; }
std::string CSHeroUnit::skills() const { return Row().skills; }
std::int32_t CSHeroUnit::effect_leader() const { return Row().effect_leader; }

}  // namespace game
