// A fresh game with the program's built-in resources mounted, the widget types described, a log file of its own,
// and the UI root of the first scene in place.
#pragma once

#include <filesystem>
#include <string>

#include "platform/assets/asset_bundle.h"
#include "platform/assets/bundle_archive.h"
#include "platform/base/files.h"
#include "platform/scene/scene_template.h"
#include "platform/widgets/ui_types.h"
#include "startup/game_initialize.h"
#include "support/fresh_game.h"
#include "support/log_file.h"
#include "ui/ui_widgets.h"

namespace game::testing {

class StartupTest : public wf::testing::FreshGame {
 protected:
  void SetUp() override {
    FreshGame::SetUp();
    log = std::make_unique<GameLog>();
    wf::RegisterWidgetTypes();
    GameInitialize::Type();
    UIRootScale::Type();
    MountBuiltins(log->root + "/builtin.uab");
  }
  void TearDown() override {
    EDebug::Release();
    wf::Resources::UnmountAll();
    FreshGame::TearDown();
    log.reset();
  }
  static void MountBuiltins(const std::string& bundle) {
    std::vector<wf::BundleEntry> entries;
    const std::filesystem::path root = std::string(WF_SOURCE_DIR) + "/sample/builtin";
    for (auto& file : std::filesystem::recursive_directory_iterator(root)) {
      if (!file.is_regular_file()) continue;
      auto name = file.path().lexically_relative(root).generic_string();
      if (name == "CMakeLists.txt") continue;
      auto text = wf::ReadFile(file.path().string()).value();
      entries.push_back({name, std::vector<std::uint8_t>(text.begin(), text.end())});
    }
    wf::WriteBundle(bundle, entries);
    wf::Resources::Mount(wf::AssetBundle::LoadFromFile(bundle));
  }
  // The first scene's roots, the entry component's object only when asked for.
  static void FirstScene(bool withEntry) {
    auto* scene = wf::Resources::Load<wf::SceneAsset>("start");
    for (const auto& root : scene->roots)
      if (withEntry || root->name() != "GameInitialize") wf::Instantiate(*root)->set_name(root->name());
  }
  std::unique_ptr<GameLog> log;
};

}  // namespace game::testing
