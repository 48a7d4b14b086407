// A fresh game with the config blobs a test hands in, and the two loaders run to their end.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/read_file_tool.h"
#include "data/js_db_mgr.h"
#include "data/level_config_manager.h"
#include "support/fresh_game.h"

namespace game::testing {

using Bytes = std::vector<std::uint8_t>;

inline Bytes Hex(std::initializer_list<int> bytes) {
  Bytes out;
  for (int b : bytes) out.push_back(static_cast<std::uint8_t>(b));
  return out;
}

class DataTest : public wf::testing::FreshGame {
 protected:
  static void LoadTables(Bytes file) {
    ReadFileTool::SetData({{"Data/allcfgs.bytes", std::move(file)}});
    JsDBMgr::WaitForLoad();
  }
  static void LoadLevels(Bytes file) {
    ReadFileTool::SetData({{"Data/Levels/MapbaseInfo.bytes", std::move(file)}});
    LevelConfigManager::instance().WaitForLoad();
  }
};

}  // namespace game::testing
