// The one place the game loads content through: an asset is asked for by its load path, the catalogue names its
// bundle, bundles are reference counted and opened first in, first out within a per-frame budget (at most 4
// streaming requests at once), and all assets of a bundle are loaded at once into the loaded-asset cache, after
// which the bundle is closed again. Shared bundles stay open; a scene change drops everything else.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/asset_bundle.h"
#include "platform/scene/scene_object.h"
#include "startup/ab_operation.h"

namespace wf {
class BundleRequest;
}

namespace game {

class asset_sharedCfg;

class LoadedAssetBundle : public wf::Object {
 public:
  explicit LoadedAssetBundle(std::shared_ptr<wf::AssetBundle> assetBundle) : m_AssetBundle(std::move(assetBundle)) {}
  std::shared_ptr<wf::AssetBundle> m_AssetBundle;
  std::int32_t m_ReferencedCount = 1;
  std::optional<wf::AssetRequest> m_Request;
  // Closes the bundle; what it loaded dies with it only while its load-all is still running.
  void Clear();
};

// The engine object that carries the manager's per-frame step; it survives every scene load.
class AssetBundleManager : public wf::Component {
 public:
  void Update() override;
};

// Overrides of what the manager asks of the host app (the broken-bundle dialog, quitting; by default the SDK
// manager's dialog and the system's quit) and what it asks of the UI on a scene change, which the UI layer fills.
struct AssetMgrHost {
  using Dialog = std::function<void(const std::string& title, const std::string& content, bool cancelable,
                                    const std::string& okText, const std::string& cancelText,
                                    std::function<void()> onOK, std::function<void()> onCancel)>;
  Dialog showDialog;
  std::function<void()> quit;
  std::function<void()> clearFloatTexts;
  std::function<void()> clearUIModels;
};

class AssetMgr {
 public:
  enum class LogType : std::int32_t { Info = 0, Warning = 1, Error = 2 };
  enum class LogMode : std::int32_t { All = 0, JustErrors = 1 };

  struct Data {
    float maxTime = 0.01f;
    LogMode m_LogMode = LogMode::All;
    std::string m_BaseDownloadingURL;
    std::vector<std::string> m_ActiveVariants;
    std::shared_ptr<wf::Object> m_AssetBundleManifest;
    std::vector<std::pair<std::string, std::shared_ptr<asset_sharedCfg>>> m_assetShared;  // in table order
    std::vector<std::string> nextNeedAssetList;
    std::map<std::string, std::shared_ptr<wf::Object>, std::less<>> m_LoadedAssets;
    std::map<std::string, std::shared_ptr<LoadedAssetBundle>, std::less<>> m_LoadedAssetBundles;
    std::map<std::string, std::int32_t, std::less<>> m_RefCountDic;
    std::map<std::string, std::string, std::less<>> m_DownloadingErrors;
    std::vector<std::shared_ptr<ABOperation>> m_InProgressOperations;
    std::map<std::string, std::vector<std::string>, std::less<>> m_Dependencies;
    std::function<void()> clearEndCallBack;
    bool isWaitClear = false;
    std::vector<std::string> ab2AsstsList;
    std::int32_t maxLoadingCount = 4;
    std::vector<std::string> m_WaitList;
    std::vector<std::string> m_LoadingList;
    std::vector<std::unique_ptr<wf::BundleRequest>> m_LoadingRequests;
    bool isClearAll = false;
    // The platform's bundle cache figures; this desktop build keeps no separate cache.
    std::int64_t cacheLimit = 0;
    AssetMgrHost host;
    wf::Ref<wf::SceneObject> engineObject;
  };
  // The static state; its first use makes the engine object "AssetBundleManager".
  static Data& data();

  static std::shared_ptr<ManifestOperation> Initialize();
  static std::shared_ptr<ManifestOperation> Initialize(const std::string& manifestAssetBundleName);

  // Throws wf::Error for a load path the catalogue does not list (after its log line): nothing is queued.
  static std::shared_ptr<AssetOperation> LoadAssetAsync(const std::string& assetName, OnLoadAsset onLoadAsset = {});
  static wf::Object* GetLoadedAsset(const std::string& assetName);
  template <class T>
  static T* GetLoadedAsset(const std::string& assetName) {
    return dynamic_cast<T*>(GetLoadedAsset(assetName));
  }
  static wf::Object* LoadResource(const std::string& resPath);
  template <class T>
  static T* LoadResource(const std::string& resPath) {
    return dynamic_cast<T*>(LoadResource(resPath));
  }

  static bool Exists(const std::string& assetName);
  static bool Exists(const std::vector<std::string>& assetNames);
  static void DownLoad(const std::string& assetName);
  static void DownLoad(const std::vector<std::string>& assetNames);

  static std::shared_ptr<PreloadingOperation> PreloadingAsync(const std::vector<std::string>& resPathList);
  static std::shared_ptr<LevelOperation> LoadLevelAsync(const std::string& levelPath, const std::string& levelName,
                                                        bool isAdditive);

  static void SetNextNeedAssets(const std::vector<std::string>& needList, bool is3D);
  static void Preclear(std::function<void()> clearEndCallBack);
  static void EndClear();
  static void Clear();
  static void ClearAll();
  static void UnloadAsset(const std::string& name);
  static void UnloadAssetBundle(const std::string& assetBundleName);

  // The open bundle when it and its dependencies are ready; `error` gets the bundle's own error or a dependency's.
  static LoadedAssetBundle* GetLoadedAssetBundle(const std::string& assetBundleName, std::string& error);
  static float GetProgress(const std::string& assetBundleName);
  static float GetSingleProgress(const std::string& assetBundleName);

  // The per-frame step.
  static void Update();

  // The cached object of an in-bundle name, shared; null when not cached.
  static std::shared_ptr<wf::Object> CachedAsset(std::string_view name);
  static bool IsShared(std::string_view abName);
  // A bundle that arrived unreadable: its writable copy goes, the host's dialog ends the run.
  static void BrokenBundle(const std::string& name);
  static void Log(LogType logType, const std::string& text);

  static void LoadAssetBundle(const std::string& name);
  static bool LoadAssetBundleInternal(const std::string& name);
  static void LoadDependencies(const std::string& name);
  static bool LoadNext();
  static void UnloadAssetBundleInternal(const std::string& name);
  static void UnloadDependencies(const std::string& name);

 private:
  static void Opened(const std::string& name, std::shared_ptr<wf::AssetBundle> bundle);
  static void StepRequests();
  static void StepOperations();
  static void StartLoads();
  static void DropCachedOutsideKeepList();
  static void RequeueWaitingOperations();
  static void ClearSceneUI();
};

}  // namespace game
