// The camera-shot trigger data: per checkpoint, which chain of steps starts on which fight event. It is read from
// "Data/CameraShot/CameraShotAni" of the config bundle on the loader thread "InitAniCfgData", started by the first
// use; start-up waits for `inited` before any fight can begin. A missing or unreadable file is logged and leaves
// no triggers, so start-up never waits for it in vain.
#pragma once

#include <atomic>
#include <cstdint>
#include <thread>
#include <unordered_map>

#include "presentation/camera_shot.pb.h"

namespace game {

class ConfigBlobCache;

class CameraAniCfgMgr {
 public:
  // Made on first read, which starts the load.
  static CameraAniCfgMgr& instance();
  static bool inited();

  // The checkpoint's triggers, groups in file order; null when the file has none for it (or before the load ends).
  const CameraAniMap* GetCameraAniMapByMapid(std::int32_t mapid) const;

  // Decodes a whole file and indexes it in place of what was loaded; the first entry of a repeated id wins. Throws
  // on a bad message, leaving no triggers.
  void Index(const std::string& bytes);
  // Blocks until the load thread has ended (tools and tests; the game polls inited).
  void WaitForLoad();

  CameraAniCfgMgr();
  ~CameraAniCfgMgr();
  CameraAniCfgMgr(const CameraAniCfgMgr&) = delete;
  CameraAniCfgMgr& operator=(const CameraAniCfgMgr&) = delete;

 private:
  void Init(ConfigBlobCache& cache);
  void IndexMaps();

  CameraAnis root_;
  std::unordered_map<std::int32_t, const CameraAniMap*> maps_;
  std::atomic<bool> inited_{false};
  std::thread loader_;
};

}  // namespace game
