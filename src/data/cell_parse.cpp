#include "data/cell_parse.h"

#include <charconv>
#include <cstdio>

#include "data/cs_cfg_base.h"

namespace game {

namespace {

std::string_view TrimBlanks(std::string_view text) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

[[noreturn]] void Refuse(std::string_view text, const char* kind) {
  throw CfgRowError("'" + std::string(text) + "' is not " + kind);
}

template <class N>
N ParseWhole(std::string_view raw, const char* kind) {
  std::string_view text = TrimBlanks(raw);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  N value{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) Refuse(raw, kind);
  return value;
}

}  // namespace

std::int32_t ParseCellInt(std::string_view text) { return ParseWhole<std::int32_t>(text, "an int32"); }

std::uint32_t ParseCellUInt(std::string_view text) { return ParseWhole<std::uint32_t>(text, "a uint32"); }

float ParseCellFloat(std::string_view raw) {
  std::string_view text = TrimBlanks(raw);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  float value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) Refuse(raw, "a float");
  return value;
}

bool ParseCellBool(std::string_view raw) {
  std::string_view text = TrimBlanks(raw);
  auto same = [&](std::string_view word) {
    if (text.size() != word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
      if ((text[i] | 0x20) != word[i]) return false;
    return true;
  };
  if (same("true")) return true;
  if (same("false")) return false;
  Refuse(raw, "True or False");
}

std::string CellFloatText(float value) {
  char buffer[32];
  int n = std::snprintf(buffer, sizeof buffer, "%.7G", static_cast<double>(value));
  return std::string(buffer, static_cast<std::size_t>(n));
}

}  // namespace game
