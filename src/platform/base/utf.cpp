// UTF-8 and UTF-16 conversions. An invalid sequence becomes one U+FFFD per maximal ill-formed subpart, as the
// Unicode standard recommends, so that a broken byte never swallows the valid text after it.
#include "platform/base/text.h"

namespace wf {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point at `pos` and advances past it (or past the ill-formed subpart).
char32_t DecodeOne(std::string_view s, std::size_t& pos) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  unsigned char b0 = byte(pos);
  if (b0 < 0x80) {
    ++pos;
    return b0;
  }
  int need;
  char32_t cp;
  // These bounds apply to the first continuation byte only. The narrower range after E0 and F0
  // shuts out overlong forms, after ED surrogates, and after F4 anything above U+10FFFF. C0, C1
  // and F5 to FF match no branch below, since no valid sequence begins with them.
  unsigned char lo = 0x80, hi = 0xBF;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    need = 1;
    cp = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    need = 2;
    cp = b0 & 0x0F;
    if (b0 == 0xE0) lo = 0xA0;
    if (b0 == 0xED) hi = 0x9F;  // no surrogates
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    need = 3;
    cp = b0 & 0x07;
    if (b0 == 0xF0) lo = 0x90;
    if (b0 == 0xF4) hi = 0x8F;
  } else {
    ++pos;
    return kReplacement;
  }
  ++pos;
  for (int k = 0; k < need; ++k) {
    if (pos >= s.size()) return kReplacement;
    unsigned char b = byte(pos);
    // The bad byte is not consumed, so the next call reads it as a lead byte: E2 82 41 returns
    // U+FFFD with `pos` at 2, and then 'A'.
    if (b < lo || b > hi) return kReplacement;
    lo = 0x80;
    hi = 0xBF;
    cp = (cp << 6) | (b & 0x3F);
    ++pos;
  }
  return cp;
}

// Does not check its input: a caller must replace surrogates and values above U+10FFFF first.
// DecodeOne never yields either.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

template <class F>
void ForEachCodePoint(std::string_view text, F&& f) {
  std::size_t pos = 0;
  // Only a byte order mark at the very start is dropped; a later one reaches `f` as U+FEFF.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") pos = 3;
  while (pos < text.size()) f(DecodeOne(text, pos));
}

}  // namespace

std::string SanitizeUtf8(std::string_view bytes) {
  std::string out;
  // A first guess, not a bound: one bad byte grows into the three bytes of U+FFFD.
  out.reserve(bytes.size());
  ForEachCodePoint(bytes, [&](char32_t cp) { AppendUtf8(out, cp); });
  return out;
}

std::u32string Utf8ToUtf32(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  ForEachCodePoint(text, [&](char32_t cp) { out += cp; });
  return out;
}

std::u16string Utf8ToUtf16(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  ForEachCodePoint(text, [&](char32_t cp) {
    if (cp >= 0x10000) {
      // U+1F600 leaves 0xF600 here; its upper ten bits, 0x3D, give D83D and its lower ten, 0x200,
      // give DE00.
      cp -= 0x10000;
      out += static_cast<char16_t>(0xD800 | (cp >> 10));
      out += static_cast<char16_t>(0xDC00 | (cp & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
  });
  return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t u = text[i];
    // The length test comes before the read of the next unit, so a high surrogate that ends the
    // text falls through to the lone case.
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      u = 0x10000 + ((u - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      u = kReplacement;  // a lone surrogate cannot be written as UTF-8
    }
    AppendUtf8(out, u);
  }
  return out;
}

std::string Utf32ToUtf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t cp : text) AppendUtf8(out, (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) ? kReplacement : cp);
  return out;
}

// Counts the units Utf8ToUtf16 would produce, without building the string; both walk the same
// decoder, so a skipped mark or a replaced byte counts alike.
int Utf16Length(std::string_view text) {
  int n = 0;
  ForEachCodePoint(text, [&](char32_t cp) { n += cp >= 0x10000 ? 2 : 1; });
  return n;
}

}  // namespace wf
