// The update check's chain of fetches on the main thread: local version, all-versions file, app-package stage,
// server version, local lists, server list; then the downloads and the finish that writes the new lists.
#include <pthread.h>

#include "core/behaviour_util.h"
#include "core/edebug.h"
#include "core/estring.h"
#include "core/event_bus.h"
#include "core/wait_main_thread.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/base/system.h"
#include "platform/base/text.h"
#include "platform/base/threads.h"
#include "platform/java/native_boot.h"
#include "platform/scene/preferences.h"
#include "sdk/plugins_sdk_mgr.h"
#include "startup/ab_check_update.h"
#include "startup/asset_down_mgr.h"
#include "startup/asset_util.h"
#include "startup/flow_check_update.h"
#include "startup/http_down_load.h"
#include "startup/loading_board_mgr.h"
#include "startup/path_util.h"
#include "startup/unzip_ab_asset.h"
#include "startup/version_mgr.h"

namespace game {

namespace {

constexpr float kRetryWithoutDialogSeconds = 1;

using Bytes = const std::optional<std::string>&;

void Fetch(const std::string& url, std::function<void(const std::string&)> then) {
  // Drops the callback's first argument; the stages below work on the text alone.
  AssetDownMgr::Instance().AddUpdateData(url, [then = std::move(then)](Bytes, const std::string& ab) { then(ab); });
}

// Every part a signed 32-bit decimal: the dotted compare would otherwise fail later, on a part it reaches.
void RequireVersionText(const std::string& version) {
  // For "2.0.x" a compare with "1.0.0" could be settled at the first part; parsing each part
  // rejects the text all the same.
  for (const std::string& part : wf::SplitKeepEmpty(version, ".")) wf::ParseInt(part);
  EString::ECompareOrdinal(version, "1.0.0", ".");
}

// The current all-versions entry may name its own list file on the server; without an entry or a
// name the standard one is used.
std::string ListName() {
  auto& current = VersionMgr::Instance().currentVS;
  std::string name = current ? TextOf(current->vscfg) : std::string();
  return name.empty() ? PathUtil::PATH_VS_CONFIG : name;
}

}  // namespace

ABCheckUpdate::ABCheckUpdate() {
  // Made before the check can use them from its thread, so they also outlive it.
  UnzipABAsset::Instance();
  VersionMgr::Instance();
}

ABCheckUpdate::~ABCheckUpdate() {
  // The comparison works on this object's members, so its thread must end before they are
  // destroyed.
  if (checkThread_.joinable()) checkThread_.join();
}

// Begins the chain in which each stage starts the next from its fetch callback. The flags are
// reset and the queue is started before the first fetch, so nothing from an earlier run is taken
// for this one's result.
void ABCheckUpdate::Start() {
  isVerifyed = false;
  isStartDown = false;
  isPkged = false;
  VerifyProgress = 0;
  auto& queue = AssetDownMgr::Instance();
  queue.Init();
  queue.StartDown();
  LoadClientVer();
  ZEventCenter::AddEventListener(REPAIR_ASSET, EventFunc<ZEvent>::Bind<&ABCheckUpdate::RepairAsset>(this));
  ZEventCenter::AddEventListener(IF_OPEN_REPAIR_ASSET,
                                 EventFunc<ZEvent>::Bind<&ABCheckUpdate::IsOpenRepairAsset>(this));
}

void ABCheckUpdate::RetryStage(std::function<void()> again) {
  // The dialog or the delay may answer after this object is gone. alive_ dies with the object, so
  // an expired pointer turns the answer into a no-op.
  std::weak_ptr<int> alive = alive_;
  auto guarded = [alive, again = std::move(again)] {
    if (!alive.expired()) again();
  };
  if (const auto& dialog = AssetDownMgr::Instance().networkDialog())
    dialog(guarded);
  else
    BehaviourUtil::DelayCall(kRetryWithoutDialogSeconds, guarded);
}

void ABCheckUpdate::LoadClientVer() {
  LoadingBoardMgr::Instance().SetDescri("Checking for updates...");
  Fetch(PathUtil::CheckPath(PathUtil::PATH_VS_NUM), [this](const std::string& ab) {
    clientVer = BytesToString(ab);
    try {
      RequireVersionText(clientVer);
    } catch (const std::exception& ex) {
      EDebug::LogError(clientVer + ex.what());
      std::string stored = PathUtil::ContentFile(PathUtil::PATH_VS_NUM);
      if (wf::FileExists(stored)) {
        // Drops the unreadable stored version and resolves the path again without it. When no
        // stored file exists, the chain goes on with the text as it was read.
        wf::RemoveFile(stored);
        return LoadClientVer();
      }
    }
    LoadAllVSCfg();
  });
}

// Leaves in one of three ways: the package download, the app-store dialog, or the content update.
// The first two return before isPkged is set here, so the server version is not loaded from this
// callback.
void ABCheckUpdate::LoadAllVSCfg() {
  VersionMgr::Instance().LoadAllVSCfg(0, [this] {
    if (VersionMgr::enabled()) {
      RequestCheckUpdate();
      const VersionInfo& current = *VersionMgr::Instance().currentVS;
      bool newer = false;
      if (!TextOf(current.pkgurl).empty() && current.pkgvs) {
        try {
          newer = EString::ECompareOrdinal(*current.pkgvs, wf::System::Instance().appVersion(), ".") > 0;
        } catch (const std::exception& ex) {
          EDebug::LogWarning("package version unreadable, taken as not newer: " + TextOf(current.pkgvs));
        }
      }
      if (newer) return StartPackageUpdate();
      if (TextOf(current.sdkinfo).find("JumpToNewUrl") != std::string::npos) return GoToAppstoreDialog();
    }
    isPkged = true;
    LoadServerVer();
  });
}

void ABCheckUpdate::LoadServerVer() {
  // With the all-versions file in use the version comes from its current entry, without a fetch.
  if (VersionMgr::enabled()) {
    serverVer = TextOf(VersionMgr::Instance().currentVS->assetsvs);
    return CheckVer();
  }
  Fetch(PathUtil::slots().SERVER_URL + PathUtil::PATH_VS_NUM, [this](const std::string& ab) {
    serverVer = BytesToString(ab);
    CheckVer();
  });
}

void ABCheckUpdate::CheckVer() {
  isloadServer = true;
  EDebug::Log(EString::EFormat("本地版本：{0} 服务器版本：{1} isloadServer:{2}", clientVer, serverVer, "True"));
  LoadClientVS();
}

// Builds the three local lists. Only the packaged list is indispensable and is retried; an
// unreadable checksum cache counts as empty and an unreadable stored list as absent.
void ABCheckUpdate::LoadClientVS() {
  Fetch(PathUtil::StreamingAssetsPath(PathUtil::PATH_VS_CONFIG), [this](const std::string& ab) {
    clientCrcList = std::make_shared<CrcList>();
    if (auto cache = wf::ReadFile(PathUtil::ContentFile(PathUtil::PATH_CRC))) {
      try {
        clientCrcList->ReadBytes(*cache);
      } catch (const std::exception& ex) {
        EDebug::LogWarning(std::string("eff_crc.uab unreadable, taken as empty: ") + ex.what());
        // A new list, because the failed read may have left some entries in the old one.
        clientCrcList = std::make_shared<CrcList>();
      }
    }
    try {
      clientStreamingList = ResList::CreatFromBytes(ab);
    } catch (const std::exception& ex) {
      EDebug::LogError(std::string("the packaged file list is unreadable: ") + ex.what());
      return RetryStage([this] { LoadClientVS(); });
    }
    auto useStreaming = [this] {
      clientPersistentList = nullptr;
      // Both names now share one list object, so a change made through clientList also shows in
      // clientStreamingList. The null stored list makes Check skip its test of earlier downloads.
      clientList = clientStreamingList;
      LoadServerVS();
    };
    if (!wf::FileExists(PathUtil::ContentFile(PathUtil::PATH_VS_CONFIG))) return useStreaming();
    Fetch(PathUtil::PersistentDataPath(PathUtil::PATH_VS_CONFIG), [this, useStreaming](const std::string& stored) {
      try {
        clientPersistentList = ResList::CreatFromBytes(stored);
      } catch (const std::exception& ex) {
        EDebug::LogWarning(std::string("the stored file list is unreadable, taken as absent: ") + ex.what());
        return useStreaming();
      }
      clientList = clientPersistentList;
      LoadServerVS();
    });
  });
}

void ABCheckUpdate::LoadServerVS() {
  Fetch(PathUtil::slots().SERVER_URL + ListName(), [this](const std::string& ab) {
    try {
      auto list = ResList::CreatFromBytes(ab);
      // An empty list must not get through: Check would take each local file as no longer listed
      // and delete it.
      if (list->resdata.empty()) throw wf::Error("it lists no file");
      serverList = list;
    } catch (const std::exception& ex) {
      EDebug::LogError(std::string("the server's file list is unusable: ") + ex.what());
      return RetryStage([this] { LoadServerVS(); });
    }
    StartComparison();
  });
}

void ABCheckUpdate::StartComparison() {
  // Assigning to a std::thread that is still joinable ends the program, so an earlier run is
  // joined first, also on a retry.
  if (checkThread_.joinable()) checkThread_.join();
  std::weak_ptr<int> alive = alive_;
  checkThread_ = std::thread([this, alive, held = wf::HeldWork::Take()] {
    pthread_setname_np(pthread_self(), "CheckUpdate");
    try {
      Check();
    } catch (const std::exception& ex) {
      // isVerifyed stays false; the comparison runs again behind the network dialog.
      EDebug::LogError(std::string(ex.what()));
      // The retry is handed to the main thread, where the dialog belongs, and is dropped if this
      // object has gone by then.
      WaitMainThread::Wait([this, alive] {
        if (!alive.expired()) RetryStage([this] { StartComparison(); });
      });
    }
  });
}

void ABCheckUpdate::StartDown() { QueueList(updateList, "需要更新{0}个资源", "资源下载完成"); }

void ABCheckUpdate::StartCsDown() { QueueList(csscriptList, "cs需要更新{0}个资源", "cs资源下载完成"); }

void ABCheckUpdate::QueueList(const std::vector<ResList::Record>& list, const char* counted, const char* done) {
  isStartDown = true;
  // Nothing to fetch still goes through LoadedAll, which stores the new list and version and
  // decides on the restart.
  if (list.empty()) {
    EDebug::Log("无资源更新，进入游戏");
    return LoadedAll();
  }
  EDebug::Log(EString::EFormat(counted, static_cast<std::int32_t>(list.size())));
  LoadingBoardMgr::Instance().SetDescri("Updating...");
  // The queue gets a vector of its own, since a later Check clears updateList and csscriptList.
  auto queued = std::make_shared<std::vector<ResList::Record>>(list);
  std::string doneText = done;
  AssetDownMgr::Instance().AddUpdateData(
      queued,
      [doneText](Bytes, const std::string&) {
        EDebug::Log(doneText);
        LoadingBoardMgr::Instance().SetDescri("Resources being processed...");
      },
      [this] { LoadedAll(); });
}

// The finish of each update, with or without downloads. The list is written before the version
// number, so a stop between the two never leaves the new number beside the old list.
void ABCheckUpdate::LoadedAll() {
  EDebug::Log("所有资源更新完成，写入新版本配置文件");
  clientList = serverList;
  WriteClientVS(*clientList);
  clientVer = serverVer;
  WriteClientVer();
  const std::string mark = PathUtil::ContentFile(NATIVE_SWITCH_MARK);
  // After a start killed before the switch, the next check may find nothing to download and leave
  // isRestart false; the mark alone then leads into the folder switch below.
  const bool switchPending = wf::FileExists(mark);
  if (!isRestart && !switchPending) {
    AssetUtil::SetAssetCfg(*clientList);
    ZEventCenter::DispatchEvent(ZEvent(FLOW_CHECK_UPDATE));
    return;
  }
  std::string dataDir = PathUtil::slots().persistentDataPath;
  // One trailing slash is cut, so "/data/files/" is passed as "/data/files".
  if (!dataDir.empty() && dataDir.back() == '/') dataDir.pop_back();
  std::string error = wf::Native().use_data_dir(dataDir, PathUtil::slots().dataPath);
  if (!error.empty()) {
    EDebug::LogError(error);
    wf::AppLog::Instance().Error(error);
  } else if (switchPending) {
    // Removed only after a switch without an error; after a failure the mark stays and the next
    // finish tries again.
    wf::RemoveFile(mark);
  }
  // FLOW_CHECK_UPDATE is not dispatched on this path: confirming the dialog quits the game, and
  // this also holds after a failed switch.
  PluginsSdkMgr::Instance().ShowDialog(
      "Update Complete", "Resource update completed, requires restarting the game", false, "Confirm", "",
      [] { wf::System::Instance().Quit(); }, nullptr);
}

void ABCheckUpdate::UpdateVersion(const VersionInfo& vsInfo) {
  updateTargetVS = TextOf(vsInfo.name);
  // Set before the check starts, and Check never clears it, so LoadedAll reaches the restart
  // dialog even when no file differs.
  isRestart = true;
  auto flow = std::make_shared<FlowContainerLine>();
  flow->set_name("Version Update Bus");
  auto step = std::make_shared<FlowCheckUpdate>();
  step->set_name("Detect Update");
  flow->AddFlow(step);
  flow->self = flow;
  AllUpdate::AddUpdate(flow);
  flow->Activate();
}

}  // namespace game
