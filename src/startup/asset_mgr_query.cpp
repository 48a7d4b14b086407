// Asking the manager: assets by load path, presence on the device, preloads, scenes, readiness and progress.
#include "core/edebug.h"
#include "core/estring.h"
#include "platform/assets/bundle_request.h"
#include "platform/base/error.h"
#include "startup/asset_mgr.h"
#include "startup/asset_util.h"
#include "startup/config_asset_mgr.h"

namespace game {

// Looks only in the cache and starts no load. The key is the asset name, so callers holding a load
// path translate it through the catalogue first.
std::shared_ptr<wf::Object> AssetMgr::CachedAsset(std::string_view name) {
  Data& d = data();
  auto it = d.m_LoadedAssets.find(name);
  return it == d.m_LoadedAssets.end() ? nullptr : it->second;
}

// Translates the load path into a bundle and an asset name, then either answers from the cache or
// queues an operation that waits for the bundle. A path the catalogue does not list throws, so
// callers get no operation to wait on.
std::shared_ptr<AssetOperation> AssetMgr::LoadAssetAsync(const std::string& assetName, OnLoadAsset onLoadAsset) {
  const ConfigAssetMgr& catalogue = ConfigAssetMgr::Instance();
  std::optional<std::string> bundle = catalogue.LoadPathToABPath(assetName);
  std::optional<std::string> name = catalogue.LoadPathToAssetName(assetName);
  if (!name || !bundle) {
    Log(LogType::Info, EString::EFormat("加载{0}资源失败,找不到对应的资源名称", assetName));
    throw wf::Error("no asset is listed for the load path " + assetName);
  }
  if (CachedAsset(*name)) {
    auto loaded = std::make_shared<AssetOperationLoaded>(assetName);
    loaded->isAsync = false;
    // For a cached asset the callback runs before this method returns, so the caller must be ready
    // for it by then. No bundle is asked for on this path.
    if (onLoadAsset) onLoadAsset(loaded);
    return loaded;
  }
  Log(LogType::Info, "Loading " + assetName + " from " + *bundle + " bundle");
  LoadAssetBundle(*bundle);
  auto operation = std::make_shared<AssetOperationFull>(*bundle, assetName, std::move(onLoadAsset));
  // The list shares ownership with the caller, so the operation lives on even if the caller drops
  // its pointer.
  data().m_InProgressOperations.push_back(operation);
  return operation;
}

// Never loads: an asset that is not cached yet gives null and a log line. The pointer returned is
// not owning; the cache holds the object, and UnloadAsset or a clear may let it go.
wf::Object* AssetMgr::GetLoadedAsset(const std::string& assetName) {
  std::optional<std::string> name = ConfigAssetMgr::Instance().LoadPathToAssetName(assetName);
  if (!name) {
    EDebug::Log(EString::EFormat("收集的资源列表里找不到需要的资源： {0} 请核实", assetName));
    return nullptr;
  }
  if (auto cached = CachedAsset(*name)) return cached.get();
  EDebug::Log(EString::EFormat("获取{0}资源失败，资源未加载", *name));
  return nullptr;
}

// Goes straight to the built-in resources; the path is not looked up in the catalogue.
wf::Object* AssetMgr::LoadResource(const std::string& resPath) {
  wf::Object* found = wf::Resources::Load(resPath);
  if (!found) EDebug::Log(EString::EFormat("加载资源出错,请核实 {0} 资源是否存在", resPath));
  return found;
}

// True only when the bundle and each of its listed dependencies are on the device. A bundle with
// two dependencies takes up to three checks, and the first one missing ends the search. A bundle
// without an entry in the dependency table is judged by itself alone.
bool AssetMgr::Exists(const std::string& assetName) {
  std::optional<std::string> bundle = ConfigAssetMgr::Instance().LoadPathToABPath(assetName);
  if (!bundle) return false;
  if (!AssetUtil::Exists(*bundle)) {
    EDebug::Log(EString::EFormat("资源还未下载 assetname:{0} abname:{1}", assetName, *bundle));
    return false;
  }
  std::vector<std::string> depends;
  if (ABDepends::GetDepend(*bundle, depends))
    for (const std::string& dependency : depends)
      if (!AssetUtil::Exists(dependency)) {
        EDebug::Log(EString::EFormat("资源还未下载 assetname:{0} abname:{1} dep:{2}", assetName, *bundle, dependency));
        return false;
      }
  return true;
}

// Stops at the first asset that is not there; an empty list counts as present.
bool AssetMgr::Exists(const std::vector<std::string>& assetNames) {
  for (const std::string& name : assetNames)
    if (!Exists(name)) return false;
  return true;
}

// Unlike Exists this does not stop at the first gap: it gathers the bundle and its absent
// dependencies, then logs each name.
void AssetMgr::DownLoad(const std::string& assetName) {
  std::optional<std::string> bundle = ConfigAssetMgr::Instance().LoadPathToABPath(assetName);
  if (!bundle) return;
  std::vector<std::string> missing;
  if (!AssetUtil::Exists(*bundle)) missing.push_back(*bundle);
  std::vector<std::string> depends;
  if (ABDepends::GetDepend(*bundle, depends))
    for (const std::string& dependency : depends)
      if (!AssetUtil::Exists(dependency)) missing.push_back(dependency);
  for (const std::string& name : missing) EDebug::Log(EString::EFormat("需要下载：{0}", name));
}

void AssetMgr::DownLoad(const std::vector<std::string>& assetNames) {
  for (const std::string& name : assetNames) DownLoad(name);
}

// Cached assets join as operations that are already loaded. An unlisted path makes LoadAssetAsync
// throw, which ends the preload there, with the loads before it already queued.
std::shared_ptr<PreloadingOperation> AssetMgr::PreloadingAsync(const std::vector<std::string>& resPathList) {
  auto preload = std::make_shared<PreloadingOperation>();
  for (const std::string& path : resPathList) preload->AddAssetOperation(LoadAssetAsync(path));
  return preload;
}

// levelPath finds the bundle and levelName is handed to the operation. In contrast to
// LoadAssetAsync, an unlisted path is reported through the operation and not by a throw.
std::shared_ptr<LevelOperation> AssetMgr::LoadLevelAsync(const std::string& levelPath, const std::string& levelName,
                                                         bool isAdditive) {
  std::optional<std::string> bundle = ConfigAssetMgr::Instance().LoadPathToABPath(levelPath);
  if (!bundle) {
    // Nothing to open: the operation is done at once with the error, as a failed bundle's would be.
    auto failed = std::make_shared<LevelOperation>(std::string(), levelName, isAdditive);
    failed->m_DownloadingError = EString::EFormat("资源：{0} 未找到对应的 ab包", levelPath);
    data().m_InProgressOperations.push_back(failed);
    return failed;
  }
  LoadAssetBundle(*bundle);
  auto operation = std::make_shared<LevelOperation>(*bundle, levelName, isAdditive);
  data().m_InProgressOperations.push_back(operation);
  return operation;
}

// The result and `error` are read together. Null without an error means not ready yet, so ask
// again; null with an error means the bundle itself failed; a bundle with an error means one of
// its dependencies failed. `error` is written only on failure, so pass it in empty.
LoadedAssetBundle* AssetMgr::GetLoadedAssetBundle(const std::string& assetBundleName, std::string& error) {
  Data& d = data();
  if (auto it = d.m_DownloadingErrors.find(assetBundleName); it != d.m_DownloadingErrors.end()) {
    error = it->second;
    return nullptr;
  }
  auto open = d.m_LoadedAssetBundles.find(assetBundleName);
  if (open == d.m_LoadedAssetBundles.end()) return nullptr;
  auto deps = d.m_Dependencies.find(assetBundleName);
  if (deps == d.m_Dependencies.end()) return open->second.get();
  for (const std::string& dependency : deps->second) {
    // Dependencies are taken in order and the first one failed or not open decides. With a failed
    // one ahead of one still loading the bundle is returned at once; the other way round the
    // answer is null until the first has opened.
    if (auto it = d.m_DownloadingErrors.find(dependency); it != d.m_DownloadingErrors.end()) {
      error = it->second;
      return open->second.get();
    }
    if (!d.m_LoadedAssetBundles.count(dependency)) return nullptr;
  }
  return open->second.get();
}

// 1 once open, 0 when no request is running for it, and otherwise the progress of the request at
// the same index as the name.
float AssetMgr::GetSingleProgress(const std::string& assetBundleName) {
  Data& d = data();
  if (d.m_LoadedAssetBundles.count(assetBundleName)) return 1;
  for (std::size_t i = 0; i < d.m_LoadingList.size(); ++i)
    if (d.m_LoadingList[i] == assetBundleName) return d.m_LoadingRequests[i]->progress();
  return 0;
}

float AssetMgr::GetProgress(const std::string& assetBundleName) {
  Data& d = data();
  auto deps = d.m_Dependencies.find(assetBundleName);
  if (deps == d.m_Dependencies.end()) return GetSingleProgress(assetBundleName);
  float sum = GetSingleProgress(assetBundleName);
  for (const std::string& dependency : deps->second) sum += GetSingleProgress(dependency);
  // A plain mean in which each bundle weighs the same whatever its size. A bundle at 1 with
  // dependencies at 0.5 and 0 gives 1.5 / 3 = 0.5.
  return sum / static_cast<float>(deps->second.size() + 1);
}

}  // namespace game
