/*
 * Loads level files given as raw bytes and checks what LevelConfigManager answers from them. Tests
 * hand a blob to LoadLevels; the manager's static inited, failed and failure then tell how the
 * load went, and instance() serves the queries. That load state outlives a single load, so the
 * broken-file cases call Restart in between. One hand-written blob serves both the decoding test
 * and the unknown-place test, and its first 20 bytes serve as a cut file.
 */
#include <gtest/gtest.h>

#include "data/level_config_manager.h"
#include "data_fixture.h"

namespace game::testing {
namespace {

// The level/map file worked out by hand in the wire format: level 7 ("ab", path 3) with one round of one
// placement (monster 2001 at x -2, level 1) and heroes 101, -1 (packed, ten-byte varint) and 2 (unpacked); path 3
// with one point facing 90 degrees; and an unknown root field 15, which is skipped.
const Bytes kLevelFile = Hex({
    0x0A, 0x2C,                                      // jarr, 44 bytes
    0x08, 0x07,                                      //   id 7
    0x12, 0x02, 'a',  'b',                           //   resName "ab"
    0x20, 0x03,                                      //   mapPathId 3
    0x2A, 0x11,                                      //   monsters, 17 bytes
    0x15, 0x00, 0x00, 0x00, 0x41,                    //     distance 8.0
    0x1A, 0x0A,                                      //     wave, 10 bytes
    0x08, 0xD1, 0x0F,                                //       id 2001
    0x15, 0x00, 0x00, 0x00, 0xC0,                    //       x -2.0
    0x30, 0x01,                                      //       lv 1
    0x42, 0x0F,                                      //   hero, 15 bytes
    0x12, 0x0B, 0x65, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,  //     idList packed: 101, -1
    0xFF, 0xFF, 0xFF, 0xFF, 0x01,                    //
    0x10, 0x02,                                      //     idList 2
    0x12, 0x0B,                                      // pathjarr, 11 bytes
    0x08, 0x03,                                      //   id 3
    0x22, 0x07,                                      //   pathPoints, 7 bytes
    0x08, 0x01,                                      //     id 1
    0x2D, 0x00, 0x00, 0xB4, 0x42,                    //     angle 90.0
    0x78, 0x05,                                      // field 15 (unknown), varint 5
});

using LevelFile = DataTest;

TEST_F(LevelFile, DecodesHandBuiltFile) {
  LoadLevels(kLevelFile);
  ASSERT_TRUE(LevelConfigManager::inited()) << LevelConfigManager::failure();
  auto& levels = LevelConfigManager::instance();
  const JSCLevelConfig* level = levels.GetLevelConfigByID(7);
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->resname(), "ab");
  EXPECT_EQ(level->monsters(0).distance(), 8.0f);
  // Rounds and monsters are addressed by index from 0, levels and paths by id. Level 7 has one
  // wave, so its round is 0, and the monster in it is index 0 as well.
  EXPECT_EQ(levels.GetTotalRounds(7), 1);
  EXPECT_EQ(levels.GetTotalOtherRounds(7), 0);
  EXPECT_EQ(levels.GetTotalMonsters(7, 0), 1);
  const JSCLevelMonsterConfig* monster = levels.GetMonsterConfig(7, 0, 0);
  ASSERT_NE(monster, nullptr);
  EXPECT_EQ(monster->id(), 2001);
  EXPECT_EQ(monster->x(), -2.0f);
  // The blob has no z for this monster; an absent protobuf number reads as 0.
  EXPECT_EQ(monster->z(), 0.0f);
  EXPECT_EQ(monster->lv(), 1);
  const JSCLevelHeroConfig* hero = levels.GetHeroConfig(7);
  ASSERT_NE(hero, nullptr);
  // The ids arrive as one packed record and one single value. The parser appends both to the same
  // list in wire order, so 2 comes after 101 and -1.
  EXPECT_EQ(std::vector<std::int32_t>(hero->idlist().begin(), hero->idlist().end()),
            (std::vector<std::int32_t>{101, -1, 2}));
  EXPECT_EQ(levels.GetGuideHeroConfig(7), nullptr);
  const MapPathPoints* points = levels.GetMapathPointInfos(7);
  ASSERT_NE(points, nullptr);
  ASSERT_EQ(points->size(), 1);
  EXPECT_EQ(points->Get(0).angle(), 90.0f);
  EXPECT_EQ(levels.GetMapathPointInfos(8), nullptr);  // unknown level: path 0, which is unknown too
}

// A query for a level, round or monster that is not there must answer null or 0 instead of
// throwing, and the log must name the missing place.
TEST_F(LevelFile, UncheckedQueriesAnswerNoneForUnknownPlaces) {
  LoadLevels(kLevelFile);
  auto& levels = LevelConfigManager::instance();
  EXPECT_EQ(levels.GetLevelConfigByID(8), nullptr);
  EXPECT_EQ(levels.GetHeroConfig(8), nullptr);
  EXPECT_EQ(levels.GetGuideHeroConfig(8), nullptr);
  EXPECT_EQ(levels.GetTotalRounds(8), 0);
  EXPECT_EQ(levels.GetTotalOtherRounds(8), 0);
  // Level 7 has round 0 alone, so 1 and -1 are the nearest indexes outside the range on either
  // side.
  EXPECT_EQ(levels.GetTotalMonsters(7, 1), 0);
  EXPECT_EQ(levels.GetTotalMonsters(7, -1), 0);
  EXPECT_EQ(levels.GetMonsterConfig(7, 0, 1), nullptr);
  EXPECT_EQ(levels.GetMonsterConfig(8, 0, 0), nullptr);
  EXPECT_TRUE(LogHas("GetTotalMonsters: level 7 has no round 1"));
  EXPECT_TRUE(LogHas("GetMonsterConfig: no level 8"));
}

TEST_F(LevelFile, EmptyBlobIsAFileWithoutLevels) {
  LoadLevels({});
  // Zero bytes are a valid protobuf message with no fields, so this load succeeds; the failure for
  // a blob missing from the cache is tested below.
  EXPECT_TRUE(LevelConfigManager::inited());
  EXPECT_EQ(LevelConfigManager::instance().GetLevelConfigByID(0), nullptr);
}

TEST_F(LevelFile, BrokenFilesFailTheLoad) {
  // The first record announces 44 bytes, but after its two-byte head just 18 of them are left.
  Bytes cut(kLevelFile.begin(), kLevelFile.begin() + 20);
  // Both records are well-formed and carry id 7, so the wire format parses and the load has to
  // fail on the repeated id.
  Bytes twice = Hex({0x0A, 0x02, 0x08, 0x07, 0x0A, 0x02, 0x08, 0x07});
  struct Case {
    const char* what;
    Bytes file;
    const char* cause;
  } cases[] = {
      {"cut short", cut, "no valid"},
      {"garbage", Hex({0xFF, 0xFF, 0xFF, 0xFF}), "no valid"},
      {"length past the end", Hex({0x0A, 0x7F, 0x08}), "no valid"},
      {"repeated level", twice, "level id 7 appears twice"},
  };
  // Without Restart a case could read the result of the load before it. The garbage bytes all have
  // the varint continuation bit set, so the first tag never ends; 0x7F announces 127 bytes where
  // one follows.
  for (auto& c : cases) {
    Restart();
    LoadLevels(c.file);
    EXPECT_FALSE(LevelConfigManager::inited()) << c.what;
    EXPECT_TRUE(LevelConfigManager::failed()) << c.what;
    EXPECT_NE(LevelConfigManager::failure().find(c.cause), std::string::npos) << c.what;
  }
  Restart();
  LevelConfigManager::instance().WaitForLoad();  // nothing in the cache at all
  EXPECT_TRUE(LevelConfigManager::failed());
  EXPECT_NE(LevelConfigManager::failure().find("MapbaseInfo"), std::string::npos);
}

}  // namespace
}  // namespace game::testing
