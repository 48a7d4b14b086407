// Cell text of the table store to typed values, as the typed rows read them. Strict: surrounding blanks and a sign
// are allowed; anything else throws.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace game {

std::int32_t ParseCellInt(std::string_view text);
std::uint32_t ParseCellUInt(std::string_view text);
float ParseCellFloat(std::string_view text);
bool ParseCellBool(std::string_view text);  // "True"/"False" in any letter case

// The text forms of the table store: floats with 7 significant digits as "%.7G" prints them, bools True/False.
std::string CellFloatText(float value);

}  // namespace game
