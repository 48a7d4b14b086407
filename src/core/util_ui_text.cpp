// UI texts from the TextString rows and the display names of unit attributes.
#include <map>

#include "core/estring.h"
#include "core/util.h"
#include "data/cs_datacfg_manager.h"
#include "data/misc_cfg.h"
#include "platform/base/text.h"

namespace game {

namespace {
// Ties an attribute key to the number of the TextString row that holds its display name.
struct AttributeRow {
  const char* key;
  std::int32_t row;
};
// The keys are compared letter for letter with the caller's text, so their spelling is part of the
// data: changing "destory" here would leave that attribute without a name.
constexpr AttributeRow kAttributeRows[] = {
    {"attack", 602},         {"hp", 601},
    {"phy_def", 2060},       {"mag_def", 2059},
    {"hitrate", 609},        {"dodge", 608},
    {"destory", 607},        {"block", 606},
    {"crit", 604},           {"anticrit", 605},
    {"hitrate_per", 2049},   {"dodge_per", 2050},
    {"destory_per", 2051},   {"block_per", 2052},
    {"crit_per", 2053},      {"damage_reflect", 2054},
    {"heal_bonus", 2055},    {"damage_bonus", 2056},
    {"damage_reduce", 2057}, {"anticrit_per", 2058},
    {"firm", 2081},          {"pure", 2082},
    {"stubborn", 2083},      {"power", 2089},
    {"real_damage", 2097},
};
}  // namespace

std::string Util::FormatUIString(std::int32_t key, const std::vector<wf::Value>& datas) {
  TextStringCfg* row = CSDatacfgManager::Instance().GetTextStringCfg(key);
  if (!row) return {};
  // Only a format error becomes an empty string. The lookup stands outside the try, so what it
  // throws reaches the caller.
  try {
    return EString::EFormat(row->value, datas);
  } catch (const wf::FormatError&) {
    return {};
  }
}

std::string Util::FormatUIString(std::string_view str, const std::vector<wf::Value>& datas) {
  return EString::EFormat(str, datas);
}

std::string Util::GetAttributeName(OptText text) {
  if (!text) return {};
  // The scan stops at the first match, so a key should appear once; absent or unknown keys give an
  // empty string.
  for (const auto& entry : kAttributeRows)
    if (*text == entry.key) return FormatUIString(entry.row);
  return {};
}

}  // namespace game
