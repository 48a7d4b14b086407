// Set-up, releases and the clears of a scene change.
#include <algorithm>

#include "core/edebug.h"
#include "core/estring.h"
#include "data/cs_datacfg_manager.h"
#include "data/misc_cfg.h"
#include "platform/assets/bundle_request.h"
#include "startup/asset_mgr.h"
#include "startup/config_asset_mgr.h"

namespace game {

namespace {

// A linear search by full name, with case significant. The lists it serves hold bundle names.
bool Contains(const std::vector<std::string>& list, std::string_view name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

// In bytes. Initialize divides it by 1024 twice for the log line, so 104857600 is shown as 100.
constexpr std::int64_t kBundleCacheLimit = 104857600;

}  // namespace

// Flattens the configured shared bundles and their listed dependencies into m_assetShared, one
// entry a name. A dependency takes the type of the row that first mentions it: if a row of type 1
// and then a row of type 2 both need bundle C, C stays type 1. The dependency table must be in use
// by now, because without it GetDepend answers false and only the rows themselves are entered.
std::shared_ptr<ManifestOperation> AssetMgr::Initialize() {
  Data& d = data();
  auto& rows = CSDatacfgManager::Instance().Getasset_sharedCfgDic();
  for (const auto& [id, row] : rows) {
    if (IsShared(row->asset)) continue;
    d.m_assetShared.emplace_back(row->asset, rows.Shared(id));
    std::vector<std::string> depends;
    if (!ABDepends::GetDepend(row->asset, depends)) continue;
    for (const std::string& dependency : depends) {
      if (IsShared(dependency)) continue;  // the first mention fixes a bundle's type
      auto made = std::make_shared<asset_sharedCfg>();
      made->asset = dependency;
      made->type = row->type;
      d.m_assetShared.emplace_back(dependency, std::move(made));
    }
  }
  // Emptied only after the loop, which walks this table and reads its rows.
  rows.Clear();
  EDebug::Log(EString::EFormat("缓存开启状态：{0}  未使用{1}M已使用{2}M", true,
                               static_cast<float>(kBundleCacheLimit) / 1024 / 1024, 0.0f));
  d.cacheLimit = kBundleCacheLimit;
  return std::make_shared<ManifestOperationSimulation>();
}

std::shared_ptr<ManifestOperation> AssetMgr::Initialize(const std::string&) { return Initialize(); }

bool AssetMgr::IsShared(std::string_view abName) {
  for (const auto& [name, row] : data().m_assetShared)
    if (name == abName) return true;
  return false;
}

// Gives back one reference to the bundle and one to each dependency recorded for it. Shared
// bundles are not counted down here; they go only in the clears.
void AssetMgr::UnloadAssetBundle(const std::string& assetBundleName) {
  if (IsShared(assetBundleName)) return;
  UnloadAssetBundleInternal(assetBundleName);
  UnloadDependencies(assetBundleName);
}

// Does nothing while GetLoadedAssetBundle gives null, that is for a bundle that is not open, has
// failed or still waits for a dependency.
void AssetMgr::UnloadAssetBundleInternal(const std::string& name) {
  if (IsShared(name)) return;
  std::string error;
  LoadedAssetBundle* bundle = GetLoadedAssetBundle(name, error);
  if (!bundle) return;
  // With a count of 2 the first release leaves 1 and the bundle stays open; the second reaches 0
  // and closes it.
  if (--bundle->m_ReferencedCount > 0) return;
  Data& d = data();
  // The pointer belongs to the map entry, so the bundle is closed before the entry is erased.
  bundle->Clear();
  d.m_LoadedAssetBundles.erase(name);
  d.m_RefCountDic.erase(name);
  Log(LogType::Info, name + " has been unloaded successfully");
}

void AssetMgr::UnloadDependencies(const std::string& name) {
  Data& d = data();
  auto it = d.m_Dependencies.find(name);
  if (it == d.m_Dependencies.end()) return;
  // The list is moved out and its entry erased before the releases, so a repeated call for the
  // same name finds no record and releases nothing.
  const std::vector<std::string> depends = std::move(it->second);
  d.m_Dependencies.erase(it);
  for (const std::string& dependency : depends) UnloadAssetBundleInternal(dependency);
}

// Builds the keep list from the shared table by type: 3 stays in either case, 1 stays when the
// next scene is not 3D, 2 when it is. With is3D true, rows of types 1, 2 and 3 leave the last two.
// Preclear, EndClear and Clear read the list, so it has to be set before them.
void AssetMgr::SetNextNeedAssets(const std::vector<std::string>&, bool is3D) {
  Data& d = data();
  d.nextNeedAssetList.clear();
  for (const auto& [name, row] : d.m_assetShared) {
    bool keep = row->type == 3 || (row->type == 1 && !is3D) || (row->type == 2 && is3D);
    if (keep && !Contains(d.nextNeedAssetList, name)) d.nextNeedAssetList.push_back(name);
  }
}

void AssetMgr::DropCachedOutsideKeepList() {
  Data& d = data();
  const ConfigAssetMgr& catalogue = ConfigAssetMgr::Instance();
  // The cache is keyed by asset name while the keep list holds bundle names, so each key is
  // translated through the catalogue first.
  std::erase_if(d.m_LoadedAssets, [&](const auto& entry) {
    return !Contains(d.nextNeedAssetList, catalogue.AssetNameToABPath(entry.first));
  });
}

void AssetMgr::ClearSceneUI() {
  Data& d = data();
  if (d.host.clearFloatTexts) d.host.clearFloatTexts();
  if (d.host.clearUIModels) d.host.clearUIModels();
}

namespace {

// Operations dropped by a clear never complete; their callbacks are let go so that none keeps the other alive.
void DropOperations(std::vector<std::shared_ptr<ABOperation>>& operations) {
  // The member list is empty before the first callback is let go, so whatever that release sets
  // off cannot disturb the vector being walked.
  auto dropped = std::move(operations);
  operations.clear();
  for (auto& operation : dropped) operation->ClearOnLoad();
}

// m_LoadingRequests and m_LoadingList are matched by index in GetSingleProgress and must be
// emptied together. Dropping the errors matters too: while an entry stays, GetLoadedAssetBundle
// reports that bundle as failed.
void DropQueues(AssetMgr::Data& d) {
  for (auto& request : d.m_LoadingRequests) request->Dispose();
  d.m_LoadingRequests.clear();
  d.m_LoadingList.clear();
  d.m_WaitList.clear();
  d.m_DownloadingErrors.clear();
  d.m_RefCountDic.clear();
  d.m_Dependencies.clear();
  DropOperations(d.m_InProgressOperations);
}

}  // namespace

// The first half of a clear in two steps. It closes what can be closed now and raises isWaitClear;
// EndClear closes the rest and runs the callback.
void AssetMgr::Preclear(std::function<void()> clearEndCallBack) {
  Data& d = data();
  d.clearEndCallBack = std::move(clearEndCallBack);
  DropQueues(d);
  d.isWaitClear = true;
  d.ab2AsstsList.clear();
  for (auto it = d.m_LoadedAssetBundles.begin(); it != d.m_LoadedAssetBundles.end();) {
    LoadedAssetBundle& bundle = *it->second;
    if (bundle.m_Request && !bundle.m_Request->isDone()) {
      // A bundle whose request is still running is not closed yet, even when it is outside the
      // keep list. Its name is noted here and EndClear deals with it.
      d.ab2AsstsList.push_back(it->first);
    } else if (!Contains(d.nextNeedAssetList, it->first)) {
      bundle.Clear();
      it = d.m_LoadedAssetBundles.erase(it);
      continue;
    }
    ++it;
  }
  DropCachedOutsideKeepList();
  ClearSceneUI();
}

void AssetMgr::RequeueWaitingOperations() {
  // An asset asked for while the clear waited may belong to a bundle the clear has just closed: queue it again.
  Data& d = data();
  auto requeue = [&d](const std::string& name) {
    // An empty name comes from the failed operation LoadLevelAsync makes for an unlisted path.
    // Names already open, counted or failed need no second request.
    if (name.empty() || d.m_LoadedAssetBundles.count(name) || d.m_RefCountDic.count(name) ||
        d.m_DownloadingErrors.count(name))
      return;
    LoadAssetBundle(name);
  };
  for (const auto& operation : d.m_InProgressOperations) {
    if (auto* full = dynamic_cast<AssetOperationFull*>(operation.get())) requeue(full->m_AssetBundleName);
    if (auto* level = dynamic_cast<LevelOperation*>(operation.get())) requeue(level->m_AssetBundleName);
  }
  // A bundle that is still open is passed over above, yet one of its dependencies may have been
  // closed. Until that one is open again GetLoadedAssetBundle gives null for its owner.
  for (const auto& [name, depends] : d.m_Dependencies)
    for (const std::string& dependency : depends)
      if (!d.m_LoadedAssetBundles.count(dependency) && !d.m_RefCountDic.count(dependency) &&
          !d.m_DownloadingErrors.count(dependency))
        LoadAssetBundleInternal(dependency);
}

// The second half of the clear. It also closes the bundles Preclear left because their requests
// were running, unless the keep list names them.
void AssetMgr::EndClear() {
  Data& d = data();
  d.isWaitClear = false;
  for (auto it = d.m_LoadedAssetBundles.begin(); it != d.m_LoadedAssetBundles.end();) {
    if (Contains(d.nextNeedAssetList, it->first)) {
      ++it;
      continue;
    }
    it->second->Clear();
    it = d.m_LoadedAssetBundles.erase(it);
  }
  // This tests which bundles are open, so it has to follow the closing loop.
  RequeueWaitingOperations();
  wf::AssetBundle::UnloadUnusedAssets();
  // The callback is taken out of the shared state before it runs, so one that starts another
  // Preclear can store a new callback without losing it here.
  auto callback = std::move(d.clearEndCallBack);
  d.clearEndCallBack = nullptr;
  if (callback) callback();
}

// The clear in a single step: unlike Preclear it does not spare bundles whose requests are still
// running, and it calls no callback.
void AssetMgr::Clear() {
  Data& d = data();
  DropQueues(d);
  for (auto it = d.m_LoadedAssetBundles.begin(); it != d.m_LoadedAssetBundles.end();) {
    if (Contains(d.nextNeedAssetList, it->first)) {
      ++it;
      continue;
    }
    it->second->Clear();
    it = d.m_LoadedAssetBundles.erase(it);
  }
  DropCachedOutsideKeepList();
  wf::AssetBundle::UnloadUnusedAssets();
  ClearSceneUI();
  if (d.isClearAll) {
    // The flag serves one clear only and is lowered before the kept bundles go as well.
    d.isClearAll = false;
    ClearAll();
  }
}

// Ignores the keep list and leaves the queues alone; Clear has emptied them before it comes here.
// The asset cache is dropped ahead of the sweep, so its references are gone when the sweep runs.
void AssetMgr::ClearAll() {
  Data& d = data();
  for (auto& [name, bundle] : d.m_LoadedAssetBundles) bundle->Clear();
  d.m_LoadedAssetBundles.clear();
  d.m_LoadedAssets.clear();
  wf::AssetBundle::UnloadUnusedAssets();
}

// Takes an asset name, not a load path, and leaves the bundle open with its count unchanged.
void AssetMgr::UnloadAsset(const std::string& name) { data().m_LoadedAssets.erase(name); }

}  // namespace game
