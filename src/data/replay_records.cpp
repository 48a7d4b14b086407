/*
 * Turns the sides of a replay record into text and back. Writing goes from the side to its heroes,
 * each hero giving five comma-separated fields; reading cuts the side apart at its brackets and
 * commas and hands each hero's piece to the hero parser. The number helpers sit under both
 * directions, and the readers turn any malformed number into a wf::FormatError. Writer and reader
 * share one field order, so a change to either needs the same change in the other.
 */
#include "data/replay_records.h"

#include <algorithm>
#include <cmath>

#include "platform/base/text.h"

namespace game {

std::string ReplayPlaces2(float value) {
  // Widened to double before scaling, so the multiplication adds no float rounding. In the default
  // rounding mode 0.125 becomes 12.5, then 12, and is written as 0.12, while 0.375 becomes 0.38.
  double rounded = std::nearbyint(static_cast<double>(value) * 100.0) / 100.0;
  // -0.004 rounds to negative zero, which compares equal to 0 and is replaced by plain zero.
  if (rounded == 0) rounded = 0;  // no "-0"
  return wf::DoubleToShortText(rounded);
}

std::string ReplayRealText(float value) { return wf::FloatToText(value); }

std::int32_t ReplayInt(const std::string& piece, const char* what) {
  std::int32_t out = 0;
  if (!wf::TryParseInt(piece, out)) throw wf::FormatError(std::string("replay record: ") + what + " \"" + piece + "\"");
  return out;
}

std::uint32_t ReplayUInt(const std::string& piece, const char* what) {
  std::uint32_t out = 0;
  if (!wf::TryParseUInt(piece, out))
    throw wf::FormatError(std::string("replay record: ") + what + " \"" + piece + "\"");
  return out;
}

float ReplayFloat(const std::string& piece, const char* what) {
  float out = 0;
  if (!wf::TryParseFloat(piece, out))
    throw wf::FormatError(std::string("replay record: ") + what + " \"" + piece + "\"");
  return out;
}

namespace {

// Guards the index before use: "101,480.5" has two pieces, so asking for index 2 throws "no hero
// level". The returned reference is valid only as long as pieces.
const std::string& Field(const std::vector<std::string>& pieces, std::size_t at, const char* what) {
  if (at >= pieces.size()) throw wf::FormatError(std::string("replay record: no ") + what);
  return pieces[at];
}

}  // namespace

std::string ReplayHeroUnit::GetJsonStr() const {
  return std::to_string(id) + "," + ReplayPlaces2(hp) + "," + std::to_string(lv) + "," + ReplayPlaces2(movespeed) +
         "," + ReplayPlaces2(hurt);
}

// Fields are found by position; pieces after the fifth are ignored and anger keeps its value. A
// throw leaves the fields already read changed.
void ReplayHeroUnit::ParserJson(const std::string& text) {
  auto pieces = wf::SplitKeepEmpty(text, ",");
  id = ReplayUInt(Field(pieces, 0, "hero id"), "hero id");
  hp = ReplayFloat(Field(pieces, 1, "hero hp"), "hero hp");
  lv = ReplayUInt(Field(pieces, 2, "hero level"), "hero level");
  movespeed = ReplayFloat(Field(pieces, 3, "hero move speed"), "hero move speed");
  hurt = ReplayFloat(Field(pieces, 4, "hero damage"), "hero damage");
}

std::string ReplayOtherPlayer::GetJsonStr() const {
  // Another player's name is not ours to trust: a line break would shift the record's lines.
  std::string shownName = name;
  std::replace(shownName.begin(), shownName.end(), '\n', ' ');
  std::replace(shownName.begin(), shownName.end(), '\r', ' ');
  std::string out = std::to_string(roleId) + "," + shownName + "," + std::to_string(power) + "[";
  bool any = false;
  for (const auto& hero : heroInfoList)
    if (hero) {
      // Each hero ends in ";", so the final one is left over for the bracket.
      out += hero->GetJsonStr() + ";";
      any = true;
    }
  // The last ";" becomes the closing bracket. A side of no hero keeps its "[" so that it reads back.
  if (any)
    out.back() = ']';
  else
    out += ']';
  return out;
}

// The name may hold "," and "[": the hero list follows the last "[", the role id ends at the first "," of the head
// and the power starts after its last.
void ReplayOtherPlayer::ParserJson(const std::string& text) {
  // For "7,A,B[x,950[...]" the head is "7,A,B[x,950", giving role id 7, name "A,B[x" and power
  // 950. This works because hero text is numbers and never holds a "[".
  const std::size_t open = text.rfind('[');
  if (open == std::string::npos) throw wf::FormatError("replay record: a side without its hero list");
  const std::string head = text.substr(0, open);
  const std::string list = text.substr(open + 1);
  const std::size_t first = head.find(',');
  const std::size_t last = head.rfind(',');
  // Equal positions mean a single comma, as in "7,950", where no name stands between id and power.
  if (first == std::string::npos || first == last) throw wf::FormatError("replay record: a side without its name");
  roleId = ReplayUInt(head.substr(0, first), "role id");
  name = head.substr(first + 1, last - first - 1);
  power = ReplayUInt(head.substr(last + 1), "power");
  heroInfoList.clear();
  // A side without heroes ends here; going on would give the hero parser a piece with no fields.
  if (list == "]") return;
  for (std::string piece : wf::SplitKeepEmpty(list, ";")) {
    // Only the last piece should carry the closing bracket, which would otherwise spoil its damage
    // number.
    std::erase(piece, ']');
    auto hero = std::make_shared<ReplayHeroUnit>();
    hero->ParserJson(piece);
    heroInfoList.push_back(std::move(hero));
  }
}

std::shared_ptr<ReplayHeroUnit> ReplayOtherPlayer::GetHeroUnit(std::uint32_t id) const {
  for (const auto& hero : heroInfoList)
    if (hero && hero->id == id) return hero;
  return nullptr;
}

}  // namespace game
