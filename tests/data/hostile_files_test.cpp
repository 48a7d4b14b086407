// Every cut and many corruptions of real files: each either loads or fails with a clear error, and whatever loads
// decodes row by row without reading outside its data (the sanitizer build checks that).
#include <gtest/gtest.h>

#include <exception>

#include "data/js_db_mgr.h"
#include "data/level_config_manager.h"
#include "data_fixture.h"
#include "packed_tables.h"

namespace game::testing {
namespace {

using HostileFiles = DataTest;

// Decodes every row of every table both ways; a short or odd row may throw, but only as a clean error.
int DecodeAll(TableMap& tables) {
  int rows = 0;
  for (auto& [name, table] : tables)
    for (std::int32_t key : table->keys) {
      try {
        table->GetInfoNew(key);
        table->GetCsInfo(key);
        ++rows;
      } catch (const EndOfDataError&) {
      } catch (const InvalidLengthError&) {
      }
    }
  return rows;
}

bool ParsesOrFailsCleanly(const Bytes& bytes, int* rows) {
  try {
    TableMap tables = JsDBMgr::Parse(std::make_shared<const Bytes>(bytes));
    *rows += DecodeAll(tables);
    return true;
  } catch (const TableStoreError&) {
  } catch (const EndOfDataError&) {
  } catch (const InvalidLengthError&) {
  }
  return false;
}

TEST_F(HostileFiles, CutAndCorruptedTableStores) {
  Bytes file = ReadFileBytes(SampleConfig("Data/allcfgs"));
  ASSERT_GT(file.size(), 1000u);
  int rows = 0, loaded = 0;
  for (std::size_t cut = 0; cut < file.size(); cut += 61)
    loaded += ParsesOrFailsCleanly(Bytes(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(cut)), &rows);
  std::uint32_t seed = 12345;
  for (int i = 0; i < 400; ++i) {
    seed = seed * 1664525u + 1013904223u;
    Bytes spoiled = file;
    spoiled[seed % spoiled.size()] ^= static_cast<std::uint8_t>(1u << (seed >> 29));
    loaded += ParsesOrFailsCleanly(spoiled, &rows);
  }
  EXPECT_GT(loaded, 0);  // some corruptions only change a cell, and those files still load
  EXPECT_GT(rows, 0);
}

TEST_F(HostileFiles, CutLevelFiles) {
  Bytes file = ReadFileBytes(SampleConfig("Data/Levels/MapbaseInfo"));
  ASSERT_GT(file.size(), 100u);
  int failed = 0;
  for (std::size_t cut = 1; cut < file.size(); cut += 7) {
    LevelConfigManager levels;  // its own loader finds no blob; Index is the decoding step itself
    levels.WaitForLoad();
    try {
      levels.Index(std::string(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(cut)));
    } catch (const std::exception&) {
      ++failed;
    }
  }
  EXPECT_GT(failed, 0);
}

}  // namespace
}  // namespace game::testing
