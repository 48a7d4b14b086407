/*
 * Follows a config row from a packed table through JsDBMgr into the typed caches of
 * CSDatacfgManager, and checks the cell parsers beneath them. A single getter decodes one row on
 * demand, while a map getter decodes the rest and returns the whole cache; both hand out pointers
 * to the same row objects. Tables must be loaded before a getter is called, and the order of
 * getter calls matters because it decides what is cached and in which order.
 */
#include <gtest/gtest.h>

#include "data/cell_parse.h"
#include "data/combat_cfg.h"
#include "data/cs_datacfg_manager.h"
#include "data/misc_cfg.h"
#include "data/skill_cfg.h"
#include "data/unit_cfg.h"
#include "data_fixture.h"
#include "packed_tables.h"

namespace game::testing {
namespace {

using CfgCache = DataTest;

TEST_F(CfgCache, RowWhoseIdDiffersFromItsKey) {
  LoadTables(PackTables({{"taixuTip", {"id", "des"}, {{"6", "a"}}}}));
  // The pack tool keys rows by id, so a mismatching row is made by hand: key 7 holding id 8.
  TabData* table = JsDBMgr::GetTable("taixuTip");
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->keys.size(), 1u);
  // The key map, the key list and the row blobs describe the same rows and must be changed
  // together: key 7 now leads to row index 0, whose blob starts with id 8.
  table->tabDic.clear();
  table->tabDic[7] = 0;
  table->keys[0] = 7;
  ByteWriteArray blob;
  blob.WriteInt(8);
  // The id is already written as field 0, so the loop starts at 1 and gives each remaining field
  // one text.
  for (std::size_t i = 1; i < table->fieldNameList.size(); ++i) blob.WriteUTF("x");
  table->infos[0] = ByteReadArray(blob.Buffer());

  auto& cache = CSDatacfgManager::Instance();
  EXPECT_EQ(cache.GettaixuTipCfg(7), nullptr);
  EXPECT_TRUE(cache.taixuTipCfgDic.empty()) << "the single getter caches nothing";
  // The map getter stores the row under its key 7 without comparing it with the row's id 8. From
  // then on the single getter finds it in the cache and returns it, though it gave null before.
  auto& dic = cache.GettaixuTipCfgDic();
  ASSERT_EQ(dic.size(), 1u);
  taixuTipCfg* row = dic.Find(7);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->id, 8);
  EXPECT_EQ(cache.GettaixuTipCfg(7), row);
}

TEST_F(CfgCache, MapYieldsRowsInCachedOrderAndSharesThem) {
  LoadTables(
      PackTables({{"buff", {"id", "lasttime", "name"}, {{"3", "1", "a"}, {"5", "2.5", "b"}, {"4", "1E-05", "c"}}},
                  {"skill", {"id"}, {{"1"}}}}));
  auto& cache = CSDatacfgManager::Instance();
  // Asking for row 5 first puts it at the front of the cache; the map getter then appends 3 and 4
  // in table order, hence 5, 3, 4.
  buffCfg* five = cache.GetbuffCfg(5);
  ASSERT_NE(five, nullptr);
  EXPECT_EQ(five->lasttime, 2.5f);
  std::vector<std::int32_t> order;
  for (auto [id, row] : cache.GetbuffCfgDic()) order.push_back(id);
  EXPECT_EQ(order, (std::vector<std::int32_t>{5, 3, 4}));
  EXPECT_EQ(cache.GetbuffCfgDic().Find(5), five);
  EXPECT_EQ(cache.GetbuffCfg(4)->lasttime, 0.00001f);
  EXPECT_EQ(cache.GetskillCfg(99), nullptr);  // not in the table, asked again each time
  EXPECT_EQ(cache.GetskillCfg(99), nullptr);
  // The two failed lookups of 99 leave no null entry behind, so only row 1 is counted.
  EXPECT_EQ(cache.GetskillCfgDic().size(), 1u);
}

TEST_F(CfgCache, MissingTableIsAnEmptyMapAndSilent) {
  LoadTables(PackTables({{"skill", {"id"}, {{"1"}}}}));
  EXPECT_TRUE(CSDatacfgManager::Instance().GetelementCfgDic().empty());
  EXPECT_FALSE(LogHas("element"));
}

TEST_F(CfgCache, BadCellFailsItsRowAndStopsTheMapThere) {
  // hitrate is an int; stored as text it can hold the empty text, which is no int.
  LoadTables(PackTables({{"skill", {"id", "hitrate:text"}, {{"1", "5"}, {"2", ""}, {"3", "7"}}}}));
  auto& cache = CSDatacfgManager::Instance();
  EXPECT_EQ(cache.GetskillCfg(1)->hitrate, 5);
  EXPECT_THROW(cache.GetskillCfg(2), CfgRowError);
  // The walk passes row 1, throws at row 2 and never reaches row 3, so the cache holds one row.
  // Row 3 is sound and can still be fetched alone.
  EXPECT_THROW(cache.GetskillCfgDic(), CfgRowError);
  EXPECT_EQ(cache.skillCfgDic.size(), 1u);  // the rows before the bad one stay
  EXPECT_EQ(cache.GetskillCfg(3)->hitrate, 7);
}

TEST_F(CfgCache, RowsAreSharedAndWritable) {
  LoadTables(PackTables({{"heros", {"id", "skills", "AIID"}, {{"99999", "1001", ""}}}}));
  auto& cache = CSDatacfgManager::Instance();
  herosCfg* special = cache.GetherosCfg(99999);
  // Both getters return this same object, so the change is seen by every later reader, not just by
  // the one holding the pointer.
  special->skills = "1002,1003";  // a fight overwrites the special unit's row in place
  EXPECT_EQ(cache.GetherosCfg(99999)->skills, "1002,1003");
  EXPECT_EQ(cache.GetherosCfgDic().Find(99999), special);
}

TEST_F(CfgCache, DeclaredColumnMissingFromTheStoreFailsTheRow) {
  LoadTables(PackTables({{"Sound", {"id"}, {{"1"}}}}));
  CfgFieldMap* info = JsDBMgr::GetCsInfo("Sound", 1);
  ASSERT_NE(info, nullptr);
  // The column is removed from a copy, so the map the store handed out stays whole.
  CfgFieldMap partial = *info;
  partial.erase("volume");
  SoundCfg row;
  try {
    row.Init(partial);
    FAIL() << "a missing column must fail";
  } catch (const CfgRowError& e) {
    EXPECT_NE(std::string(e.what()).find("volume"), std::string::npos);
  }
}

TEST(CellParse, StrictNumbersAndTruths) {
  // Blanks around a number and a leading plus are accepted, and the limits of the type parse
  // exactly; one step past them, as with 2147483648, fails instead of wrapping.
  EXPECT_EQ(ParseCellInt(" +5 "), 5);
  EXPECT_EQ(ParseCellInt("-2147483648"), INT32_MIN);
  EXPECT_EQ(ParseCellUInt("4294967295"), UINT32_MAX);
  EXPECT_EQ(ParseCellFloat("1E-05"), 0.00001f);
  EXPECT_EQ(ParseCellFloat(" -0.5"), -0.5f);
  EXPECT_TRUE(ParseCellBool(" tRuE "));
  EXPECT_FALSE(ParseCellBool("False"));
  for (const char* bad : {"", " ", "2147483648", "1.5", "5x", "--1", "0x10"})
    EXPECT_THROW(ParseCellInt(bad), CfgRowError) << bad;
  for (const char* bad : {"-1", "4294967296", ""}) EXPECT_THROW(ParseCellUInt(bad), CfgRowError) << bad;
  // A comma is not taken as a decimal point, whatever the locale, and an exponent without digits
  // is refused.
  for (const char* bad : {"", "1,5", "abc", "1e"}) EXPECT_THROW(ParseCellFloat(bad), CfgRowError) << bad;
  for (const char* bad : {"", "1", "yes", "Truee"}) EXPECT_THROW(ParseCellBool(bad), CfgRowError) << bad;
}

TEST(CellParse, FloatTextHasSevenSignificantDigits) {
  // Seven digits still print in full, while the eighth forces rounding and an exponent: 12345678
  // gives 1.234568E+07. On the small side 0.0001 stays plain and 0.00001 turns to 1E-05.
  struct Case {
    float value;
    const char* text;
  } cases[] = {{0.5f, "0.5"},       {1.0f / 3, "0.3333333"}, {1234567.0f, "1234567"}, {12345678.0f, "1.234568E+07"},
               {0.00001f, "1E-05"}, {0.0001f, "0.0001"},     {-2.5f, "-2.5"},         {0.0f, "0"}};
  for (auto c : cases) EXPECT_EQ(CellFloatText(c.value), c.text) << c.value;
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

// Columns the packed table leaves out, such as soundtype, appear as 0 rather than being dropped,
// and numbers and truths are written without quotes.
TEST_F(CfgCache, RowServesItsFieldsAsJson) {
  LoadTables(PackTables({{"Sound", {"id", "path", "loop", "volume"}, {{"2", "hit", "True", "0.5"}}}}));
  SoundCfg* row = CSDatacfgManager::Instance().GetSoundCfg(2);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(CfgRowJson(*row),
            R"({"id":2,"path":"hit","loop":true,"soundtype":0,"playtype":0,"replacetype":0,"volume":0.5})");
}

}  // namespace
}  // namespace game::testing
