// The bundle queue: reference counts, first-in first-out opening within the frame's budget, and the per-frame step.
#include <filesystem>

#include "core/edebug.h"
#include "core/estring.h"
#include "platform/assets/bundle_request.h"
#include "platform/base/application.h"
#include "platform/base/clock.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/base/system.h"
#include "platform/scene/scene.h"
#include "sdk/plugins_sdk_mgr.h"
#include "startup/asset_mgr.h"
#include "startup/config_asset_mgr.h"
#include "startup/path_util.h"

namespace game {

namespace {

struct AssetMgrState {
  AssetMgr::Data data;
  AssetMgrState() {
    auto* object = wf::SceneObject::Create("AssetBundleManager");
    object->AddComponent<AssetBundleManager>();
    wf::DontDestroyOnLoad(object);
    data.engineObject = wf::Ref<wf::SceneObject>(object);
  }
};

}  // namespace

void LoadedAssetBundle::Clear() {
  if (m_AssetBundle) m_AssetBundle->Unload(m_Request.has_value() && !m_Request->isDone());
  m_AssetBundle = nullptr;
  m_Request.reset();
}

void AssetBundleManager::Update() { AssetMgr::Update(); }

AssetMgr::Data& AssetMgr::data() { return wf::Lazy<AssetMgrState>().data; }

void AssetMgr::Log(LogType logType, const std::string& text) {
  if (logType == LogType::Error) {
    EDebug::LogError("[AssetBundleManager] " + text);
    return;
  }
  if (data().m_LogMode == LogMode::All) EDebug::Log("[AssetBundleManager] " + text);
}

void AssetMgr::LoadAssetBundle(const std::string& name) {
  if (!LoadAssetBundleInternal(name)) LoadDependencies(name);
}

bool AssetMgr::LoadAssetBundleInternal(const std::string& name) {
  Data& d = data();
  if (auto it = d.m_LoadedAssetBundles.find(name); it != d.m_LoadedAssetBundles.end()) {
    it->second->m_ReferencedCount += 1;
    return true;
  }
  if (auto it = d.m_RefCountDic.find(name); it != d.m_RefCountDic.end()) {
    it->second += 1;
    return true;
  }
  d.m_RefCountDic[name] = 1;
  if (std::find(d.m_WaitList.begin(), d.m_WaitList.end(), name) == d.m_WaitList.end()) d.m_WaitList.push_back(name);
  return false;
}

void AssetMgr::LoadDependencies(const std::string& name) {
  std::vector<std::string> depends;
  if (!ABDepends::GetDepend(name, depends)) return;
  Data& d = data();
  d.m_Dependencies.emplace(name, depends);
  for (const std::string& dependency : depends) LoadAssetBundleInternal(dependency);
}

void AssetMgr::Opened(const std::string& name, std::shared_ptr<wf::AssetBundle> bundle) {
  Data& d = data();
  auto loaded = std::make_shared<LoadedAssetBundle>(std::move(bundle));
  if (auto it = d.m_RefCountDic.find(name); it != d.m_RefCountDic.end()) loaded->m_ReferencedCount = it->second;
  d.m_LoadedAssetBundles[name] = std::move(loaded);
  d.m_RefCountDic.erase(name);
}

bool AssetMgr::LoadNext() {
  Data& d = data();
  if (static_cast<std::int32_t>(d.m_LoadingRequests.size()) >= d.maxLoadingCount || d.m_WaitList.empty()) return false;
  for (std::size_t i = 0; i < d.m_WaitList.size(); ++i) {
    const std::string name = d.m_WaitList[i];
    if (!PathUtil::IsSafeDataPath(name)) {
      d.m_WaitList.erase(d.m_WaitList.begin() + static_cast<std::ptrdiff_t>(i));
      d.m_RefCountDic.erase(name);
      d.m_DownloadingErrors[name] =
          EString::EFormat("加载资源出错：{0} url: {1} err: {2}", name, name, std::string("not a content path"));
      return true;
    }
    if (ConfigAssetMgr::Instance().GetIsCompressByABName(name)) {
      d.m_WaitList.erase(d.m_WaitList.begin() + static_cast<std::ptrdiff_t>(i));
      std::string url = PathUtil::CheckPath(name);
      Log(LogType::Info, EString::EFormat("start load at path:{0}", url));
      d.m_LoadingList.push_back(name);
      d.m_LoadingRequests.push_back(wf::BundleRequest::Get(url));
      return true;
    }
    std::string path = PathUtil::slots().persistentDataPath + name;
    // A packaged bundle is copied into the writable folder during start-up; until then it waits in the queue.
    if (!wf::FileExists(path)) continue;
    d.m_WaitList.erase(d.m_WaitList.begin() + static_cast<std::ptrdiff_t>(i));
    Log(LogType::Info, EString::EFormat("start load at path:{0}", path));
    std::shared_ptr<wf::AssetBundle> bundle;
    try {
      bundle = wf::AssetBundle::LoadFromFile(path);
    } catch (const std::exception&) {
      bundle = nullptr;
    }
    if (bundle) {
      Opened(name, std::move(bundle));
    } else {
      d.m_RefCountDic.erase(name);
      BrokenBundle(name);
    }
    return true;
  }
  return false;
}

void AssetMgr::BrokenBundle(const std::string& name) {
  Data& d = data();
  std::string path = PathUtil::IsSafeDataPath(name) ? PathUtil::slots().persistentDataPath + name : std::string();
  if (!path.empty() && wf::FileExists(path)) std::filesystem::remove(path);
  d.m_DownloadingErrors[name] = EString::EFormat("{0} 不是ab包", name);
  auto onOK = [path] {
    EDebug::LogError(EString::EFormat("资源加载错误{0}__________error", path));
    if (auto& quit = data().host.quit)
      quit();
    else
      wf::System::Instance().Quit();
  };
  if (d.host.showDialog) {
    d.host.showDialog("System error", "Network connection error please restart the game", false, "Confirm", "", onOK,
                      nullptr);
    return;
  }
  try {
    PluginsSdkMgr::Instance().ShowDialog("System error", "Network connection error please restart the game", false,
                                         "Confirm", "", onOK, nullptr);
  } catch (const std::exception& e) {
    // Without a host app to ask, the error stays recorded and the run goes on.
    EDebug::LogError(std::string("[AssetBundleManager] ") + e.what());
  }
}

void AssetMgr::StepRequests() {
  Data& d = data();
  for (std::size_t i = 0; i < d.m_LoadingRequests.size();) {
    wf::BundleRequest& request = *d.m_LoadingRequests[i];
    const std::string name = d.m_LoadingList[i];
    if (!request.error().empty()) {
      d.m_DownloadingErrors[name] =
          EString::EFormat("加载资源出错：{0} url: {1} err: {2}", name, request.url(), request.error());
    } else if (request.isDone()) {
      if (auto bundle = request.assetBundle()) {
        Opened(name, std::move(bundle));
      } else {
        BrokenBundle(name);
      }
    } else {
      ++i;
      continue;
    }
    request.Dispose();
    d.m_RefCountDic.erase(name);
    // The dialog of a broken bundle may have cleared the lists meanwhile.
    if (i < d.m_LoadingRequests.size() && d.m_LoadingRequests[i].get() == &request) {
      d.m_LoadingRequests.erase(d.m_LoadingRequests.begin() + static_cast<std::ptrdiff_t>(i));
      d.m_LoadingList.erase(d.m_LoadingList.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}

void AssetMgr::StepOperations() {
  Data& d = data();
  // Callbacks load and clear while the list is walked: walk by position and hold each operation.
  for (std::size_t i = 0; i < d.m_InProgressOperations.size() && !d.isWaitClear;) {
    std::shared_ptr<ABOperation> operation = d.m_InProgressOperations[i];
    operation->Update();
    if (!operation->IsDone()) {
      ++i;
      continue;
    }
    if (i < d.m_InProgressOperations.size() && d.m_InProgressOperations[i] == operation)
      d.m_InProgressOperations.erase(d.m_InProgressOperations.begin() + static_cast<std::ptrdiff_t>(i));
    operation->CacheAsset();
  }
}

void AssetMgr::StartLoads() {
  Data& d = data();
  // The clock's real time: in fixed-step runs a frame's loads are the same every run.
  const float start = wf::Clock::Instance().realtimeSinceStartup();
  while (!d.m_WaitList.empty() && wf::Clock::Instance().realtimeSinceStartup() - start < d.maxTime)
    if (!LoadNext()) break;
}

void AssetMgr::Update() {
  Data& d = data();
  if (d.isWaitClear) {
    for (std::size_t i = d.ab2AsstsList.size(); i-- > 0;) {
      auto it = d.m_LoadedAssetBundles.find(d.ab2AsstsList[i]);
      bool finished = it == d.m_LoadedAssetBundles.end();
      if (!finished) {
        auto& request = it->second->m_Request;
        finished = !request || request->isDone();
      }
      if (finished) d.ab2AsstsList.erase(d.ab2AsstsList.begin() + static_cast<std::ptrdiff_t>(i));
    }
    if (d.ab2AsstsList.empty()) EndClear();
    return;
  }
  StepRequests();
  StepOperations();
  if (d.isWaitClear) return;
  StartLoads();
}

}  // namespace game
