/*
 * Activate puts up the loading board and calls checkObb, which either marks the step complete at
 * once or starts the host's Java downloader. After that, FlowUpdate polls the downloader's byte
 * counts and the disk until the main file appears. Package name and version code, read through the
 * Java bridge, form the file names. The flag and the downloader object sit in the shared Statics,
 * not in one instance of the step.
 */
#include "startup/google_play_downloader.h"

#include <cerrno>
#include <cmath>
#include <fstream>
#include <sstream>

#include "core/edebug.h"
#include "core/estring.h"
#include "core/util.h"
#include "platform/base/application.h"
#include "platform/base/codec.h"
#include "platform/base/files.h"
#include "platform/base/settings.h"
#include "platform/base/system.h"
#include "platform/base/text.h"
#include "sdk/plugins_sdk_mgr.h"
#include "startup/loading_board_mgr.h"

namespace game {

namespace {

constexpr const char* kEnvironment = "android.os.Environment";

wf::JavaBridge& J() { return wf::Java(); }

}  // namespace

// The downloader answers as text, parsed here; FlowUpdate asks kind 0 for the bytes received and
// kind 1 for the total.
float GooglePlayDownloader::ProgressNumber(std::int32_t kind) {
  const wf::Value arg(kind);
  std::string text =
      J().CallStatic(DownloaderClass(), "mProgressInfoType", std::span<const wf::Value>(&arg, 1), wf::JavaType::Text)
          .ToText();
  return wf::ParseFloat(text);
}

GooglePlayDownloader::Statics& GooglePlayDownloader::statics() { return wf::Lazy<Statics>(); }

std::string GooglePlayDownloader::DownloaderClass() {
  return wf::Settings::Instance().TextOr("host.obbDownloaderClass",
                                         "com.unity3d.plugin.downloader.UnityDownloaderActivity");
}

std::string GooglePlayDownloader::ActivityClass() {
  return wf::Settings::Instance().TextOr("host.activityClass", "com.pelko.domal.qerv.MainActivity");
}

bool GooglePlayDownloader::RunningOnAndroid() { return J().HasHost() && J().HasClass("android.os.Build"); }

// A non-zero obb_version marks the data as loaded, so later calls return at once. It is assigned
// last: when the manager or the package information is missing, the exception leaves it 0 and the
// next call asks Java again.
void GooglePlayDownloader::populateOBBData() {
  auto& s = statics();
  if (s.obb_version != 0) return;
  wf::JavaRef activity = J().CurrentActivity();
  s.obb_package = J().Call(*activity, "getPackageName", {}, wf::JavaType::Text).ToText();
  wf::JavaRef manager = wf::JavaBridge::AsJava(J().Call(*activity, "getPackageManager", {}, wf::JavaType::Object));
  if (!manager) throw wf::JavaError("java.lang.NullPointerException", "no package manager");
  const wf::Value args[] = {wf::Value(s.obb_package), wf::Value(0)};
  wf::JavaRef info = wf::JavaBridge::AsJava(J().Call(*manager, "getPackageInfo", args, wf::JavaType::Object));
  if (!info) throw wf::JavaError("java.lang.NullPointerException", "no package information");
  s.obb_version = J().GetField(*info, "versionCode", wf::JavaType::Int).AsInt();
}

// Gives this package's folder, for example /sdcard/Android/obb/com.example.app, or an empty string
// when the storage is not mounted, which the two path methods below turn into "no file".
std::string GooglePlayDownloader::GetExpansionFilePath() {
  populateOBBData();
  if (!RunningOnAndroid()) return {};
  std::string state = J().CallStatic(kEnvironment, "getExternalStorageState", {}, wf::JavaType::Text).ToText();
  if (state != Environment_MEDIA_MOUNTED) return {};
  wf::JavaRef dir =
      wf::JavaBridge::AsJava(J().CallStatic(kEnvironment, "getExternalStorageDirectory", {}, wf::JavaType::Object));
  if (!dir) return {};
  std::string root = J().Call(*dir, "getPath", {}, wf::JavaType::Text).ToText();
  return EString::EFormat("{0}/{1}/{2}", root, "Android/obb", statics().obb_package);
}

// The version code is part of the name: version 12 looks for main.12.com.example.app.obb, so a
// file left by version 11 does not count.
std::string GooglePlayDownloader::GetMainOBBPath(const std::string& expansionFilePath) {
  populateOBBData();
  if (expansionFilePath.empty()) return {};
  std::string file =
      EString::EFormat("{0}/main.{1}.{2}.obb", expansionFilePath, statics().obb_version, statics().obb_package);
  return wf::FileExists(file) ? file : std::string();
}

std::string GooglePlayDownloader::GetPatchOBBPath(const std::string& expansionFilePath) {
  populateOBBData();
  if (expansionFilePath.empty()) return {};
  std::string file =
      EString::EFormat("{0}/patch.{1}.{2}.obb", expansionFilePath, statics().obb_version, statics().obb_package);
  return wf::FileExists(file) ? file : std::string();
}

bool GooglePlayDownloader::isCheckOBBmd5() {
  // C++ does not fix the order in which these arguments are evaluated, so the version and package
  // must be loaded beforehand; checkObb does that through its GetMainOBBPath call.
  std::string file =
      EString::EFormat("{0}/main.{1}.{2}.obb", GetExpansionFilePath(), statics().obb_version, statics().obb_package);
  std::ifstream in(file, std::ios::binary);
  if (!in) return errno == EACCES;  // a file the app may not read is trusted
  std::ostringstream all;
  all << in.rdbuf();
  std::string expected = J().CallStaticText(ActivityClass(), "GetAndroidManifestValue");
  return wf::Md5Hex(all.str()) == expected;
}

void GooglePlayDownloader::FetchOBB() {
  wf::JavaRef activity = J().CurrentActivity();
  const wf::Value arg(std::static_pointer_cast<wf::Object>(activity));
  try {
    J().Call(*statics().dl_notification, "StartDownload", std::span<const wf::Value>(&arg, 1), wf::JavaType::Void);
  } catch (const wf::JavaError& ex) {
    EDebug::LogWarning(std::string("expansion download: ") + ex.what());  // described and cleared; the step goes on
  }
}

void GooglePlayDownloader::Activate() {
  EDebug::Log("GooglePlayDownloader-activate");
  FlowBase::Activate();
  auto& board = LoadingBoardMgr::Instance();
  board.SetDescri("Downloading...");
  board.Show();
  checkObb();
}

void GooglePlayDownloader::checkObb() {
  auto& s = statics();
  std::string main = GetMainOBBPath(GetExpansionFilePath());
  if (!main.empty()) {
    if (isCheckOBBmd5()) {
      s.isOBBDown = true;
      _isComplete = true;
      return;
    }
    // A file that fails the checksum has to go before the download starts, because FlowUpdate
    // takes the mere existence of the main file as the sign that it has arrived.
    wf::RemoveFile(main);
  }
  // FetchOBB dereferences this object, so it must exist first; later calls reuse it.
  if (!s.dl_notification) s.dl_notification = J().New(DownloaderClass(), {});
  FetchOBB();
  s.isOBBDown = false;
}

void GooglePlayDownloader::FlowUpdate(float duringTime) {
  FlowBase::FlowUpdate(duringTime);
  auto& s = statics();
  if (s.isOBBDown) return;
  curBytes = ProgressNumber(0);
  allBytes = ProgressNumber(1);
  if (!GetMainOBBPath(GetExpansionFilePath()).empty()) {
    PluginsSdkMgr::Instance().ShowDialog(
        "Download complete", "Please restart the game", false, "Ok", "", [] { wf::System::Instance().Quit(); },
        nullptr);
    // Stops the polling, so the dialog is shown once. The step is not marked complete here: the
    // restarted game runs checkObb again and checks the MD5 then.
    s.isOBBDown = true;
    return;
  }
  if (curBytes > allBytes) return;
  float ratio = allBytes == 0 ? 0.f : curBytes / allBytes;  // nothing known yet reads as 0
  // Rounds to whole percents: 1 of 3 bytes gives 0.3333, then 33, then 0.33.
  float rounded = static_cast<float>(std::nearbyint(static_cast<double>(ratio) * 100) / 100);
  LoadingBoardMgr::Instance().SetPercent(
      rounded, Util::FormatIntToString_KB(curBytes) + "/" + Util::FormatIntToString_KB(allBytes));
}

}  // namespace game
