// The camera-shot trigger data, read from "Data/CameraShot/CameraShotAni" of the config bundle. Start-up makes it
// once the config bundle is loaded and waits for `inited`.
#pragma once

#include <atomic>

namespace game {

class CameraAniCfgMgr {
 public:
  // Made on first read.
  static CameraAniCfgMgr& instance();
  static bool inited();

  CameraAniCfgMgr();

 private:
  std::atomic<bool> inited_{false};
};

}  // namespace game
