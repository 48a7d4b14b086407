// A fresh game with the config blobs a test hands in, and the two loaders run to their end.
#pragma once

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/edebug.h"
#include "core/log_writer.h"
#include "core/read_file_tool.h"
#include "data/js_db_mgr.h"
#include "data/level_config_manager.h"
#include "platform/base/device.h"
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
  // The game's log file goes to a data folder of the test's own.
  void SetUp() override {
    FreshGame::SetUp();
    // Outside a test (a benchmark builds the same arena) the folder is named for the process alone.
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ = std::filesystem::temp_directory_path() /
              ("wf_data_" + std::to_string(::getpid()) + "_" + (test ? test->name() : "run"));
    std::filesystem::create_directories(folder_);
    wf::Device::Instance().set_persistentDataPath(folder_.string());
  }
  void TearDown() override {
    EDebug::Release();
    FreshGame::TearDown();
    std::filesystem::remove_all(folder_);
  }
  // A second fresh game inside one test.
  void Restart() {
    EDebug::Release();
    wf::Application::Reset();
    wf::Device::Instance().set_persistentDataPath(folder_.string());
  }
  static bool LogHas(const std::string& part) {
    std::ifstream file(EDebug::writer().logFilePath());
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return text.find(part) != std::string::npos;
  }

  static void LoadTables(Bytes file) {
    ReadFileTool::SetData({{"Data/allcfgs.bytes", std::move(file)}});
    JsDBMgr::WaitForLoad();
  }
  static void LoadLevels(Bytes file) {
    ReadFileTool::SetData({{"Data/Levels/MapbaseInfo.bytes", std::move(file)}});
    LevelConfigManager::instance().WaitForLoad();
  }

 private:
  std::filesystem::path folder_;
};

}  // namespace game::testing
