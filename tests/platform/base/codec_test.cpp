/*
 * Checks the digests, text encodings, compressors and regular expressions against known answers,
 * round trips and damaged input. Known answers pin the exact output where other programs must
 * agree on it, and round trips cover the rest. Damaged input must end in FormatError. The LZMA
 * tests also read the header byte by byte and decode the data a second time with liblzma directly,
 * so a mistake shared by the project's own two functions would still show.
 */
#include <gtest/gtest.h>
#include <lzma.h>

#include "platform/base/codec.h"
#include "platform/base/regex.h"
#include "platform/base/text.h"

namespace wf {
namespace {

TEST(Digest, KnownVectors) {
  struct Case {
    const char* text;
    const char* md5;
    std::uint32_t crc;
  };
  // The list's type is spelled out because a range-for cannot deduce one from nested braces.
  for (Case c : std::initializer_list<Case>{
           {"", "d41d8cd98f00b204e9800998ecf8427e", 0},
           {"abc", "900150983cd24fb0d6963f7d28e17f72", 0x352441C2},
           {"123456789", "25f9e794323b453885f5181f1b624d0b", 0xCBF43926},
           {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6", 0x414FA339}}) {
    EXPECT_EQ(Md5Hex(c.text), c.md5) << c.text;
    EXPECT_EQ(Crc32(c.text), c.crc) << c.text;
  }
  // Continuing from the checksum of "12345" over "6789" must equal the checksum of "123456789"
  // taken in one go.
  EXPECT_EQ(Crc32Update(Crc32("12345"), "6789"), 0xCBF43926u);
}

TEST(Base64, Rfc4648VectorsAndRefusals) {
  struct Case {
    const char* raw;
    const char* text;
  };
  for (Case c : std::initializer_list<Case>{{"", ""},
                                            {"f", "Zg=="},
                                            {"fo", "Zm8="},
                                            {"foo", "Zm9v"},
                                            {"foob", "Zm9vYg=="},
                                            {"fooba", "Zm9vYmE="},
                                            {"foobar", "Zm9vYmFy"}}) {
    EXPECT_EQ(Base64Encode(c.raw), c.text);
    EXPECT_EQ(Base64Decode(c.text), c.raw);
  }
  // The length is given because the first byte is zero and would otherwise end the string.
  std::string binary("\0\xFF\x10\x80", 4);
  EXPECT_EQ(Base64Decode(Base64Encode(binary)), binary);
  // Line breaks inside the text are skipped.
  EXPECT_EQ(Base64Decode("Zm9v\r\nYmFy"), "foobar");
  // In turn: padding missing, a character outside the alphabet, one digit whose 6 bits cannot fill
  // a byte, and padding at the front.
  for (const char* bad : {"Zm9", "Zm9v!A==", "Z===", "=Zm9"}) EXPECT_THROW(Base64Decode(bad), FormatError) << bad;
}

// Decodes the data after the header as a raw stream of known size that must not end with an end marker.
std::string StrictRawDecode(const std::string& packed) {
  lzma_options_lzma options{};
  // The preset fills in the whole structure, so the fields below must be set after it. Its lc, lp
  // and pb match the header byte that the round-trip test checks.
  lzma_lzma_preset(&options, 6);
  options.dict_size = 1u << 22;
  // Without the flag that allows an end marker, liblzma treats one as an error, which makes this
  // decode strict.
  options.ext_flags = 0;
  // Bytes 5 to 8 hold the low half of the size, lowest byte first: 100000 is a0 86 01 00. Masking
  // with 0xFF undoes the sign extension of char. The high half is taken as zero, so this serves
  // texts under 4 GiB.
  options.ext_size_low = static_cast<std::uint32_t>(packed[5] & 0xFF) | (packed[6] & 0xFF) << 8 |
                         (packed[7] & 0xFF) << 16 | static_cast<std::uint32_t>(packed[8] & 0xFF) << 24;
  options.ext_size_high = 0;
  lzma_filter filters[] = {{LZMA_FILTER_LZMA1EXT, &options}, {LZMA_VLI_UNKNOWN, nullptr}};
  lzma_stream s = LZMA_STREAM_INIT;
  // Failures come back as readable text, so the caller's comparison fails and prints the reason.
  if (lzma_raw_decoder(&s, filters) != LZMA_OK) return "<no decoder>";
  // Sixteen spare bytes let output beyond the stated size show up, and keep a full buffer from
  // being what stops the decoder.
  std::string out(options.ext_size_low + 16, '\0');
  // The header takes 13 bytes: 1 for the properties, 4 for the dictionary size and 8 for the
  // unpacked size. The caller checks that `packed` is at least that long.
  s.next_in = reinterpret_cast<const std::uint8_t*>(packed.data()) + 13;
  s.avail_in = packed.size() - 13;
  s.next_out = reinterpret_cast<std::uint8_t*>(out.data());
  s.avail_out = out.size();
  lzma_ret ret = lzma_code(&s, LZMA_FINISH);
  out.resize(out.size() - s.avail_out);
  lzma_end(&s);
  return ret == LZMA_STREAM_END ? out : "<decoder said " + std::to_string(ret) + ">";
}

TEST(Lzma, RoundTripsAndReadsAStreamOfUnknownSize) {
  // Empty, a single byte, a long repeat, and multi-byte text with a zero inside, which needs its
  // length given.
  for (std::string text : {std::string(), std::string("a"), std::string(100000, 'x'),
                           std::string("\xE4\xB8\xAD\xE6\x96\x87 mixed \0 bytes", 20)}) {
    std::string packed = LzmaAloneCompress(text);
    ASSERT_GE(packed.size(), 13u);
    std::uint64_t size = 0;
    for (int i = 0; i < 8; ++i) size |= std::uint64_t(static_cast<unsigned char>(packed[5 + i])) << (8 * i);
    EXPECT_EQ(size, text.size());                                            // the header carries the real size
    // The first byte is (pb * 5 + lp) * 9 + lc = (2 * 5 + 0) * 9 + 3 = 93, or 0x5d. The next four
    // are 0x00400000, lowest byte first.
    EXPECT_EQ(packed.substr(0, 5), std::string("\x5d\x00\x00\x40\x00", 5));  // lc 3, lp 0, pb 2; 4 MiB
    EXPECT_EQ(LzmaAloneDecompress(packed), text);
    EXPECT_EQ(StrictRawDecode(packed), text) << "no end marker follows the data";
  }
  // Written by another encoder, with the size left unknown and an end marker.
  const unsigned char fixed[] = {0x5d, 0x00, 0x00, 0x80, 0x00, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff,
                                 0xff, 0xff, 0x00, 0x34, 0x19, 0x49, 0xee, 0x8d, 0xe9, 0x4f, 0x7f,
                                 0x35, 0xc5, 0xa3, 0xff, 0xff, 0x78, 0xa4, 0x00, 0x00};
  EXPECT_EQ(LzmaAloneDecompress(std::string(reinterpret_cast<const char*>(fixed), sizeof fixed)), "hello hello hello");
  std::string packed = LzmaAloneCompress("some text to damage");
  // The header still promises the full size, so running out of data early has to be an error, not
  // a shorter text.
  EXPECT_THROW(LzmaAloneDecompress(packed.substr(0, packed.size() - 4)), FormatError);
  // Eight characters, fewer than the 13 of a header.
  EXPECT_THROW(LzmaAloneDecompress("not lzma"), FormatError);
}

// The header's dictionary size is what the decoder allocates: up to the largest preset's it reads, past that it
// refuses before allocating (a 77-byte record once asked for 3.5 GiB).
TEST(Lzma, RefusesADictionaryLargerThanTheLargestPreset) {
  const std::string text = "a record that any dictionary size decodes";
  const std::string packed = LzmaAloneCompress(text);
  auto withDictionary = [&](std::uint32_t size) {
    std::string out = packed;
    // Rewrites bytes 1 to 4, lowest first, and leaves the data alone: 64 MiB becomes 00 00 00 04.
    // A window larger than the encoder used decodes the same text.
    for (int i = 0; i < 4; ++i) out[1 + i] = static_cast<char>((size >> (8 * i)) & 0xFF);
    return out;
  };
  EXPECT_EQ(LzmaAloneDecompress(withDictionary(64u << 20)), text);
  EXPECT_THROW(LzmaAloneDecompress(withDictionary(0xE0000000u)), FormatError);
}

TEST(Gzip, RoundTripsAndRefusesDamage) {
  std::string text(5000, 'q');
  text += "tail";
  std::string packed = GzipCompress(text);
  EXPECT_EQ(static_cast<unsigned char>(packed[0]), 0x1F);
  EXPECT_EQ(GzipDecompress(packed), text);
  EXPECT_THROW(GzipDecompress(packed.substr(0, packed.size() / 2)), FormatError);
  // A gzip stream ends with four bytes of CRC and four of length, so the sixth byte from the end
  // lies inside the CRC.
  packed[packed.size() - 6] ^= 0x55;  // the stored CRC no longer matches
  EXPECT_THROW(GzipDecompress(packed), FormatError);
}

TEST(Regex, MatchesAndReplacesOverUnicode) {
  EXPECT_TRUE(RegexIsMatch("^\\d+$", "123"));
  EXPECT_FALSE(RegexIsMatch("^\\d+$", "12a"));
  // One Chinese character is one code point to the pattern, not three bytes.
  EXPECT_TRUE(RegexIsMatch("^.$", "\xE4\xB8\xAD"));
  // The range runs from U+4E00 to U+9FA5. The pattern has no anchors, so a match after "ab"
  // counts.
  EXPECT_TRUE(RegexIsMatch("[\xE4\xB8\x80-\xE9\xBE\xA5]", "ab\xE4\xB8\xAD"));
  struct Case {
    const char* text;
    const char* pattern;
    const char* replacement;
    const char* result;
  };
  // In replacements, $& is the whole match, $` the text before it and $' the text after it. For
  // "xay" the "a" becomes "x|y" between the untouched x and y, giving "xx|yy". Every match is
  // replaced, as "a#b#" shows, and $$ gives one dollar sign.
  for (Case c : std::initializer_list<Case>{{"2024-06-15", "(\\d+)-(\\d+)-(\\d+)", "$3/$2/$1", "15/06/2024"},
                                            {"ab", "(a)(b)", "${2}${1}", "ba"},
                                            {"ab", "a", "[$&]", "[a]b"},
                                            {"xay", "a", "$`|$'", "xx|yy"},
                                            {"ab", "b", "$$", "a$"},
                                            {"ab", "b", "$9", "a$9"},  // no such group: stays as written
                                            {"a1b2", "\\d", "#", "a#b#"},
                                            {"\xE4\xB8\xAD\xE6\x96\x87", "(.)(.)", "$2$1", "\xE6\x96\x87\xE4\xB8\xAD"},
                                            {"none", "x", "y", "none"}})
    EXPECT_EQ(RegexReplace(c.text, c.pattern, c.replacement), c.result) << c.pattern << " " << c.replacement;
  // A pattern that does not compile throws instead of counting as no match.
  EXPECT_THROW(RegexIsMatch("(", "x"), FormatError);
}

}  // namespace
}  // namespace wf
