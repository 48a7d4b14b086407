/*
 * Turns delimited text into numbers, vectors and colours, and turns times, sizes, bytes and rows
 * back into text. The comma lists share one template that splits and parses, and the vector
 * readers build on its float form. The time texts share one helper that counts seconds from the
 * start of 1970. The functions keep no state of their own between calls, and a part that its
 * parser refuses throws through to the caller.
 */
#include <cmath>
#include <nlohmann/json.hpp>

#include "core/edebug.h"
#include "core/util.h"
#include "platform/base/codec.h"
#include "platform/base/error.h"
#include "platform/base/json.h"
#include "platform/base/random.h"
#include "platform/base/regex.h"
#include "platform/base/text.h"

namespace game {

namespace {

// Absent text gives an empty list, and empty parts are dropped before parsing, so "1,,2" yields
// two numbers. The caller's parser decides the type and what counts as a valid part.
template <class T, class Parse>
std::vector<T> Numbers(OptText str, Parse parse) {
  std::vector<T> out;
  if (!str) return out;
  for (const std::string& part : wf::SplitDropEmpty(*str, ",")) out.push_back(parse(part));
  return out;
}

// Adds the seconds to midnight of 1 January 1970 with no zone shift: 86400 with the pattern
// "yyyy/MM/dd" gives 1970/01/02.
std::string Utc(double timer, const char* pattern) {
  return wf::FormatDate(wf::AddSeconds(wf::MakeDate(1970, 1, 1), timer), pattern);
}

}  // namespace

// An empty optional means that an input was absent; text that is present always yields a list.
std::optional<std::vector<std::string>> Util::SplitStr(OptText sFile, std::optional<std::string_view> separator) {
  if (!sFile || !separator) return std::nullopt;
  return wf::SplitDropEmpty(*sFile, *separator);
}

std::optional<std::vector<std::string>> Util::SplitStr_commn(OptText str) {
  if (!str) return std::nullopt;
  return wf::SplitDropEmpty(*str, ",");
}

std::vector<std::int32_t> Util::GetArticle_Int(OptText str) {
  return Numbers<std::int32_t>(str, [](const std::string& p) { return wf::ParseInt(p); });
}

std::vector<std::uint32_t> Util::GetArticle_Uint(OptText str) {
  return Numbers<std::uint32_t>(str, [](const std::string& p) { return wf::ParseUInt(p); });
}

std::vector<float> Util::GetArticle_Float(OptText str) {
  return Numbers<float>(str, [](const std::string& p) { return wf::ParseFloat(p); });
}

wf::Vector3 Util::GetVector3(OptText str) {
  auto n = GetArticle_Float(str);
  // Padding with zeros makes the three reads below valid for short input: "5,6" becomes (5, 6, 0).
  // Numbers past the third are ignored.
  n.resize(std::max<std::size_t>(n.size(), 3), 0.f);
  return {n[0], n[1], n[2]};
}

std::vector<wf::Vector3> Util::GetVector3_Arr(OptText str) {
  std::vector<wf::Vector3> out;
  if (!str) return out;
  // Semicolons separate the vectors and commas their numbers: "1,2,3;4,5,6" gives two vectors.
  for (const std::string& part : wf::SplitDropEmpty(*str, ";")) out.push_back(GetVector3(part));
  return out;
}

wf::Vector3 Util::FormatVector3ByStr(OptText str, char c) {
  if (!str) return {};
  // Empty parts are kept here, unlike in the comma lists, so each part holds its position and the
  // count below selects the layout. More than three parts give the zero vector.
  auto parts = wf::SplitKeepEmpty(*str, std::string_view(&c, 1));
  std::vector<float> n;
  for (const auto& p : parts) n.push_back(wf::ParseFloat(p));
  switch (n.size()) {
    case 1: return {n[0], 0, 0};
    case 2: return {n[0], 0, n[1]};  // a pair is a ground position (x, z)
    case 3: return {n[0], n[1], n[2]};
    default: return {};
  }
}

wf::Color Util::FormatColorByStr(OptText str, char c) {
  if (!str || str->empty()) return {0, 0, 0, 0};
  auto parts = wf::SplitKeepEmpty(*str, std::string_view(&c, 1));
  std::vector<float> n;
  // Parts are written on a 0 to 255 scale and stored as 0 to 1, so "255,51,0" becomes (1, 0.2, 0)
  // with alpha 1. Absent or empty text and more than three parts give alpha 0 instead.
  for (const auto& p : parts) n.push_back(wf::ParseFloat(p) / 255.f);
  switch (n.size()) {
    case 1: return {n[0], 0, 0, 1};
    case 2: return {n[0], 0, n[1], 1};  // the second part is blue, as the data was written
    case 3: return {n[0], n[1], n[2], 1};
    default: return {0, 0, 0, 0};
  }
}

int Util::getBytesNum(std::string_view str) {
  int width = 0;
  // Counts UTF-16 units, not characters: "a?" has width 3, and a character that needs a surrogate
  // pair counts 4.
  for (char16_t unit : wf::Utf8ToUtf16(str)) width += (unit > 127 || unit == u'?') ? 2 : 1;
  return width;
}

std::string Util::EncodingUTF8(std::string_view strcode) {
  // A byte-order mark inside the text is a character like any other; only broken sequences change.
  if (strcode.substr(0, 3) == "\xEF\xBB\xBF") return "\xEF\xBB\xBF" + wf::SanitizeUtf8(strcode.substr(3));
  return wf::SanitizeUtf8(strcode);
}

bool Util::RegexIsMatch(std::string_view regex, std::string_view info) { return wf::RegexIsMatch(regex, info); }

std::string Util::Replace(std::string_view input, std::string_view pattern, std::string_view replacement) {
  return wf::RegexReplace(input, pattern, replacement);
}

std::string Util::GetRandomString(int startAscii, int endAscii, int length) {
  std::string out;
  for (int i = 0; i < length; ++i) {
    // The cast keeps the low eight bits, so 321 becomes 65, which is "A". Values from 128 up come
    // out as a question mark, which keeps the result ASCII.
    auto byte = static_cast<unsigned char>(wf::Random::Instance().Range(startAscii, endAscii));
    out += byte < 128 ? static_cast<char>(byte) : '?';
  }
  return out;
}

std::string Util::FormatTimeYYMMDD(std::uint32_t timer) { return Utc(timer, "yyyy/MM/dd HH:mm:ss"); }
std::string Util::FormatTimeMMDD(std::uint32_t timer) { return Utc(timer, "MM月dd日HH:mm:ss"); }
std::string Util::GetYYMMDD(std::uint32_t timer) { return Utc(timer, "yyyy/MM/dd"); }
std::string Util::GetHHMMSS(double timer) { return Utc(timer, "HH:mm:ss"); }

// The cast selects the double overload; without it this function would call itself without end.
wf::DateTime Util::FormatDateTime(std::uint32_t timer) { return FormatDateTime(static_cast<double>(timer)); }
wf::DateTime Util::FormatDateTime(double timer) { return wf::FromUnixSeconds(timer, 28800); }
wf::DateTime Util::FormatDateTime_world(double timer) { return wf::FromUnixSeconds(timer); }

wf::TimeSpan Util::FormatTimeSpan(std::uint32_t timpStamp) { return wf::TimeSpan{FormatDateTime(timpStamp).ticks}; }

std::int32_t Util::GetCurProtectTime(std::int32_t overTime) {
  auto now = static_cast<std::int32_t>(static_cast<std::uint32_t>(wf::NowLocal().ticks / wf::kTicksPerSecond));
  // Subtracting as unsigned lets the difference wrap instead of overflowing. The result is
  // negative once the end time has passed, and overTime must count seconds on the same 32-bit
  // scale as now.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(overTime) - static_cast<std::uint32_t>(now));
}

std::string Util::FormatIntToString_KB(float num) {
  auto scaled = [](float value, float unit) {
    double q = static_cast<float>(value / unit);
    // Rounds to one decimal although two are printed: 1280 is 1.25 units, 12.5 rounds to 12, and
    // the text is "1.20kb".
    double rounded = std::nearbyint(q * 10) / 10;  // halves to even, as the default rounding mode does
    return wf::FormatArg(wf::TextArg::Double(rounded), "F2");
  };
  // The larger unit is tested first. A value just below it stays in kb and can round up to
  // "1024.00kb".
  if (num >= 1048576.f) return scaled(num, 1048576.f) + "m";
  if (num >= 1024.f) return scaled(num, 1024.f) + "kb";
  return wf::FloatToText(num) + "b";
}

std::string Util::MD5Encrypt(std::string_view strText) { return wf::Md5Hex(strText); }

std::string Util::ToBase64String(const std::vector<std::uint8_t>& datas) {
  return wf::Base64Encode(std::string_view(reinterpret_cast<const char*>(datas.data()), datas.size()));
}

std::vector<std::uint8_t> Util::FromBase64String(std::string_view datas) {
  std::string raw = wf::Base64Decode(datas);
  return std::vector<std::uint8_t>(raw.begin(), raw.end());
}

std::string Util::GetOnlyId() { return wf::NewUuidHex(); }

std::string Util::ToJsoin(const std::vector<std::vector<std::string>>& list) {
  // Starting from an explicit array makes an empty list come out as an array and not as null.
  wf::Json out = wf::Json::array();
  for (const auto& inner : list) {
    // The check guards the four reads below; one short row throws and no text is returned. Texts
    // past the fourth are ignored.
    if (inner.size() < 4) throw wf::Error("friend row with " + std::to_string(inner.size()) + " of 4 texts");
    out.push_back(
        wf::Json{{"roleid", inner[0]}, {"intimacy", inner[1]}, {"nexusid", inner[2]}, {"nexusname", inner[3]}});
  }
  std::string text = wf::DumpIndented(out);
  EDebug::Log("360好友json:" + text);
  return text;
}

}  // namespace game
