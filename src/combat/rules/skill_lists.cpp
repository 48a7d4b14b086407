// The text lists of a skill row parsed into the skill's arrays. A configuration mistake never stops the unit's
// creation: it is logged and the array keeps the default its step names.
#include <string>
#include <vector>

#include "combat/rules/skill.h"
#include "core/edebug.h"
#include "core/estring.h"
#include "data/skill_cfg.h"
#include "platform/base/text.h"

namespace game {

namespace {

// An empty or unreadable piece counts as 0.
std::int32_t IntOf(const std::string& piece) {
  std::int32_t v = 0;
  return wf::TryParseInt(wf::Trim(piece), v) ? v : 0;
}
float FloatOf(const std::string& piece) {
  float v = 0;
  return wf::TryParseFloat(wf::Trim(piece), v) ? v : 0;
}

std::vector<std::string> Pieces(const std::string& text) { return wf::SplitKeepEmpty(text, ","); }

// The pieces of a number list: an empty piece (",," or a trailing ",", as joined lists leave) is no number at all,
// so the lists read side by side keep their positions together.
std::vector<std::string> NumberPieces(const std::string& text) {
  std::vector<std::string> out;
  for (auto& piece : Pieces(text))
    if (!wf::Trim(piece).empty()) out.push_back(piece);
  return out;
}

template <class T, class Parse>
std::vector<T> Numbers(const std::vector<std::string>& pieces, Parse parse) {
  std::vector<T> out;
  out.reserve(pieces.size());
  for (auto& p : pieces) out.push_back(static_cast<T>(parse(p)));
  return out;
}

// Null for an empty text, else one number per piece that is not empty; an unreadable piece counts as 0.
Skill::Array<std::int32_t> Ints(const std::string& text) {
  if (text.empty()) return std::nullopt;
  return Numbers<std::int32_t>(NumberPieces(text), IntOf);
}
Skill::Array<float> Floats(const std::string& text) {
  if (text.empty()) return std::nullopt;
  return Numbers<float>(NumberPieces(text), FloatOf);
}

// One play speed per effect: all 1 without a speed list, the list when the counts agree, else all 0.
std::vector<float> PlaySpeeds(const std::string& text, std::size_t count, std::string_view mismatchLine,
                              std::int32_t skillId) {
  if (text.empty()) return std::vector<float>(count, 1.0f);
  auto speeds = Numbers<float>(NumberPieces(text), FloatOf);
  if (speeds.size() == count) return speeds;
  EDebug::LogError(EString::EFormat(mismatchLine, skillId));
  return std::vector<float>(count, 0.0f);
}

}  // namespace

void Skill::ParseActiveSpacing(skillCfg& row) {
  if (row.active_spacing.empty()) {
    activeSpacing = std::vector<float>(static_cast<std::size_t>(std::max(row.activecount, 0)), 0.0f);
    return;
  }
  activeSpacing = Numbers<float>(wf::SplitDropEmpty(row.active_spacing, ","), FloatOf);
  if (row.activecount != 0 && static_cast<std::size_t>(row.activecount) != activeSpacing->size())
    EDebug::LogError(EString::EFormat("技能 {0} 初始化错误：active_spacing与activecount不一致", row.id));
}

void Skill::ParseRowLists(skillCfg& row, const SummonTexts& summons) {
  if (!row.action.empty()) {
    action = Pieces(row.action);
    actionTime = Floats(row.actiontime);
  }
  isProgressBar = row.isProgressBar;
  breakskill = row.breakskill;

  if (!row.sound.empty()) {
    sound = Ints(row.sound);
    soundTime = Floats(row.soundTime);
  }

  blackShowIDs = Numbers<std::int32_t>(wf::SplitDropEmpty(row.black_effect, ","), IntOf);

  // Ints and Floats give a list for any text that is not empty, and each branch below has checked its text.
  // NOLINTBEGIN(bugprone-unchecked-optional-access)
  if (!row.effect_sing.empty()) {
    castingEffect = Ints(row.effect_sing);
    castingEffectTime = Floats(row.sing_showtime);
    castingEffectPlaySpeed = PlaySpeeds(row.sing_playspeed, castingEffect->size(),
                                        "技能ID：{0},技能施法特效与技能施法特效速度数量不统一", row.id);
  }

  if (!row.effect_skill.empty()) {
    effect = Ints(row.effect_skill);
    effectTime = Floats(row.skill_showtime);
    auto events = Ints(row.effect_skill_event);
    if (events && events->size() == effect->size()) {
      effcetEvent = std::move(events);
    } else {
      EDebug::Log(EString::EFormat("技能ID：{0},技能特效事件与技能特效数量不统一", row.id));
      effcetEvent = std::vector<std::int32_t>(
          effect->size(), static_cast<std::int32_t>(FightEnum::ESkillStateEvent::ESKILL_EVENT_AFTER));
    }
    effectPlaySpeed =
        PlaySpeeds(row.skill_playspeed, effect->size(), "技能ID：{0},技能特效与技能特效速度数量不统一", row.id);
  }

  if (!summons.ids.empty() && summons.ids != "0") {
    summonid = Ints(summons.ids);
    const std::size_t n = summonid->size();
    summonTime = std::vector<float>(n, 0.0f);
    summonAttackper = std::vector<std::int32_t>(n, 0);
    if (summons.times.empty()) {
      EDebug::Log(EString::EFormat("id{0}召唤怪的延迟时间未配置", mTplID));
    } else if (auto times = Floats(summons.times); times->size() == n) {
      summonTime = std::move(times);
    } else {
      EDebug::Log(EString::EFormat("id{0}召唤怪的延迟时间与召唤ID数量不统一", mTplID));
    }
    auto shares = Ints(summons.attackPers);
    if (shares && shares->size() == n)
      summonAttackper = std::move(shares);
    else
      EDebug::Log(EString::EFormat("id{0}召唤怪的攻击系数与召唤ID数量不统一", mTplID));
  }
  // NOLINTEND(bugprone-unchecked-optional-access)

  if (row.zoomintime > 0 && !row.zoominoffset.empty()) {
    auto parts = Pieces(row.zoominoffset);
    if (parts.size() == 3) zoominoffset = {FloatOf(parts[0]), FloatOf(parts[1]), FloatOf(parts[2])};
  }
}

void Skill::ParseBuffs(const BuffTexts& texts) {
  buffid = Ints(texts.buffid);
  if (auto targets = Ints(texts.bufftarget)) {
    bufftarget.emplace();
    for (auto v : *targets) bufftarget->push_back(static_cast<FightEnum::ESkillBuffTarget>(v & 0xFF));
  }
  if (auto events = Ints(texts.buffevent)) {
    buffevent.emplace();
    for (auto v : *events) buffevent->push_back(static_cast<FightEnum::ESkillBuffEvent>(v & 0xFF));
  }
  if (auto breaks = Ints(texts.buffbreak)) {
    buffbreak.emplace();
    for (auto v : *breaks) buffbreak->push_back(v > 0);
  }
  auto base = Ints(texts.buffprob);
  if (!base) return;
  // An awakening list left empty (the joined lists of rows that have none give only commas) counts as absent.
  auto awaken = Numbers<std::int32_t>(NumberPieces(texts.awakenProb.value_or("")), IntOf);
  if (awaken.empty()) {
    buffprob = std::move(base);
    return;
  }
  if (awaken.size() != base->size()) {
    buffprob = std::vector<std::int32_t>(base->size(), 0);
    return;
  }
  for (std::size_t i = 0; i < awaken.size(); ++i) (*base)[i] += awaken[i];
  buffprob = std::move(base);
}

}  // namespace game
