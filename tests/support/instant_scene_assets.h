// Scene assets for tests of the scene loader's callers: everything is present and every load is done at once; the
// clearing ends when it is asked for.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fight/scene_mgr.h"

namespace game::testing {

struct InstantAssets : ISceneAssets {
  struct Done : ISceneLoadOp {
    float progress() override { return 1; }
    bool IsDone() override { return true; }
  };
  std::vector<std::string> AllAssets(const checkpointCfg&) override { return {}; }
  std::vector<std::string> UiNeedList() override { return {}; }
  bool Exists(const std::string&) override { return true; }
  bool Exists(const std::vector<std::string>&) override { return true; }
  void SetNextNeedAssets(const std::vector<std::string>&, bool) override {}
  void Preclear(std::function<void()> done) override { done(); }
  std::shared_ptr<ISceneLoadOp> PreloadingAsync(const std::vector<std::string>&) override {
    return std::make_shared<Done>();
  }
  std::shared_ptr<ISceneLoadOp> LoadLevelAsync(const std::string&, const std::string&, bool) override {
    return std::make_shared<Done>();
  }
  void SetLoadBudget(float, bool) override {}
  void ShowDownassetDialog() override {}
};

}  // namespace game::testing
