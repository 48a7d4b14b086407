// A fresh game whose writable and packaged content folders are temporary ones.
#pragma once

#include <filesystem>
#include <string>

#include "platform/base/device.h"
#include "platform/base/files.h"
#include "startup/path_util.h"
#include "support/child_process.h"
#include "support/fresh_game.h"

namespace game::testing {

// Tests use the writable and packaged members as prefixes, so both are expected to end in a slash.
class ContentFolders : public wf::testing::FreshGame {
 protected:
  void SetUp() override {
    FreshGame::SetUp();
    root = wf::testing::MakeTempFolder();
    wf::Device::Instance().set_persistentDataPath(root + "/data");
    wf::Device::Instance().set_streamingAssetsPath(root + "/package");
    std::filesystem::create_directories(root + "/data/allAssets");
    std::filesystem::create_directories(root + "/package/allAssets");
    // The slots are read only after both device folders are set, so that the paths lie under this
    // test's root.
    writable = PathUtil::slots().persistentDataPath;
    packaged = PathUtil::slots().streamingDataPath;
  }
  void TearDown() override {
    FreshGame::TearDown();
    // The folder goes last, after the game on top of it has been torn down.
    std::filesystem::remove_all(root);
  }
  static void Put(const std::string& file, std::string_view bytes) {
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    wf::WriteFileAtomic(file, bytes);
  }
  // A missing file gives a marker text, so a comparison fails readably.
  static std::string Read(const std::string& file) { return wf::ReadFile(file).value_or("<missing>"); }

  std::string root, writable, packaged;
};

}  // namespace game::testing
