// The scene loader's state that the content code reads: the scene now shown and the checkpoint being or last
// loaded.
#pragma once

#include <string>

namespace game {

class checkpointCfg;

class SceneMgr {
 public:
  static SceneMgr& Instance();
  std::string curSceneName;
  checkpointCfg* checkPoint = nullptr;
};

}  // namespace game
