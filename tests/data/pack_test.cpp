/*
 * Runs the pack tool's encoders on small sources and reads their output back through the game's
 * own loaders, so both sides of the formats are held to each other. Sources are written to a
 * temporary folder that belongs to the running test. Error cases check that a message starts with
 * the place of the mistake. Further tests load the packed sample config and check that its tables,
 * camera shots and levels hold what the game and other tests rely on.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "content_tree.h"
#include "data/checkpoint_cfg.h"
#include "data/cs_datacfg_manager.h"
#include "data/hero_unit.h"
#include "data/level_config_manager.h"
#include "data/misc_cfg.h"
#include "data/skill_cfg.h"
#include "data/unit_cfg.h"
#include "data_fixture.h"
#include "level_pack.h"
#include "packed_tables.h"
#include "platform/base/files.h"
#include "presentation/camera_shot_vo.h"
#include "startup/file_info.h"
#include "table_pack.h"

namespace game::testing {
namespace {

// GoogleTest builds a new fixture object for each test, so the folder name is worked out per test
// from the seed and the test's name. SetUp creates the folder and TearDown removes it with all its
// content.
class PackTool : public DataTest {
 protected:
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("wf_pack_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
  void SetUp() override {
    DataTest::SetUp();
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    std::filesystem::remove_all(dir);
    DataTest::TearDown();
  }
  // The stream is a temporary that closes at the end of its statement, so the text is on disk
  // before the path is returned. Binary mode keeps the line ends and bytes as given. Folders
  // inside the name must exist already, as a stream does not create them.
  std::filesystem::path Write(const std::string& name, const std::string& text) {
    std::ofstream(dir / name, std::ios::binary) << text;
    return dir / name;
  }
  // Packs one table text and returns the error message. The file is skill.tsv each time,
  // overwritten per call, so callers can predict the path in the message. Text that packs without
  // an error gives a marker that matches no expected place.
  std::string PackError(const std::string& tsv) {
    try {
      pack::EncodeTables({pack::ReadTsv(Write("skill.tsv", tsv))});
    } catch (const std::exception& e) {
      return e.what();
    }
    return "(no error)";
  }
};

// A sub-package (a file, or a folder's files) is listed with load type 2 and stays on the server: the packaged folder
// lists it but leaves its bytes out. A name that matches no staged file is a mistake, not an empty sub-package.
TEST_F(PackTool, SubPackageFilesAreListedAsSuchAndLeftOutOfThePackage) {
  for (const char* name : {"base.uab", "scene/dusk.uab", "extra/a.uab", "extra/b.uab"}) {
    // Each staged file holds its own name as content, so the served copies can be checked without
    // a second table of texts.
    std::filesystem::create_directories((dir / "stage" / name).parent_path());
    Write(std::string("stage/") + name, name);
  }
  // One entry names a file and one a folder; the folder covers both files in it, so three of the
  // four files become sub-package files.
  pack::WriteContent("1.0.3", dir / "stage", dir / "package", dir / "server", {"scene/dusk.uab", "extra"});
  const auto served = dir / "server/down/Android/allAssets";
  // Both lists must hold all four files with the same load types, though the package lacks the
  // bytes of three.
  for (const auto& side : {dir / "package", served}) {
    auto list = ResList::CreatFromBytes(wf::ReadFile((side / "vsconfig.uab").string()).value());
    ASSERT_EQ(list->resdata.size(), 4u) << side;
    for (const auto& record : list->resdata)
      EXPECT_EQ(record->loadType, record->mDataPath == "base.uab" ? 0 : 2) << record->mDataPath;
  }
  EXPECT_TRUE(std::filesystem::exists(dir / "package/base.uab"));
  for (const char* name : {"scene/dusk.uab", "extra/a.uab", "extra/b.uab"}) {
    EXPECT_FALSE(std::filesystem::exists(dir / "package" / name)) << name;
    EXPECT_EQ(wf::ReadFile((served / name).string()), name);
  }
  EXPECT_THROW(pack::WriteContent("1.0.3", dir / "stage", "", dir / "server", {"scene/night.uab"}), std::runtime_error);
}

TEST_F(PackTool, ReportsABadCellByFileLineAndColumn) {
  std::string file = (dir / "skill.tsv").string();
  struct Case {
    const char* tsv;
    std::string where;
    const char* what;
  } cases[] = {
      {"# skills\nid\tname\thitrate\n1\ta\t5\n2\tb\tx5\n", file + ":4:3", "hitrate"},
      {"id\tcdtime\n1\tfast\n", file + ":2:2", "cdtime"},
      {"id\tlast_type\n1\tmaybe\n", file + ":2:2", "last_type"},
      {"id\tname\n1\ta\n1\tb\n", file + ":3:1", "appears twice"},
      {"id\tname\n1\ta\tb\n", file + ":2:3", "more cells"},
      {"id\tmystery\n1\t2\n", file + ":1:2", "give it a type"},
      {"id\tx:float64\n1\t2\n", file + ":1:2", "unknown column type"},
      {"name\tid\nA\t1\n", file + ":1:1", "first column must be id"},
      {"id\tname\n1\ta\\q\n", file + ":2:2", "unknown escape"},
  };
  for (const auto& c : cases) {
    std::string error = PackError(c.tsv);
    // Searching backwards from position 0 tests for a prefix. The added colon keeps a column such
    // as 2 from matching 20.
    EXPECT_EQ(error.rfind(c.where + ":", 0), 0u) << c.tsv << " gave " << error;
    EXPECT_NE(error.find(c.what), std::string::npos) << c.tsv << " gave " << error;
  }
}

TEST_F(PackTool, AbsentColumnsTakeTheirTypesDefault) {
  // The cell holds a backslash and a t, not a tab; the encoder turns the escape into the tab
  // expected below.
  LoadTables(PackTables({{"Sound", {"id", "path"}, {{"4", "a\\tb"}}}}));
  SoundCfg* row = CSDatacfgManager::Instance().GetSoundCfg(4);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->path, "a\tb");
  EXPECT_FALSE(row->loop);
  EXPECT_EQ(row->volume, 0.0f);
  EXPECT_EQ(row->soundtype, 0);
  TabData* table = JsDBMgr::GetTable("Sound");
  // Columns given in the source come first, and the declared ones it leaves out follow. The type
  // list runs parallel to the names: path has 3, loop 4, volume 5 and the others 1.
  EXPECT_EQ(table->fieldNameList,
            (std::vector<std::string>{"id", "path", "loop", "soundtype", "playtype", "replacetype", "volume"}));
  EXPECT_EQ(table->fieldTypeList, (std::vector<std::int32_t>{1, 3, 4, 1, 1, 1, 5}));
}

TEST_F(PackTool, SampleTablesLoadAndEveryRowBuilds) {
  LoadTables(ReadFileBytes(SampleConfig("Data/allcfgs")));
  ASSERT_TRUE(JsDBMgr::inited()) << JsDBMgr::failure();
  auto& cache = CSDatacfgManager::Instance();
// Expands to one check per table named in WF_CFG_TABLES, so a table added there is covered without
// a change here. The Dic getter builds the rows, and a table without rows fails.
#define WF_BUILD_ALL(table) EXPECT_GT(cache.Get##table##Cfg##Dic().size(), 0u) << #table;
  WF_CFG_TABLES(WF_BUILD_ALL)
#undef WF_BUILD_ALL
  EXPECT_EQ(cache.GetcheckpointCfg(99)->sceneName, "login");
  EXPECT_NE(cache.Getskill_upgradeCfg(kNeutralGradeRow), nullptr);
  EXPECT_NE(cache.GetherosCfg(99999), nullptr);
  EXPECT_EQ(cache.GetTextStringCfg(4011)->value, "蜀");
  EXPECT_EQ(cache.GetskillCfg(1005)->leader_skill_att, "attack");
  EXPECT_GT(JsDBMgr::GetCount("shop"), 0);                         // the script-only table
  EXPECT_EQ(JsDBMgr::GetCsInfo("heros", 101)->count("note"), 1u);  // the extra column
}

// A step row that does not read is only found when a shot reaches it, mid-fight; every sample row must read.
TEST_F(PackTool, EverySampleCameraShotRowReadsAsAStep) {
  LoadTables(ReadFileBytes(SampleConfig("Data/allcfgs")));
  ASSERT_TRUE(JsDBMgr::inited()) << JsDBMgr::failure();
  const auto& rows = CSDatacfgManager::Instance().GetcameraShotCfgDic();
  // With no rows the loop below would pass without checking anything.
  ASSERT_FALSE(rows.empty());
  for (const auto& [id, row] : rows) {
    try {
      CameraShotMgr::CameraShotVO step(*row);
      EXPECT_EQ(step.id, id);
    } catch (const std::exception& e) {
      // Recording the failure instead of stopping lets one run report every bad row.
      ADD_FAILURE() << e.what();
    }
  }
}

// Takes a text source through the encoder twice over: once back through the game's loader, and
// once through protoc without a schema, which shows the raw field numbers and values on the wire.
TEST_F(PackTool, LevelFileReadsBackAndDecodesRaw) {
  auto source = Write("levels.txtpb",
                      "jarr { id: 5 resName: \"x\" monsters { distance: 2.5 wave { id: 9 lv: -3 } } }\n"
                      "pathjarr { id: 0 pathPoints { id: 1 angle: 45 } }\n");
  std::string bytes = pack::EncodeLevels(WF_MAP_DATA_DESC, source);
  auto out = Write("MapbaseInfo.bytes", bytes);
  LoadLevels(Bytes(bytes.begin(), bytes.end()));
  auto& levels = LevelConfigManager::instance();
  ASSERT_TRUE(LevelConfigManager::inited());
  EXPECT_EQ(levels.GetMonsterConfig(5, 0, 0)->lv(), -3);
  // The source sets no mapPathId, so the level reads 0, and here a path with id 0 does exist.
  EXPECT_EQ(levels.GetMapathPointInfos(5)->Get(0).angle(), 45.0f);  // its path id is 0

  // Needs protoc on the search path. The shell feeds it the file, and the quotes keep the path in
  // one piece.
  std::string command = "protoc --decode_raw < '" + out.string() + "'";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string decoded;
  char buffer[256];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) decoded.append(buffer, n);
  // pclose gives the command's exit status, so 0 means protoc accepted the bytes.
  EXPECT_EQ(pclose(pipe), 0);
  EXPECT_NE(decoded.find("1: 5"), std::string::npos) << decoded;
  EXPECT_NE(decoded.find("2: \"x\""), std::string::npos) << decoded;
  EXPECT_NE(decoded.find("6: 18446744073709551613"), std::string::npos) << decoded;  // -3 as a ten-byte varint
}

TEST_F(PackTool, LevelSourceErrorsNameTheLine) {
  auto source = Write("bad.txtpb", "jarr {\n  id: 5\n  nosuch: 1\n}\n");
  try {
    pack::EncodeLevels(WF_MAP_DATA_DESC, source);
    FAIL() << "an unknown field must fail";
  } catch (const std::exception& e) {
    // The unknown field is on the third line of the text, and the message must begin with the
    // source path and that line.
    EXPECT_EQ(std::string(e.what()).rfind(source.string() + ":3:", 0), 0u) << e.what();
  }
}

// Guards the sample levels. Level 1000 must have every part these queries ask for, and 1003 must
// exist with no rounds and no heroes; its non-null config is what tells it from an unknown level.
TEST_F(PackTool, SampleLevelsHoldTheShowPiece) {
  LoadLevels(ReadFileBytes(SampleConfig("Data/Levels/MapbaseInfo")));
  ASSERT_TRUE(LevelConfigManager::inited()) << LevelConfigManager::failure();
  auto& levels = LevelConfigManager::instance();
  const JSCLevelConfig* show = levels.GetLevelConfigByID(1000);
  ASSERT_NE(show, nullptr);
  EXPECT_EQ(levels.GetTotalRounds(1000), 3);
  EXPECT_EQ(levels.GetTotalOtherRounds(1000), 1);
  EXPECT_EQ(show->guide_size(), 1);
  EXPECT_EQ(show->plot_size(), 1);
  EXPECT_NE(levels.GetHeroConfig(1000), nullptr);
  EXPECT_NE(levels.GetGuideHeroConfig(1000), nullptr);
  EXPECT_EQ(levels.GetMapathPointInfos(1000)->size(), 4);
  const JSCLevelConfig* bare = levels.GetLevelConfigByID(1003);
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(levels.GetTotalRounds(1003), 0);
  EXPECT_EQ(levels.GetHeroConfig(1003), nullptr);
}

}  // namespace
}  // namespace game::testing
