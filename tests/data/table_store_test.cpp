/*
 * Builds table store files byte by byte, loads them through the fixture and checks what JsDBMgr
 * then answers. Files are put together from small pieces, so a test can spoil one field and leave
 * the bytes around it intact. Well-formed tables are read back as joined text, as a field map and
 * as a key list, while broken ones must leave a failure text and no rows. JsDBMgr is reached
 * through static calls, so a test that loads several files calls Restart before each.
 */
#include <gtest/gtest.h>

#include "data/js_db_mgr.h"
#include "data_fixture.h"

namespace game::testing {
namespace {

// Hand-built pieces of a table store file: little-endian integers, texts as an int16 count and UTF-8.
Bytes I32(std::int32_t v) {
  // Going through the unsigned type keeps the bit pattern of negative values, so -4 becomes FC FF
  // FF FF.
  auto u = static_cast<std::uint32_t>(v);
  return {static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8), static_cast<std::uint8_t>(u >> 16),
          static_cast<std::uint8_t>(u >> 24)};
}
Bytes Text(const std::string& s) {
  Bytes out;
  // The count is in bytes, not characters, and goes out low byte first: "short" starts with 05 00.
  out.push_back(static_cast<std::uint8_t>(s.size()));
  out.push_back(static_cast<std::uint8_t>(s.size() >> 8));
  for (char c : s) out.push_back(static_cast<std::uint8_t>(c));
  return out;
}
Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Table "t": six columns of the codes 1, 2, 3, 4, 5 and 7, one row with key 5.
const Bytes kMixedTable = Hex({
    0x01, 0x00, 't',  0x00, 0x00, 0x00, 0x00, 0x06, 0x00, 0x00, 0x00,  // name, reserved, 6 columns
    0x01, 0x00, 'a',  0x01, 0x00, 0x00, 0x00,                          // a: int
    0x01, 0x00, 'b',  0x02, 0x00, 0x00, 0x00,                          // b: uint
    0x01, 0x00, 'c',  0x03, 0x00, 0x00, 0x00,                          // c: text
    0x01, 0x00, 'd',  0x04, 0x00, 0x00, 0x00,                          // d: bool
    0x01, 0x00, 'e',  0x05, 0x00, 0x00, 0x00,                          // e: float
    0x01, 0x00, 'f',  0x07, 0x00, 0x00, 0x00,                          // f: unknown code
    0x01, 0x00, 0x00, 0x00,                                            // 1 row
    0x05, 0x00, 0x00, 0x00, 0x11, 0x00, 0x00, 0x00,                    // key 5, 17 bytes
    0x05, 0x00, 0x00, 0x00, 0x07, 0x00, 0x00, 0x00,                    // 5, 7
    0x02, 0x00, 'a',  'b',  0x01, 0x3F, 0x00, 0x00, 0x00,              // "ab", true, 0.5f most significant first
});

// Table "one": a single int column, keys 1 and 2 holding 1 and -2.
const Bytes kOneColumn = Hex({
    0x03, 0x00, 'o',  'n',  'e',  0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x02, 0x00, 'i',  'd',
    0x01, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x01,
    0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0xFE, 0xFF, 0xFF, 0xFF,
});

// Five int columns fill 20 bytes. Row 9 declares only 12, which is three cells, so the reader has
// to find row 20 by the declared length and not by the column count.
Bytes ShortRowTable() {
  Bytes head = Cat({Text("short"), I32(0), I32(5)});
  for (const char* name : {"id", "p", "q", "r", "s"}) head = Cat({head, Text(name), I32(1)});
  return Cat({head, I32(2), I32(9), I32(12), I32(9), I32(10), I32(11),  // row 9 ends after its third cell
              I32(20), I32(20), I32(20), I32(21), I32(22), I32(23), I32(24)});
}

using TableStore = DataTest;

TEST_F(TableStore, DecodesHandBuiltFile) {
  LoadTables(Cat({kMixedTable, kOneColumn, Hex({0xEE})}));  // one trailing byte is ignored
  ASSERT_TRUE(JsDBMgr::inited());
  EXPECT_EQ(JsDBMgr::progress(), 1.0f);
  // The first five columns use up all 17 bytes of the row (4 + 4 + 4 + 1 + 4). Column f takes none
  // and reads as empty text, which leaves a separator at the end.
  EXPECT_EQ(JsDBMgr::GetInfo("t", 5), "5`|'7`|'ab`|'True`|'0.5`|'");
  CfgFieldMap* row = JsDBMgr::GetCsInfo("t", 5);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(*row, (CfgFieldMap{{"a", "5"}, {"b", "7"}, {"c", "ab"}, {"d", "True"}, {"e", "0.5"}, {"f", ""}}));
  EXPECT_EQ(JsDBMgr::GetInfo("one", 2), "-2");  // one column: no separator
  ASSERT_NE(JsDBMgr::GetKeys("one"), nullptr);
  EXPECT_EQ(*JsDBMgr::GetKeys("one"), (std::vector<std::int32_t>{1, 2}));
  EXPECT_EQ(JsDBMgr::GetCount("one"), 2);
}

TEST_F(TableStore, UnknownTablesAndKeys) {
  LoadTables(kOneColumn);
  EXPECT_EQ(JsDBMgr::GetInfo("one", 3), "");
  EXPECT_EQ(JsDBMgr::GetCsInfo("one", 3), nullptr);
  EXPECT_FALSE(LogHas("没有"));  // an unknown key is silent
  EXPECT_EQ(JsDBMgr::GetCount("nope"), 0);
  EXPECT_EQ(JsDBMgr::GetKeys("nope"), nullptr);
  EXPECT_FALSE(LogHas("没有nope表的数据"));  // so are the count and the keys
  // An unknown table is logged from here on, so the checks for a silent log have to stand above.
  EXPECT_EQ(JsDBMgr::GetInfo("nope", 1), "");
  EXPECT_EQ(JsDBMgr::GetCsInfo("nope", 1), nullptr);
  EXPECT_TRUE(LogHas("没有nope表的数据"));
  // Clear drops the tables but leaves inited true, so that flag alone does not prove that a table
  // can be found.
  JsDBMgr::Clear();
  EXPECT_EQ(JsDBMgr::GetCount("one"), 0);
  EXPECT_TRUE(JsDBMgr::inited());
}

TEST_F(TableStore, ShortRowKeepsTheCellsThatAreThere) {
  LoadTables(ShortRowTable());
  CfgFieldMap* first = JsDBMgr::GetCsInfo("short", 9);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(*first, (CfgFieldMap{{"id", "9"}, {"p", "10"}, {"q", "11"}}));
  EXPECT_TRUE(LogHas("id:9 name:r"));
  EXPECT_TRUE(LogHas("id:9 name:s"));
  // The row that gives a partial map is an error when asked for as joined text.
  EXPECT_THROW(JsDBMgr::GetInfo("short", 9), EndOfDataError);
  // The map is shared: the next call refills the same object.
  CfgFieldMap* second = JsDBMgr::GetCsInfo("short", 20);
  // Compares addresses: first now shows row 20 too, so a caller that needs row 9 for longer has to
  // copy the map before the next call.
  EXPECT_EQ(first, second);
  EXPECT_EQ(second->at("s"), "24");
  EXPECT_EQ(second->size(), 5u);
}

TEST_F(TableStore, TinyFilesHoldNoTables) {
  // Neither file is long enough for the two-byte count of a table name, so the load succeeds with
  // nothing in it.
  for (Bytes file : {Bytes{}, Hex({0x07})}) {
    Restart();
    LoadTables(file);
    EXPECT_TRUE(JsDBMgr::inited());
    EXPECT_EQ(JsDBMgr::progress(), 1.0f);
    EXPECT_EQ(JsDBMgr::GetCount("t"), 0);
  }
}

TEST_F(TableStore, BrokenFilesFailTheLoadWithTheirCause) {
  // Every case starts with a table name and the reserved integer, then goes wrong further on. The
  // name length 00 80 reads as -32768, and the row that declares 8 bytes has only 4 behind it.
  Bytes table = Cat({Text("t"), I32(0)});
  Bytes oneIntColumn = Cat({table, I32(1), Text("id"), I32(1)});
  struct Case {
    const char* what;
    Bytes file;
    const char* cause;
  } cases[] = {
      {"negative column count", Cat({table, I32(-1)}), "column count -1"},
      {"huge column count", Cat({table, I32(0x7FFFFFFF)}), "column count"},
      {"no columns", Cat({table, I32(0), I32(0)}), "no columns"},
      {"cut inside the header", Cat({table, Hex({0x01})}), "end of the data"},
      {"negative column name length", Cat({table, I32(1), Hex({0x00, 0x80}), I32(1), I32(0)}), "negative"},
      {"huge row count", Cat({oneIntColumn, I32(1 << 30)}), "row count"},
      {"negative row length", Cat({oneIntColumn, I32(1), I32(1), I32(-4)}), "declares -4 bytes"},
      {"row past the end", Cat({oneIntColumn, I32(1), I32(1), I32(8), I32(1)}), "declares 8 bytes"},
      {"repeated key", Cat({oneIntColumn, I32(2), I32(1), I32(0), I32(1), I32(0)}), "key 1 repeats"},
      {"repeated table", Cat({oneIntColumn, I32(0), oneIntColumn, I32(0)}), "appears twice"},
  };
  for (auto& c : cases) {
    Restart();
    LoadTables(c.file);
    EXPECT_FALSE(JsDBMgr::inited()) << c.what;
    EXPECT_TRUE(JsDBMgr::failed()) << c.what;
    EXPECT_NE(JsDBMgr::failure().find(c.cause), std::string::npos) << c.what << ": " << JsDBMgr::failure();
    // The repeated key case gets past its first row before it fails, and that row must not be
    // visible either.
    EXPECT_EQ(JsDBMgr::GetCount("t"), 0) << c.what;
  }
}

TEST_F(TableStore, MissingBlobFailsTheLoad) {
  // The test loads no tables of its own, so the wait ends in a failure that names the blob.
  JsDBMgr::WaitForLoad();
  EXPECT_TRUE(JsDBMgr::failed());
  EXPECT_NE(JsDBMgr::failure().find("Data/allcfgs"), std::string::npos);
}

}  // namespace
}  // namespace game::testing
