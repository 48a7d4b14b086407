// Loads the script module: fetches its content bundle, takes the assembly image out of it and hands the bytes
// to the script domain on the loader thread "LoadAssembly", while the loading board shows the progress.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/scene/routine.h"

namespace game {

// What the loader needs of the content bundle "javascript.uab": an asynchronous fetch with a progress, the raw
// bytes of one text asset, and the unload. The asset manager provides it; tests give bytes directly.
class IScriptBundleRequest {
 public:
  virtual ~IScriptBundleRequest() = default;
  virtual bool isDone() const = 0;
  virtual float progress() const = 0;
  // The bytes of the text asset of that name in the fetched bundle; none when the fetch failed or the asset is
  // missing.
  virtual std::optional<std::vector<std::uint8_t>> LoadTextAssetBytes(const std::string& assetName) = 0;
  // Unloads the bundle together with every asset loaded from it.
  virtual void Unload() = 0;
};

class ILAssetMgr {
 public:
  static constexpr const char* kBundle = "javascript.uab";
  static constexpr const char* kImageAsset = "Assets/Resource/HotFixDll/ilrhf.bytes";

  static ILAssetMgr& Instance();

  // Starts the request for a bundle at a location (the updated copy or the packaged one).
  using RequestFactory = std::function<std::unique_ptr<IScriptBundleRequest>(const std::string& location)>;
  // Where a content file lies: the updated copy in the writable folder when it exists, else the packaged one.
  using PathResolver = std::function<std::string(const std::string& dataPath)>;
  // Starts a routine stepped once per frame; the delayed-call host unless set.
  using RoutineStarter = std::function<void(wf::Routine)>;
  void SetSources(RequestFactory request, PathResolver checkPath, RoutineStarter startRoutine);

  void LoadAssets();
  wf::Routine RunLoadAssets();
  // The loader thread's entry: the assembly image as bytes.
  void LoadAssembly(std::vector<std::uint8_t> obj);

  bool IsLoaded() const { return isLoaded_.load(); }
  // The load failed (bundle, asset or image); the cause is logged and start-up can tell the player.
  bool IsFailed() const { return isFailed_.load(); }
  // 0 to 1: half the bundle fetch, half a paced estimate of the image load.
  float loadProgress();

  float progress_www = 0;
  float progerss_thread = 0;

  ILAssetMgr() = default;
  ~ILAssetMgr();

 private:
  void Fail(const std::string& cause);
  void ReleaseRequestOnceLoaded();

  std::unique_ptr<IScriptBundleRequest> www;
  RequestFactory request_;
  PathResolver checkPath_;
  RoutineStarter startRoutine_;
  std::atomic<bool> isLoaded_{false};
  std::atomic<bool> isFailed_{false};
  std::thread loader_;
};

}  // namespace game
