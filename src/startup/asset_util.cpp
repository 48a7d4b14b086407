#include "startup/asset_util.h"

#include <filesystem>

#include "core/edebug.h"
#include "core/estring.h"
#include "core/event_bus.h"
#include "platform/base/application.h"
#include "platform/base/files.h"
#include "startup/call_js_api.h"
#include "startup/path_util.h"
#include "startup/unzip_asset_mgr.h"

namespace game {

namespace {

struct AssetUtilState {
  std::shared_ptr<AssetUtil> instance;
  AssetUtil::Index index;
};

AssetUtilState& State() {
  auto& state = wf::Lazy<AssetUtilState>();
  if (!state.instance) {
    state.instance = std::make_shared<AssetUtil>();
    state.instance->network = wf::Device::Instance().internetReachability();
    AllUpdate::AddUpdate(state.instance);
  }
  return state;
}

}  // namespace

AssetUtil& AssetUtil::Instance() { return *State().instance; }
AssetUtil::Index& AssetUtil::assetsDic() { return State().index; }

void AssetUtil::SetAssetCfg(const ResList& fileList) {
  Index& index = assetsDic();
  for (std::size_t i = 0; i < fileList.resdata.size() && i < fileList.filelist.size(); ++i) {
    const std::string& path = fileList.filelist[i];
    if (index.byPath.emplace(path, fileList.resdata[i]).second) index.order.push_back(path);
  }
}

bool AssetUtil::Exists(std::string_view abName) {
  Index& index = assetsDic();
  auto it = index.byPath.find(abName);
  if (it == index.byPath.end()) {
    EDebug::LogWarning(EString::EFormat("没有找到资源：{0}", std::string(abName)));
    return false;
  }
  if (it->second->loadType < 2) return true;
  if (!PathUtil::IsSafeDataPath(abName)) return false;
  return wf::FileExists(PathUtil::slots().persistentDataPath + std::string(abName));
}

std::vector<ResList::Record> AssetUtil::GetNeedLoadList() {
  std::vector<ResList::Record> out;
  Index& index = assetsDic();
  for (const std::string& path : index.order)
    if (!Exists(path)) out.push_back(index.byPath.at(path));
  return out;
}

bool AssetUtil::IsWifiNetwork() {
  return wf::Device::Instance().internetReachability() == wf::NetworkReachability::ReachableViaLocalAreaNetwork;
}

void AssetUtil::ZUpdate() {
  auto now = wf::Device::Instance().internetReachability();
  if (now == network) return;
  network = now;
  ZEventCenter::DispatchEvent(ZEvent(NETWORK_CHANGE));
}

std::optional<std::vector<std::uint8_t>> AssetUtil::LoadDataFromStreamPath(const std::string& fileName) {
  if (!PathUtil::IsSafeDataPath(fileName)) return std::nullopt;
  // The packaged folder is read through the host's URL stream, whole.
  return CallJSApi::LoadDataFromStreamPath(
      EString::EFormat("{0}/allAssets/{1}", wf::Device::Instance().streamingAssetsPath(), fileName), 0);
}

void AssetUtil::SaveCacheBundleFile(const std::string& assetBundleName, std::string_view p1) {
  std::string target = PathUtil::ContentFile(assetBundleName);  // throws for a name that leaves the folder
  std::string bytes = UnzipAssetMgr::BZip2DeCompression(p1);
  std::filesystem::create_directories(std::filesystem::path(target).parent_path());
  wf::WriteFileAtomic(target, bytes);
}

}  // namespace game
