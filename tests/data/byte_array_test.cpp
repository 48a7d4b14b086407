/*
 * Pins down the byte layout that ByteWriteArray produces and ByteReadArray consumes: integers and
 * text lengths little-endian, floats, doubles and characters big-endian. The data has no type
 * marks, so a reader must ask for the same types in the same order as they were written. The tests
 * compare exact bytes, run a round trip over edge values, and then cover short input, refused
 * lengths, buffer copies and writes after moving the position.
 */
#include "data/byte_array.h"

#include <gtest/gtest.h>

#include <cmath>

namespace game {
namespace {

// Takes ints so that byte lists need no casts; each value keeps its low eight bits.
Bytes Of(std::initializer_list<int> bytes) {
  Bytes out;
  for (int b : bytes) out.push_back(static_cast<std::uint8_t>(b));
  return out;
}

TEST(ByteWriteArray, WritesIntegersLittleAndFloatsBigEndian) {
  // The int overload of WriteShort keeps the low 16 bits: 65537 is 0x00010001, which leaves 1 and
  // is stored as 01 00. The float -2.5 is 0xC0200000 and is stored from its high byte down.
  struct Case {
    const char* what;
    void (*write)(ByteWriteArray&);
    Bytes expected;
  } cases[] = {
      {"int 1", [](ByteWriteArray& w) { w.WriteInt(1); }, Of({0x01, 0, 0, 0})},
      {"short -2", [](ByteWriteArray& w) { w.WriteShort(static_cast<std::int16_t>(-2)); }, Of({0xFE, 0xFF})},
      {"short of int 65537", [](ByteWriteArray& w) { w.WriteShort(65537); }, Of({0x01, 0x00})},
      {"float 1", [](ByteWriteArray& w) { w.WriteFloat(1.0f); }, Of({0x3F, 0x80, 0, 0})},
      {"float -2.5", [](ByteWriteArray& w) { w.WriteFloat(-2.5f); }, Of({0xC0, 0x20, 0, 0})},
      {"double 1", [](ByteWriteArray& w) { w.WriteDouble(1.0); }, Of({0x3F, 0xF0, 0, 0, 0, 0, 0, 0})},
      {"text ab", [](ByteWriteArray& w) { w.WriteUTF("ab"); }, Of({0x02, 0x00, 0x61, 0x62})},
      {"empty text", [](ByteWriteArray& w) { w.WriteUTF(""); }, Of({0x00, 0x00})},
      {"bool true", [](ByteWriteArray& w) { w.WriteBoolean(true); }, Of({0x01})},
      {"ulong", [](ByteWriteArray& w) { w.WriteULong(0x0102030405060708ull); }, Of({8, 7, 6, 5, 4, 3, 2, 1})},
      {"null bytes", [](ByteWriteArray& w) { w.WriteBytes(nullptr); }, Of({})},
      {"no length",
       [](ByteWriteArray& w) {
         w.WriteBytes(Of({1, 2}), 0, 0);
       },
       Of({})},
  };
  for (const auto& c : cases) {
    ByteWriteArray writer;
    c.write(writer);
    EXPECT_EQ(writer.Buffer(), c.expected) << c.what;
  }
}

TEST(ByteReadArray, ReadsWhatTheWriterWrote) {
  ByteWriteArray w;
  w.WriteBoolean(false);
  // 200 is above 127, so a byte read as signed would come back as -56. The later values likewise
  // pass the signed 32-bit range.
  w.WriteByte(200);
  w.WriteShort(static_cast<std::int16_t>(-300));
  w.WriteInt(-7);
  w.WriteUInt32(4000000000u);
  w.WriteLong(-9000000000ll);
  w.WriteFloat(-0.0f);
  w.WriteFloat(3.14159f);
  w.WriteDouble(-2.718281828459045);
  w.WriteUTF("魏蜀吴");
  ByteReadArray r(w.Buffer());
  EXPECT_FALSE(r.ReadBoolean());
  EXPECT_EQ(r.ReadByte(), 200);
  EXPECT_EQ(r.ReadShort(), -300);
  EXPECT_EQ(r.ReadInt(), -7);
  EXPECT_EQ(r.ReadUInt32(), 4000000000u);
  EXPECT_EQ(r.ReadLong(), -9000000000ll);
  // -0.0f compares equal to 0.0f, so only the sign bit shows that the bits came through unchanged.
  float negativeZero = r.ReadFloat();
  EXPECT_TRUE(std::signbit(negativeZero));
  EXPECT_EQ(r.ReadFloat(), 3.14159f);
  EXPECT_EQ(r.ReadDouble(), -2.718281828459045);
  EXPECT_EQ(r.ReadUTF(), "魏蜀吴");
  EXPECT_EQ(r.Remaining(), 0u);
  r.set_Postion(0);  // the table store rewinds a row this way before each decode
  EXPECT_FALSE(r.ReadBoolean());
}

TEST(ByteReadArray, BooleanCharAndShortReads) {
  // A boolean is true for a nonzero byte such as 2, not just for 1.
  ByteReadArray r(Of({0x02, 0x4E, 0x2D, 0x05}));
  EXPECT_TRUE(r.ReadBoolean());
  EXPECT_EQ(r.ReadChar(), u'\u4E2D');  // big-endian
  Bytes target(4, 0xAA);
  // The arguments are the target, the offset in it and the wanted count. A short source is no
  // error here: the result tells how many bytes arrived, and the rest of the target is untouched.
  EXPECT_EQ(r.ReadBytes(target, 1, 3), 1);  // only one byte is left
  EXPECT_EQ(target, Of({0xAA, 0x05, 0xAA, 0xAA}));
}

TEST(ByteReadArray, FailsAtTheEndAndOnBadLengths) {
  ByteReadArray empty(Bytes{});
  EXPECT_EQ(empty.Length(), 0);
  EXPECT_THROW(empty.ReadInt(), EndOfDataError);
  EXPECT_THROW(ByteReadArray(Of({1, 2, 3})).ReadInt(), EndOfDataError);
  EXPECT_THROW(ByteReadArray(Of({0x00, 0x80})).ReadUTF(), InvalidLengthError);  // a count of 32768
  Bytes target(2);
  EXPECT_THROW(ByteReadArray(Of({1})).ReadBytes(target, 0, -1), InvalidLengthError);
  // The source has enough bytes, but offset 1 plus count 3 needs a target of 4 and it has 2, so
  // this fails where a short source would not.
  EXPECT_THROW(ByteReadArray(Of({1, 2, 3})).ReadBytes(target, 1, 3), std::out_of_range);
  // A text cut short by the end decodes the part that is there.
  EXPECT_EQ(ByteReadArray(Of({0x05, 0x00, 'a', 'b'})).ReadUTF(), "ab");
  // FF can never occur in UTF-8, so it becomes the replacement character U+FFFD (EF BF BD), and
  // decoding goes on with the next byte.
  EXPECT_EQ(ByteReadArray(Of({0x02, 0x00, 0xFF, 'b'})).ReadUTF(),
            "\xEF\xBF\xBD"
            "b");
}

TEST(ByteWriteArray, LongestTextRoundTripsAndLongerIsRefused) {
  std::string longest(kMaxUtfBytes, 'x');
  ByteWriteArray w;
  w.WriteUTF(longest);
  EXPECT_EQ(ByteReadArray(w.Buffer()).ReadUTF(), longest);
  ByteWriteArray refused;
  refused.WriteInt(5);
  // The length is checked before its two-byte prefix goes out, so a caller that catches the error
  // still has a well-formed buffer.
  EXPECT_THROW(refused.WriteUTF(std::string(kMaxUtfBytes + 1, 'x')), InvalidLengthError);
  EXPECT_EQ(refused.Length(), 4);  // nothing of the refused text was written
}

TEST(ByteArrays, BuffersAreCopiesAndPositionOverwrites) {
  EXPECT_TRUE(ByteWriteArray().Buffer().empty());
  ByteReadArray r(Of({1, 0, 0, 0}));
  Bytes copy = r.Buffer();
  copy[0] = 9;
  EXPECT_EQ(r.ReadInt(), 1);
  ByteWriteArray w;
  w.WriteInt(0x11111111);
  // Moving the position back does not cut the buffer: the int replaces bytes 2 and 3 and then
  // extends it, so 4 bytes become 6.
  w.set_Postion(2);
  w.WriteInt(0x22222222);
  EXPECT_EQ(w.Buffer(), Of({0x11, 0x11, 0x22, 0x22, 0x22, 0x22}));
  EXPECT_EQ(ByteReadArray::inverse(Of({1, 2, 3})), Of({3, 2, 1}));
}

}  // namespace
}  // namespace game
