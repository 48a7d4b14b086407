// Any value as a formatting argument or a log message: numbers keep their width and precision, a null text or
// none is "", enumerations print by name when described.
#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/base/date.h"
#include "platform/base/maths.h"
#include "platform/base/text.h"

namespace wf {
class Value;
}

namespace game {

wf::TextArg ToTextArg(const wf::Value& v);
wf::TextArg ToTextArg(wf::Vector3 v);
inline wf::TextArg ToTextArg(std::nullptr_t) { return {}; }
inline wf::TextArg ToTextArg(bool v) { return wf::TextArg::Bool(v); }
inline wf::TextArg ToTextArg(float v) { return wf::TextArg::Single(v); }
inline wf::TextArg ToTextArg(double v) { return wf::TextArg::Double(v); }
inline wf::TextArg ToTextArg(char v) { return wf::TextArg::Text(std::string(1, v)); }
inline wf::TextArg ToTextArg(const char* v) { return v ? wf::TextArg::Text(v) : wf::TextArg(); }
inline wf::TextArg ToTextArg(std::string_view v) { return wf::TextArg::Text(std::string(v)); }
inline wf::TextArg ToTextArg(const std::string& v) { return wf::TextArg::Text(v); }
inline wf::TextArg ToTextArg(const wf::TextArg& v) { return v; }
inline wf::TextArg ToTextArg(wf::DateTime v) {
  return wf::TextArg::Date(v.ticks, static_cast<std::uint8_t>(v.kind), v.offsetMinutes);
}
inline wf::TextArg ToTextArg(wf::TimeSpan v) { return wf::TextArg::Span(v.ticks); }
template <class T>
wf::TextArg ToTextArg(const std::optional<T>& v) {
  return v ? ToTextArg(*v) : wf::TextArg();
}
template <class T>
requires(std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char>) wf::TextArg ToTextArg(T v) {
  if constexpr (std::is_signed_v<T>)
    return wf::TextArg::Int(static_cast<std::int64_t>(v), sizeof(T) * 8);
  else
    return wf::TextArg::UInt(static_cast<std::uint64_t>(v), sizeof(T) * 8);
}
template <class E>
requires std::is_enum_v<E> wf::TextArg ToTextArg(E v) { return ToTextArg(static_cast<std::underlying_type_t<E>>(v)); }

// The text a value shows by its own text conversion.
template <class T>
std::string ToText(const T& v) {
  return wf::FormatArg(ToTextArg(v), "");
}

}  // namespace game
