// The app-package stage: the forced store update, the app-store dialog and the resumable package download
// handed to the host app's installer.
#include "core/edebug.h"
#include "core/estring.h"
#include "core/wait_main_thread.h"
#include "platform/base/codec.h"
#include "platform/base/device.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/base/system.h"
#include "platform/base/text.h"
#include "platform/java/java_bridge.h"
#include "sdk/plugins_sdk_mgr.h"
#include "startup/ab_check_update.h"
#include "startup/http_down_load.h"
#include "startup/loading_board_mgr.h"
#include "startup/path_util.h"
#include "startup/version_mgr.h"

namespace game {

namespace {

constexpr const char* kStoreText =
    "Dear players, due to the account upgrade, you need to update the client to get a better experience, the system "
    "will automatically redirect to the Google download page.If you have any questions, please contact customer "
    "service.";
constexpr const char* kAppstoreText =
    "Dear player, due to the account system upgrade, you need to update the client before you can enter the game, "
    "the system will automatically upgrade your account, after the upgrade is successful, you can contact customer "
    "service.";

// The first two parts of a package version; none when it has fewer or one does not parse.
std::optional<std::pair<std::int32_t, std::int32_t>> MajorMinor(const std::optional<std::string>& version) {
  if (!version) return std::nullopt;
  auto parts = wf::SplitKeepEmpty(*version, ".");
  // "3.12.7" gives 3 and 12, the rest being ignored; "3" and "3.x" give none.
  if (parts.size() < 2) return std::nullopt;
  std::int32_t major = 0, minor = 0;
  if (!wf::TryParseInt(parts[0], major) || !wf::TryParseInt(parts[1], minor)) return std::nullopt;
  return std::make_pair(major, minor);
}

PluginsSdkMgr& Sdk() { return PluginsSdkMgr::Instance(); }

}  // namespace

// Reads 0 before a download object exists and again once OnDownLoadAPK has dropped it.
float ABCheckUpdate::PkgProgress() const { return httpDownLoad ? httpDownLoad->progress.load() : 0.f; }

// Looks for an all-versions entry named "CheckUpdate" and shows the store dialog when it asks for
// a newer package. It does not wait for the answer: LoadAllVSCfg goes on with its own tests as
// soon as this returns.
void ABCheckUpdate::RequestCheckUpdate() {
  if (wf::Device::Instance().isEditor()) return;
  auto& versions = VersionMgr::Instance();
  auto target = versions.GetvsInfoByName("CheckUpdate");
  if (!target) {
    EDebug::Log("dureridu_强制更新失败");
    return;
  }
  // If either text is empty the version test is skipped and DOWNLOAD_URL keeps its value; at its
  // initial "false" no dialog appears.
  if (!TextOf(target->pkgvs).empty() && !TextOf(target->sdkinfo).empty()) {
    auto mine = MajorMinor(versions.currentVS ? versions.currentVS->pkgvs : std::nullopt);
    auto theirs = MajorMinor(target->pkgvs);
    // Parts are compared as numbers: 2.10 is newer than 2.9, while 2.10.5 is not newer than
    // 2.10.1. A version that cannot be read counts as not newer.
    bool newer = mine && theirs &&
                 (theirs->first > mine->first || (theirs->first == mine->first && theirs->second > mine->second));
    if (!newer) return;
    DOWNLOAD_URL = TextOf(target->pkgurl);
  }
  if (DOWNLOAD_URL != "false" && !DOWNLOAD_URL.empty()) GoToGooglestoreDialog();
}

void ABCheckUpdate::GoToGooglestoreDialog() {
  Sdk().ShowDialog(
      "Software Update", kStoreText, false, "Update", "Later", [this] { GoToGoogleStore(); },
      [this] { GoToGoogleStoreAfter(); });
}

void ABCheckUpdate::GoToGoogleStore() {
  if (auto target = VersionMgr::Instance().GetvsInfoByName("CheckUpdate"))
    wf::System::Instance().OpenURL(TextOf(target->pkgurl));
  // The dialog comes straight back after the page is opened, so the player returns to the same
  // choice: update or quit.
  GoToGooglestoreDialog();
}

void ABCheckUpdate::GoToGoogleStoreAfter() { wf::System::Instance().Quit(); }

// LoadAllVSCfg returns into this call with isPkged still false, and neither button resumes the
// chain of fetches.
void ABCheckUpdate::GoToAppstoreDialog() {
  Sdk().ShowDialog(
      "Software Update", kAppstoreText, false, "Update", "Update Later", [this] { GoToAppstore(); }, nullptr);
}

void ABCheckUpdate::GoToAppstore() {
  if (auto& current = VersionMgr::Instance().currentVS) wf::System::Instance().OpenURL(TextOf(current->pkgurl));
  GoToAppstoreDialog();
}

// Installs a complete stored package at once, otherwise asks the player to download it or quit.
// Relies on currentVS being set, which LoadAllVSCfg has already used.
void ABCheckUpdate::StartPackageUpdate() {
  auto& versions = VersionMgr::Instance();
  const VersionInfo& current = *versions.currentVS;
  const std::string name = TextOf(current.pkgmd5);
  if (!PathUtil::IsPackageName(name)) {
    // The name is also the file's: nothing is fetched or installed under a name that is not a checksum.
    EDebug::LogError("the app package's pkgmd5 is not 32 hexadecimal digits: \"" + name + "\"");
    // An unusable name gives up the package stage only; the content update goes on as if no newer
    // package existed.
    isPkged = true;
    return LoadServerVer();
  }
  const std::string file = versions.pkgSavePath + name;
  // Nothing left to download counts as complete only when the entry states a size; without one the
  // stored file proves nothing.
  if (versions.NeedDownloadSize(current) <= 0 && current.pkgsize > 0) {
    auto bytes = wf::ReadFile(file);
    // The right size does not prove the right content, so the whole file is hashed before it goes
    // to the installer.
    if (bytes && wf::Md5Hex(*bytes) == name) return InstallPackage();
    EDebug::LogWarning("the stored app package does not match its checksum; it is fetched again");
    // The download can resume from a stored file, so bad bytes left here would become the start of
    // the new one.
    wf::RemoveFile(file);
  }
  Sdk().ShowDialog(
      "软件更新", "检测到必需更新版本才能继续游戏", true, "更新", "稍后更新", [this] { DownloadPackage(); },
      [] { wf::System::Instance().Quit(); });
}

// The checksum serves twice, as the file name under pkgSavePath and as the value handed to the
// download. StartPackageUpdate has tested its form before this can run.
void ABCheckUpdate::DownloadPackage() {
  auto& versions = VersionMgr::Instance();
  const VersionInfo& current = *versions.currentVS;
  LoadingBoardMgr::Instance().SetDescri("Downloading...");
  httpDownLoad = std::make_shared<HttpDownLoad>();
  httpDownLoad->speed = 5;
  httpDownLoad->DownLoad(
      TextOf(current.pkgurl), versions.pkgSavePath + TextOf(current.pkgmd5), [this] { OnDownLoadAPK(); },
      TextOf(current.pkgmd5));
}

// On the download thread: the download object is dropped on the main thread, which also joins its thread.
void ABCheckUpdate::OnDownLoadAPK() {
  // Set on the download thread, which is why the flag is atomic.
  isPkged = true;
  std::weak_ptr<int> alive = alive_;
  WaitMainThread::Wait([this, alive] {
    if (alive.expired()) return;
    httpDownLoad.reset();
    wf::AppLog::Instance().Info("OnDownLoadAPK");
    InstallPackage();
  });
}

// The end of both ways, the package already stored and the one just fetched. The path is built
// again from the current entry, so that entry must still be the one the file was saved under.
void ABCheckUpdate::InstallPackage() {
  auto& versions = VersionMgr::Instance();
  std::string file = versions.pkgSavePath + TextOf(versions.currentVS->pkgmd5);
  auto host = Sdk().java();
  // Without a host object there is nothing to hand the file to, and the error goes to the caller.
  if (!host) throw wf::Error("no host app to install " + file);
  wf::Java().CallVoid(*host, "installApk", {wf::Value(file)});
}

}  // namespace game
