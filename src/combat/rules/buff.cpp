/*
 * Fills a buff from its config row, answers questions about its four function slots and reads the
 * caster's power for it. Setup stores the row, and Fun, Para and HasFun read through that pointer,
 * so without a row the first two give 0. Reset and Cleanup both let go of the row and the caster,
 * but Reset alone also restores the awakening level and time and the action flags. BuffState is a
 * separate plain record with its own counters.
 */
#include "combat/rules/buff.h"

#include <charconv>

#include "combat/units/combat_entity.h"
#include "core/edebug.h"
#include "core/estring.h"
#include "data/combat_cfg.h"
#include "platform/base/clock.h"

namespace game {

namespace {

// Calls `piece` for each comma-separated piece of `text`, empty pieces left out.
template <class F>
void ForEachPiece(std::string_view text, F&& piece) {
  while (!text.empty()) {
    const auto comma = text.find(',');
    const auto part = text.substr(0, comma);
    // Each piece is a view into `text` and lasts only as long as the string behind it. "5,,7"
    // gives "5" and then "7".
    if (!part.empty()) piece(part);
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
}

// Accepts a text only if all of it is one number, apart from spaces around it: " 12 " gives 12,
// while "12a" and an empty text fail. A failed call may still have written `out`, so the result
// must be checked first.
bool ParseWhole(std::string_view text, std::int32_t& out) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

// The record must be exactly six numbers: extra time in hundredths of a second, four added values
// and the level needed. "150,10,0,0,0,3" gives a receiver of level 3 or more 1.5 seconds and a
// first added value of 10.
void ReadAwakening(Buff& buff, const std::string& record, std::int32_t receiverAwakenLv) {
  std::int32_t values[6] = {};
  int count = 0;
  bool readable = true;
  ForEachPiece(record, [&](std::string_view part) {
    std::int32_t v = 0;
    if (!ParseWhole(part, v)) readable = false;
    if (count < 6) values[count] = v;
    // Counts past six as well, so that a record that is too long is refused and not cut short.
    ++count;
  });
  if (!readable || count != 6) return;
  // Stored before the level test, so the buff knows the level needed even when the receiver falls
  // short of it.
  buff.awakenLv = values[5];
  if (receiverAwakenLv < values[5]) return;
  buff.isAwaken = true;
  buff.awakenEndtime = static_cast<float>(values[0]) * 0.01f;
  buff.awakenAddValue01 = values[1];
  buff.awakenAddValue02 = values[2];
  buff.awakenAddValue03 = values[3];
  buff.awakenAddValue04 = values[4];
}

}  // namespace

// `row` must not be null. Earlier awakening values are not cleared here, so a buff used again
// needs Reset first; otherwise a row without a record would keep the old ones.
void Buff::Setup(buffCfg* row, std::int32_t receiverAwakenLv, float timeBonus, float timeBonusPer) {
  id = row->id;
  buffDB = row;
  if (!row->heaven_awaken.empty()) ReadAwakening(*this, row->heaven_awaken, receiverAwakenLv);
  // The percentage bonus scales only the row's own time, and the awakening must be read before
  // this line. At time 100, with lasttime 10, timeBonusPer 0.2, timeBonus 1 and 1.5 seconds from
  // awakening, the buff ends at 114.5.
  endTime = wf::Clock::Instance().time() + row->lasttime * (1 + timeBonusPer) + timeBonus + awakenEndtime;
  isFrist = true;
  firstActed = 0;
  effectNumText.clear();
  effectNumPath.clear();
  ForEachPiece(row->effect_text, [&](std::string_view part) { effectNumText.push_back(part); });
  ForEachPiece(row->path_text, [&](std::string_view part) {
    std::int32_t kind = 0;
    if (ParseWhole(part, kind)) effectNumPath.push_back(kind);
  });
  if (effectNumText.size() != effectNumPath.size()) {
    EDebug::Log(EString::EFormat("buff id {0}的effect_text和path_text不一致", id));
    // Text and kind are paired by index, so on a mismatch every text gets kind 1. An unreadable
    // kind leads here too: three texts with "2,x,3" leave two kinds, and all three become 1.
    effectNumPath.assign(effectNumText.size(), 1);
  }
}

std::int32_t Buff::Fun(int slot) const {
  if (!buffDB) return 0;
  switch (slot) {
    case 0: return buffDB->fun1;
    case 1: return buffDB->fun2;
    case 2: return buffDB->fun3;
    // Slots run from 0 to 3; any other number also reads the fourth.
    default: return buffDB->fun4;
  }
}

std::int32_t Buff::Para(int slot) const {
  if (!buffDB) return 0;
  switch (slot) {
    case 0: return buffDB->para1;
    case 1: return buffDB->para2;
    case 2: return buffDB->para3;
    default: return buffDB->para4;
  }
}

std::int32_t Buff::AwakenAdd(int slot) const {
  switch (slot) {
    case 0: return awakenAddValue01;
    case 1: return awakenAddValue02;
    case 2: return awakenAddValue03;
    default: return awakenAddValue04;
  }
}

bool Buff::HasFun(BuffEnum::EBuffFunType funType) const {
  const auto f = static_cast<std::int32_t>(funType);
  for (int slot = 0; slot < 4; ++slot)
    if (Fun(slot) == f) return true;
  return false;
}

// A source that died or left still gives its values while its memory lasts: a poison asks who cast it.
const CombatEntity* ReadableSource(const wf::Ref<CombatEntity>& src) {
  // The empty test must come first, because Life() is only read on a reference that has something
  // behind it. Raw() is used instead of Alive() so that a dead caster can still be read.
  return src.IsEmpty() || src.Life()->freed ? nullptr : src.Raw();
}

float Buff::srcAtkPower() const {
  auto* s = ReadableSource(src);
  return s ? s->atkPower : 0;
}

float Buff::srcCureP() const {
  auto* s = ReadableSource(src);
  return s ? s->cureP : 0;
}

void Buff::Reset() {
  awakenAddValue01 = awakenAddValue02 = awakenAddValue03 = awakenAddValue04 = 0;
  awakenLv = 0;
  awakenEndtime = 0;
  isAwaken = false;
  src = nullptr;
  effectNumText.clear();
  effectNumPath.clear();
  buffDB = nullptr;
  handleEff = true;
  firstActed = 0;
}

// Leaves awakenLv, awakenEndtime, handleEff and firstActed as they were, so it does not replace
// Reset before another use.
void Buff::Cleanup() {
  src = nullptr;
  buffDB = nullptr;
  effectNumText.clear();
  effectNumPath.clear();
  isAwaken = false;
  awakenAddValue01 = awakenAddValue02 = awakenAddValue03 = awakenAddValue04 = 0;
}

void BuffState::Setup(std::int32_t _buffID, EBuffState _buffState, std::int32_t _para1, std::int32_t _para2,
                      std::int32_t _para3, std::int32_t _para4, std::int32_t _srcID) {
  buffID = _buffID;
  buffState = _buffState;
  para1 = _para1;
  para2 = _para2;
  para3 = _para3;
  para4 = _para4;
  srcID = _srcID;
  count = 0;
  timer = 0;
}

// Copies count and timer too, so the clone goes on from the same point and then runs
// independently.
std::shared_ptr<BuffState> BuffState::Clone() const { return std::make_shared<BuffState>(*this); }

}  // namespace game
