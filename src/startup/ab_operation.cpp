/*
 * Drives loads out of asset bundles by polling. Update answers true while the bundle is still
 * awaited; once it is there, Update stores a request in m_Request and answers false. IsDone and
 * progress then read that request, or the error left in m_DownloadingError by the bundle lookup.
 * CacheAsset ends the operation by publishing its result through AssetMgr. PreloadingOperation has
 * no request of its own and sums up the operations added to it.
 */
#include "startup/ab_operation.h"

#include <algorithm>

#include "platform/base/log.h"
#include "platform/base/type_info.h"
#include "startup/asset_mgr.h"

namespace game {

namespace {

// An operation that loads from a bundle is done once cached, once its request is, or once fetching the bundle
// failed (said in the log).
template <class Operation>
bool LoadIsDone(Operation& op) {
  // Tested first, so that a cached operation stays done even after Clear has dropped its request.
  if (op.isCacheAsset) return true;
  if (op.m_Request) return op.m_Request->isDone();
  if (!op.m_DownloadingError.empty()) {
    wf::AppLog::Instance().Error(op.m_DownloadingError);
    return true;
  }
  return false;
}

// The bundle's fetch is the first half of the way, the load from it the second.
template <class Operation>
float LoadProgress(Operation& op) {
  // Asking IsDone as well makes a failed fetch report 1 instead of stalling below one half.
  // Otherwise a bundle fetched to 0.6 gives 0.3, and a request at 0.5 gives (0.5 + 1) / 2 = 0.75.
  if (op.isCacheAsset || op.IsDone()) return 1;
  if (op.m_Request) return (op.m_Request->progress() + 1) / 2;
  return AssetMgr::GetProgress(op.m_AssetBundleName) / 2;
}

}  // namespace

const wf::TypeInfo* ABOperation::GetTypeInfo() const { return wf::TypeRegistry::Instance().Find(TypeName()); }

wf::WaitUntil WaitForOperation(const std::shared_ptr<ABOperation>& operation) {
  // The captured shared pointer keeps the operation alive for the whole wait; a null operation
  // counts as finished.
  auto done = [operation] { return !operation || !operation->MoveNext(); };
  return wf::Until(done);
}

AssetOperationFull::AssetOperationFull(std::string assetBundleName, std::string assetName, OnLoadAsset onLoadAsset)
    : m_AssetBundleName(std::move(assetBundleName)),
      m_AssetName(std::move(assetName)),
      m_OnLoadAsset(std::move(onLoadAsset)) {}

bool AssetOperationFull::Update() {
  if (m_Request) return false;
  LoadedAssetBundle* bundle = AssetMgr::GetLoadedAssetBundle(m_AssetBundleName, m_DownloadingError);
  if (!bundle) return true;
  allAssetNames = bundle->m_AssetBundle->GetAllAssetNames();
  // The load-all request is kept on the bundle, so several operations on the same bundle share one
  // load instead of each starting their own.
  if (!bundle->m_Request) bundle->m_Request = bundle->m_AssetBundle->LoadAllAssetsAsync();
  m_Request = bundle->m_Request;
  return false;
}

bool AssetOperationFull::IsDone() { return LoadIsDone(*this); }

float AssetOperationFull::progress() { return LoadProgress(*this); }

bool AssetOperationFull::CacheLoaded() {
  // False also tells CacheAsset not to release the bundle.
  if (!m_DownloadingError.empty() || !m_Request) return false;
  // The request may have failed on its own; then there is nothing to cache, and the bundle is released still.
  const std::vector<wf::Object*> none;
  const std::vector<wf::Object*>& objects = m_Request->error().empty() ? m_Request->allAssets() : none;
  std::string error;
  LoadedAssetBundle* bundle = AssetMgr::GetLoadedAssetBundle(m_AssetBundleName, error);
  auto& cache = AssetMgr::data().m_LoadedAssets;
  // Names and objects are paired by index, so only the common length is used: three objects with
  // two names give two pairs.
  const std::size_t count = std::min(objects.size(), allAssetNames.size());
  for (std::size_t i = 0; i < count; ++i) {
    // An object already cached under the name is kept, not replaced.
    if (!objects[i] || cache.count(allAssetNames[i])) continue;
    // The cache needs shared ownership, which is asked of the bundle here, before CacheAsset
    // releases it.
    std::shared_ptr<wf::Object> shared =
        bundle && bundle->m_AssetBundle ? bundle->m_AssetBundle->SharedAsset(objects[i]) : nullptr;
    if (shared) cache.emplace(allAssetNames[i], std::move(shared));
  }
  return true;
}

void AssetOperationFull::CacheAsset() {
  if (CacheLoaded()) AssetMgr::UnloadAssetBundle(m_AssetBundleName);
  // Set before the callback runs, because GetAsset answers null until then.
  isCacheAsset = true;
  if (m_OnLoadAsset) {
    // Moved out and cleared before the call, so the callback runs at most once and may call
    // ClearOnLoad without destroying the function being executed. It also runs after a failed
    // load.
    OnLoadAsset callback = std::move(m_OnLoadAsset);
    m_OnLoadAsset = nullptr;
    callback(std::static_pointer_cast<AssetOperation>(shared_from_this()));
  }
}

wf::Object* AssetOperationFull::GetAsset() { return isCacheAsset ? AssetMgr::GetLoadedAsset(m_AssetName) : nullptr; }

wf::Object* AssetOperationLoaded::GetAsset() { return AssetMgr::GetLoadedAsset(m_AssetName); }

// Unlike the base method, this puts the result in the manager's manifest slot, not in the
// loaded-asset cache, and neither releases the bundle nor sets isCacheAsset. After an error the
// slot keeps its former value.
void ManifestOperation::CacheAsset() {
  if (m_DownloadingError.empty() && m_Request && m_Request->error().empty()) {
    wf::Object* first = m_Request->asset();
    std::string error;
    LoadedAssetBundle* bundle = AssetMgr::GetLoadedAssetBundle(m_AssetBundleName, error);
    // The platform's manifest is a data object; anything else leaves the slot empty.
    auto shared = first && bundle && bundle->m_AssetBundle ? bundle->m_AssetBundle->SharedAsset(first) : nullptr;
    AssetMgr::data().m_AssetBundleManifest = std::dynamic_pointer_cast<wf::TextAsset>(shared) ? nullptr : shared;
  }
  if (m_OnLoadAsset) m_OnLoadAsset(std::static_pointer_cast<AssetOperation>(shared_from_this()));
}

LevelOperation::LevelOperation(std::string assetBundleName, std::string levelName, bool isAdditive)
    : m_AssetBundleName(std::move(assetBundleName)), m_LevelName(std::move(levelName)), m_IsAdditive(isAdditive) {}

bool LevelOperation::Update() {
  if (m_Request) return false;
  if (m_AssetBundleName.empty()) return false;  // an unlisted level: done with its error
  LoadedAssetBundle* bundle = AssetMgr::GetLoadedAssetBundle(m_AssetBundleName, m_DownloadingError);
  if (!bundle) return true;
  m_Request = wf::LoadSceneAsync(bundle->m_AssetBundle, m_LevelName, m_IsAdditive);
  return false;
}

bool LevelOperation::IsDone() { return LoadIsDone(*this); }

float LevelOperation::progress() { return LoadProgress(*this); }

void LevelOperation::CacheAsset() {
  // The scene request's own failure is reported here, since LoadIsDone logs only
  // m_DownloadingError.
  if (m_Request && !m_Request->error().empty()) wf::AppLog::Instance().Error(m_Request->error());
  AssetMgr::UnloadAssetBundle(m_AssetBundleName);
  isCacheAsset = true;
}

void PreloadingOperation::AddAssetOperation(std::shared_ptr<AssetOperation> ao) {
  // The total only grows, while aoList shrinks as operations finish, so the total and not the list
  // size is the divisor in progress.
  totalAssetNum += 1;
  aoList.push_back(std::move(ao));
}

float PreloadingOperation::progress() {
  if (isCacheAsset) return 1;
  if (totalAssetNum == 0) return lastTotalProgress = 1;
  float sum = 0;
  for (std::size_t i = 0; i < aoList.size();) {
    if (aoList[i]->IsDone()) {
      // A finished operation is counted once and leaves the list; the index stays, because the
      // next element has moved into its place.
      loadedNum += 1;
      aoList.erase(aoList.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    sum += aoList[i]->progress();
    ++i;
  }
  // With four added, one done and the others at 0.5, 0 and 0, this is (0.5 + 1) / 4 = 0.375.
  float p = (sum + static_cast<float>(loadedNum)) / static_cast<float>(totalAssetNum);
  // Adding an operation late lowers the ratio, for example from 1/2 to 1/3; the maximum keeps the
  // reported value at 0.5.
  lastTotalProgress = std::max(lastTotalProgress, p);
  return lastTotalProgress;
}

}  // namespace game
