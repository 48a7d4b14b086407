// The downloader's API, its listeners and its set-up at the first login scene.
#include "startup/sub_asset_mgr.h"

#include "core/krn.h"

#include <algorithm>

#include "core/edebug.h"
#include "core/estring.h"
#include "data/checkpoint_cfg.h"
#include "fight/scene_mgr.h"
#include "platform/base/files.h"
#include "platform/base/number_format.h"
#include "platform/base/type_info.h"
#include "startup/asset_util.h"
#include "startup/loading_board_mgr.h"
#include "startup/path_util.h"
#include "startup/url_loader.h"

namespace game {

namespace {
constexpr std::int32_t kLoginCheckpoint = 99;
}

// Listening starts only once a shared_ptr owns the object, since StartDown and Clear need
// shared_from_this. The listeners are bound to the bare this, so the object has to outlive them.
std::shared_ptr<SubAssetMgr> SubAssetMgr::Create() {
  std::shared_ptr<SubAssetMgr> made(new SubAssetMgr());
  made->Listen();
  return made;
}

SubAssetMgr::~SubAssetMgr() = default;

const wf::TypeInfo* SubAssetMgr::GetTypeInfo() const { return wf::TypeRegistry::Instance().Find("SubAssetMgr"); }

void SubAssetMgr::Listen() {
  listening_ = true;
  ZEventCenter::AddEventListener("SCENE_START_LOAD", EventFunc<ZEvent>::Bind<&SubAssetMgr::OnSceneStart>(this));
  ZEventCenter::AddEventListener("SCENE_LOAD_OK", EventFunc<ZEvent>::Bind<&SubAssetMgr::OnSceneLoaded>(this));
  // The second listener on this event waits for the login scene and takes itself off the list when
  // it has seen it.
  ZEventCenter::AddEventListener("SCENE_LOAD_OK", EventFunc<ZEvent>::Bind<&SubAssetMgr::OnLoginScene>(this));
}

void SubAssetMgr::OnSceneStart(ZEvent&) { set_isPause(true); }
void SubAssetMgr::OnSceneLoaded(ZEvent&) { set_isPause(false); }

void SubAssetMgr::OnLoginScene(ZEvent&) {
  const SceneMgr* scenes = KRN::SceneMgr();
  // The order matters: the locator's scene manager and its checkpoint may both be null, and each
  // is tested before it is read. Any other scene leaves the listener in place for the next load.
  if (!scenes || scenes->curSceneName == "init" || !scenes->checkPoint || scenes->checkPoint->id != kLoginCheckpoint)
    return;
  // Removed before SetUp, so later loads of the login scene do not build the list and count the
  // bytes again.
  ZEventCenter::RemoveEventListener("SCENE_LOAD_OK", EventFunc<ZEvent>::Bind<&SubAssetMgr::OnLoginScene>(this));
  SetUp();
}

void SubAssetMgr::SetUp() {
  waitList = AssetUtil::GetNeedLoadList();
  EDebug::Log(EString::EFormat("需要下载分包资源{0}个", static_cast<std::int32_t>(waitList.size())));
  if (waitList.empty()) return;
  fileCrcList = std::make_shared<CrcList>();
  if (auto stored = wf::ReadFile(PathUtil::ContentFile(PathUtil::PATH_CRC))) {
    // A missing file leaves the list empty. A read that throws may have filled part of it, so a
    // new list replaces it.
    try {
      fileCrcList->ReadBytes(*stored);
    } catch (const std::exception&) {
      fileCrcList = std::make_shared<CrcList>();  // an unreadable cache vouches for nothing
    }
  }
  for (const auto& record : waitList) {
    // Only the first record of a data path counts: two records of 500 bytes for one path add 500
    // to the total, not 1000.
    if (downDic.emplace(record->mDataPath, record).second) totalBytes += record->mSize;
  }
  if (AssetUtil::IsWifiNetwork())
    StartDown();
  else
    ShowDownassetDialog(true);
}

void SubAssetMgr::StartDown() {
  if (isStart) return;
  // Set before StartOne and the event, so a call that comes back here from either of them returns
  // at the test above.
  isStart = true;
  StartOne();
  AllUpdate::AddUpdate(shared_from_this());
  ZEventCenter::DispatchEvent(ZEvent(START_LOAD));
}

void SubAssetMgr::Stop() {
  // Stopping when nothing runs sends no event. Otherwise the flag drops and listeners are told;
  // the update registration is not touched here.
  if (!isStart) return;
  isStart = false;
  ZEventCenter::DispatchEvent(ZEvent(STOP_LOAD));
}

void SubAssetMgr::ShowDownassetDialog(bool isInit) {
  // The first offer at set-up is 2 whether or not a download runs; after that 1 means running and
  // 0 means not started or stopped.
  std::int32_t kind = isInit ? 2 : (isStart ? 1 : 0);
  ZEventCenter::DispatchEvent(ZEvent(SHOW_DOWNASSET_DIALOG, wf::Value(kind)));
}

// Turning the forced mode off also sends DOWN_COMPLETE, although files may still be waiting, so
// listeners must read that event as "stop waiting" and not as "all is fetched".
void SubAssetMgr::SetForceDown(bool _isForce) {
  isForce = _isForce;
  if (!_isForce) {
    LoadingBoardMgr::Instance().Clear();
    ZEventCenter::DispatchEvent(ZEvent(DOWN_COMPLETE));
    return;
  }
  // With nothing left to fetch the board would wait for a completion that never comes.
  if (waitList.empty() && curLoadingCount.load() == 0 && m_errorList.empty()) {
    isForce = false;
    ZEventCenter::DispatchEvent(ZEvent(DOWN_COMPLETE));
    return;
  }
  LoadingBoardMgr::Instance().SetDescri("Downloading...");
  LoadingBoardMgr::Instance().Show();
  StartDown();
}

// A file's place in assetList becomes its rank, and unlisted files get 100. With the list a, b and
// the queue x, b, a, the ranks are 100, 1, 0 and the queue becomes a, b, x. The stable sort keeps
// files of equal rank in their old order, and a name listed twice keeps its first place.
void SubAssetMgr::PriorityDown(const std::vector<std::string>& assetList) {
  for (std::size_t i = 0; i < assetList.size(); ++i) assetDic.emplace(assetList[i], static_cast<std::int32_t>(i));
  auto priority = [this](const ResList::Record& record) {
    auto it = assetDic.find(record->mDataPath);
    return it == assetDic.end() ? 100 : it->second;
  };
  std::stable_sort(waitList.begin(), waitList.end(),
                   [&](const ResList::Record& a, const ResList::Record& b) { return priority(a) < priority(b); });
  assetDic.clear();
}

float SubAssetMgr::Progress() const {
  return totalBytes == 0 ? 0.0f : static_cast<float>(curBytes) / static_cast<float>(totalBytes);
}

// The percent format multiplies by 100: 256 of 1024 bytes is 0.25 and reads "25%".
std::string SubAssetMgr::ProgressString() const { return wf::FormatNumber(ToTextArg(Progress()), "#0%"); }

// Gives what is left, in megabytes: 3145728 bytes in all with 1572864 done reads "1.50". The test
// keeps the unsigned subtraction from wrapping when curBytes has passed the total.
std::string SubAssetMgr::TotalSize() const {
  std::uint32_t left = totalBytes > curBytes ? totalBytes - curBytes : 0;
  return wf::FormatNumber(ToTextArg(static_cast<float>(left) / 1024 / 1024), "f2");
}

bool SubAssetMgr::isShowDialog() const {
  // No connection at all also gives true, as only the local network is excepted.
  return wf::Device::Instance().internetReachability() != wf::NetworkReachability::ReachableViaLocalAreaNetwork;
}

// Must run while a shared_ptr still owns the object: shared_from_this throws once the last owner
// is gone, so the destructor cannot call it.
void SubAssetMgr::Clear() {
  downDic.clear();
  assetDic.clear();
  waitList.clear();
  loaders.clear();
  m_loadingList.clear();
  if (isForce) LoadingBoardMgr::Instance().Clear();
  AllUpdate::RemoveUpdate(shared_from_this());
  // The flag makes a second Clear skip the removal.
  if (listening_) {
    listening_ = false;
    ZEventCenter::RemoveEventListener("SCENE_START_LOAD", EventFunc<ZEvent>::Bind<&SubAssetMgr::OnSceneStart>(this));
    ZEventCenter::RemoveEventListener("SCENE_LOAD_OK", EventFunc<ZEvent>::Bind<&SubAssetMgr::OnSceneLoaded>(this));
  }
}

}  // namespace game
