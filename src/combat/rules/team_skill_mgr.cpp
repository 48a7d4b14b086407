/*
 * Turns the superskill rows into a list of combos and keeps the selected one, the rage meter and
 * the polled readouts. BuildSkillList fills skillList and indexDic together; SelectSkill looks an
 * id up there and stores its position, and curSelectSkill reads the combo back from that position.
 * Init selects the first combo and empties the meter, and GetCurSkill may then replace the
 * selection by the first hero's element. isCanUse is the gate before a use, and SyncReadouts has
 * to follow each change to the running combo or its clock.
 */
#include "combat/rules/team_skill_mgr.h"

#include <algorithm>

#include "combat/rules/fight_ctrl.h"
#include "combat/units/combat_entity.h"
#include "combat/units/combat_link.h"
#include "core/edebug.h"
#include "core/estring.h"
#include "core/update_list.h"
#include "core/util.h"
#include "data/checkpoint_cfg.h"
#include "data/cs_datacfg_manager.h"
#include "data/game_data_mgr.h"
#include "data/hero_unit.h"
#include "data/player_data.h"
#include "data/skill_cfg.h"
#include "platform/base/application.h"

namespace game {

namespace {

// Values of type(): the cyclone kind reads GradeArr as cyclones a second, the timing kind as
// points per hit. team_skill_mgr_run.cpp has its own copy of both numbers, and the two must agree.
constexpr std::int32_t kTimingKind = 3, kCycloneKind = 2;
constexpr std::int32_t kStartRage = 0, kFullRage = 4;
constexpr std::int32_t kNoUsesLeftText = 40624;
constexpr std::int32_t kFloatNormal = 1;

std::vector<std::int32_t> Ints(const std::string& text) { return Util::GetArticle_Int(std::string_view(text)); }

void LogMismatch(std::int32_t id) { EDebug::Log(EString::EFormat("合体技 id: {0} 配置错误 -> 技能数量不匹配", id)); }

// The combo of each element of the first fighting hero.
std::int32_t ComboOfElement(HERO_ELEMENT element) {
  switch (element) {
    case HERO_ELEMENT::HE_WIND:
    case HERO_ELEMENT::WINDP: return 3;
    case HERO_ELEMENT::HE_RAY:
    case HERO_ELEMENT::LIGHTNINGP: return 4;
    case HERO_ELEMENT::HE_WATER:
    case HERO_ELEMENT::WATERP: return 2;
    case HERO_ELEMENT::HE_FIRE:
    case HERO_ELEMENT::FIREP: return 1;
  }
  // An element outside the list gives 0, which SelectSkill turns down unless a row carries that
  // id.
  return 0;
}

bool Holds(const std::vector<std::int32_t>& list, std::int32_t id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

}  // namespace

// ---- One combo. ----

TeamSkill::TeamSkill(std::shared_ptr<superskillCfg> cfgRow) : mpJson(std::move(cfgRow)), id(mpJson ? mpJson->id : 0) {
  const superskillCfg* row = mpJson.get();
  // A row without upnumber leaves every list empty, and IsPlayable then refuses the combo because
  // skillIDArr has no levels.
  if (!row || row->upnumber.empty()) return;
  upnumberArr = Ints(row->upnumber);
  skillIDArr = Ints(row->skillid);
  endSkillIDArr = Ints(row->endskillid);
  captainEndSkillIDArr = Ints(row->captainendskillid);
  UIEffectArr = Ints(row->ui_effectid);
  const std::size_t n = upnumberArr.size();
  // A mismatch is only logged; the combo is still listed and selectable, and IsPlayable decides
  // later whether it can be fired.
  if (skillIDArr.size() != n || endSkillIDArr.size() != n || captainEndSkillIDArr.size() != n ||
      UIEffectArr.size() != n)
    LogMismatch(id);
  if (row->type == kTimingKind) {
    SectionArr = Ints(row->skillsection);
    ReducetimeArr = Ints(row->skillreducetime);
    GradeArr = Ints(row->skillgrade);
    if (SectionArr.size() != n || ReducetimeArr.size() != n || GradeArr.size() != n) LogMismatch(id);
  } else if (row->type == kCycloneKind) {
    GradeArr = Ints(row->skillgrade);
    if (GradeArr.size() != n) LogMismatch(id);
  }
}

bool TeamSkill::isSelect() const { return TeamSkillMgr::Instance().selectid == id; }

std::int32_t TeamSkill::type() const { return mpJson ? mpJson->type : 0; }

bool TeamSkill::IsPlayable() const {
  const std::size_t levels = skillIDArr.size();
  if (!mpJson || levels == 0) return false;
  for (const auto* list : {&upnumberArr, &endSkillIDArr, &captainEndSkillIDArr, &UIEffectArr})
    if (list->size() < levels) return false;
  if (type() == kCycloneKind) return GradeArr.size() >= levels;
  // A section's index becomes the level, so there may be fewer sections than levels but not more:
  // four levels with three sections pass, five sections do not.
  if (type() == kTimingKind)  // the bar's hit and the end's grade total choose levels by these lists
    return upnumberArr.size() == levels && SectionArr.size() <= levels && ReducetimeArr.size() >= SectionArr.size() &&
           GradeArr.size() >= SectionArr.size();
  return true;
}

// ---- The manager. ----

TeamSkillMgr::TeamSkillMgr() : ticker_(std::make_shared<Ticker>(this)) {
  BuildSkillList();
  ZEventCenter::AddEventListener("SCENE_START_LOAD", EventFunc<ZEvent>::Bind<&TeamSkillMgr::Clear>(this));
}

TeamSkillMgr::~TeamSkillMgr() {
  ZEventCenter::RemoveEventListener("SCENE_START_LOAD", EventFunc<ZEvent>::Bind<&TeamSkillMgr::Clear>(this));
  // The update list may still hold the ticker through its own shared pointer; with mgr cleared, a
  // late ZUpdate does nothing instead of calling into a destroyed manager.
  ticker_->mgr = nullptr;
}

TeamSkillMgr& TeamSkillMgr::Instance() { return wf::Lazy<TeamSkillMgr>(); }

void TeamSkillMgr::BuildSkillList() {
  skillList.clear();
  indexDic.clear();
  auto& rows = CSDatacfgManager::Instance().GetsuperskillCfgDic();
  for (const auto& entry : rows) {
    std::shared_ptr<superskillCfg> row = rows.Shared(entry.first);
    if (!row) continue;
    // The position is taken before the push, so it is the index of the combo added on the next
    // line; skipped rows leave no gap.
    indexDic[row->id] = static_cast<std::int32_t>(skillList.size());
    skillList.push_back(std::make_shared<TeamSkill>(row));
  }
}

void TeamSkillMgr::Init() {
  if (skillList.empty()) BuildSkillList();  // the rows may have arrived after start-up
  if (!skillList.empty()) SelectSkill(skillList.front()->id);
  rage = kStartRage;
  maxRage = kFullRage;
  SyncReadouts();
}

// This changes the selection as well as reporting it, and returns a position in skillList, not a
// combo id.
std::int32_t TeamSkillMgr::GetCurSkill(std::int32_t checkPointID) {
  checkpointCfg* cp = CSDatacfgManager::Instance().GetcheckpointCfg(checkPointID);
  auto& heroData = CSGameDataMgr::Instance().heroData;
  if (cp && heroData) {
    HeroUnitList heroes = heroData->GetFightingHeroUntis(cp->bigType);
    if (!heroes.empty() && heroes.front()) SelectSkill(ComboOfElement(heroes.front()->HeroElement()));
  }
  // Without a combo for the element the selection stays as it was.
  auto found = indexDic.find(selectid);
  return found == indexDic.end() ? curSelectIndex : found->second;
}

bool TeamSkillMgr::SelectSkill(std::int32_t id) {
  if (id == selectid) return false;
  auto found = indexDic.find(id);
  if (found == indexDic.end()) return false;
  selectid = id;
  if (isInitSkill) {
    // The old combo's skills have to go before curSelectIndex moves, because DelHeroSkill and
    // AddHeroSkill both work on whatever curSelectSkill returns.
    if (curSelectIndex != -1) DelHeroSkill();
    curSelectIndex = found->second;
    AddHeroSkill();
  } else {
    curSelectIndex = found->second;
  }
  return true;
}

void TeamSkillMgr::AddHeroSkill() {
  auto combo = curSelectSkill();
  if (!combo) return;
  for (auto& ref : CombatLink::Current().PlayerHeroes()) {
    CombatEntity* hero = ref.Alive();
    if (!hero || !hero->fightCtrl) continue;
    auto fight = hero->fightCtrl;
    fight->TeamAddSkill(combo->skillIDArr);
    fight->TeamAddSkill(hero->unitType() == UnitType::Captain ? combo->captainEndSkillIDArr : combo->endSkillIDArr);
  }
}

// Has to mirror AddHeroSkill, with the same level list and the same captain choice, or skills
// would stay behind on a hero.
void TeamSkillMgr::DelHeroSkill() {
  auto combo = curSelectSkill();
  if (!combo) return;
  for (auto& ref : CombatLink::Current().PlayerHeroes()) {
    CombatEntity* hero = ref.Alive();
    if (!hero || !hero->fightCtrl) continue;
    auto fight = hero->fightCtrl;
    fight->DelSkill(combo->skillIDArr);
    fight->DelSkill(hero->unitType() == UnitType::Captain ? combo->captainEndSkillIDArr : combo->endSkillIDArr);
  }
}

void TeamSkillMgr::AddRage(std::int32_t count) {
  rage = std::min(rage + count, maxRage);
  ZEventCenter::DispatchEvent(ZEvent(RRFRESH));
}

// Unlike the overload with a count, this sends no RRFRESH, so listeners are not told of the new
// value.
void TeamSkillMgr::AddRage() { rage = std::min(rage + 1, maxRage); }

// The screens poll these before any fight or combo has set their lengths: no length reads as no progress.
float TeamSkillMgr::rageRate() const {
  return maxRage > 0 ? static_cast<float>(rage) / static_cast<float>(maxRage) : 0.0f;
}

float TeamSkillMgr::progress() const { return curHoldTime < 0 || holdTime <= 0 ? 0 : curHoldTime / holdTime; }

float TeamSkillMgr::progresslei() const { return curOneTime > 0 ? curOneHoldTime / curOneTime : 0.0f; }

std::shared_ptr<TeamSkill> TeamSkillMgr::curSelectSkill() const {
  if (curSelectIndex < 0 || static_cast<std::size_t>(curSelectIndex) >= skillList.size()) return nullptr;
  return skillList[static_cast<std::size_t>(curSelectIndex)];
}

std::int32_t TeamSkillMgr::isTeamSkillAndType(std::int32_t skillID) const {
  auto combo = curSelectSkill();
  if (!isUseingSkill || !curUseingSkill || !combo) return 0;
  if (Holds(combo->skillIDArr, skillID) || Holds(combo->captainEndSkillIDArr, skillID) ||
      Holds(combo->endSkillIDArr, skillID))
    return curUseingSkill->type();
  return 0;
}

bool TeamSkillMgr::isCanUse() {
  // A meter that is not full refuses silently; only a full meter with no uses left shows the
  // floating text.
  if (rage < maxRage) return false;
  if (residueDegree > 0) return true;
  CombatLink::Current().FloatPanel(kFloatNormal, 0, {Util::FormatUIString(kNoUsesLeftText, {wf::Value(allTimes)})});
  return false;
}

void TeamSkillMgr::JoinUpdates() { AllUpdate::AddUpdate(ticker_); }

void TeamSkillMgr::LeaveUpdates() { AllUpdate::RemoveUpdate(ticker_); }

void TeamSkillMgr::SyncReadouts() {
  isUseingSkill = curUseSkillIndex != -1;
  damage = 1;
  // The factor has two phases split at timeA: with timeA 3, a clock of 2.5 gives damageA and 3.1
  // gives damageB. A clock below zero, as at the start of the timing kind, counts as the first
  // phase.
  if (curUseingSkill && curUseingSkill->mpJson)
    damage = curHoldTime <= curUseingSkill->mpJson->timeA ? curUseingSkill->mpJson->damageA
                                                          : curUseingSkill->mpJson->damageB;
}

}  // namespace game
