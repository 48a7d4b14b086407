#include "data/cell_parse.h"

#include "data/cs_cfg_base.h"
#include "platform/base/text.h"

namespace game {

namespace {
// The store's cells parse by the platform's strict, locale-free rules; a refusal names the row's problem.
template <class F>
auto Checked(std::string_view text, const char* kind, F parse) {
  try {
    return parse(text);
  } catch (const wf::FormatError&) {
    throw CfgRowError("'" + std::string(text) + "' is not " + kind);
  }
}
}  // namespace

std::int32_t ParseCellInt(std::string_view text) { return Checked(text, "an int32", wf::ParseInt); }
std::uint32_t ParseCellUInt(std::string_view text) { return Checked(text, "a uint32", wf::ParseUInt); }
float ParseCellFloat(std::string_view text) { return Checked(text, "a float", wf::ParseFloat); }
bool ParseCellBool(std::string_view text) { return Checked(text, "True or False", wf::ParseBool); }
std::string CellFloatText(float value) { return wf::FloatToText(value); }

}  // namespace game
