/*
 * Registers handlers on the desktop host that answer the calls a content update makes. Installing
 * a package logs its path and quits. The expansion handlers, added only when a setting asks for
 * them, share one Expansion record: StartDownload resets it, and later progress calls move it on
 * until the last one writes the file.
 */
#include "app/update_stand_ins.h"

#include <filesystem>
#include <memory>

#include "app/desktop_host.h"
#include "platform/base/codec.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/base/settings.h"
#include "platform/base/system.h"

namespace app {

namespace {

using Call = DesktopHost::HostCall;

// State shared by the expansion handlers. Each handler that needs it holds a shared_ptr, so it
// outlives InstallExpansion. `done` counts bytes of `content`; nothing is on disk until it reaches
// the full size.
struct Expansion {
  std::string storage, package, mainFile, content;
  std::int32_t versionCode = 1;
  long done = 0;
  bool running = false;
};

wf::Value NewObject(std::string className) {
  return wf::Value(std::static_pointer_cast<wf::Object>(std::make_shared<DesktopObject>(std::move(className))));
}

void InstallExpansion(DesktopHost& host, const std::string& storage) {
  auto& settings = wf::Settings::Instance();
  auto e = std::make_shared<Expansion>();
  e->storage = storage;
  e->package = settings.TextOr("app.package", "com.wavefall.game");
  e->versionCode = settings.Int("app.versionCode").value_or(1);
  e->content = std::string(static_cast<std::size_t>(settings.Int("host.expansionBytes").value_or(4096)), 'e');
  // With version 1 and the default package this gives
  // storage/Android/obb/com.wavefall.game/main.1.com.wavefall.game.obb.
  e->mainFile =
      storage + "/Android/obb/" + e->package + "/main." + std::to_string(e->versionCode) + "." + e->package + ".obb";
  std::string downloader =
      settings.TextOr("host.obbDownloaderClass", "com.unity3d.plugin.downloader.UnityDownloaderActivity");
  for (const std::string& c : {std::string("android.os.Build"), std::string("android.os.Environment"), downloader,
                               settings.TextOr("host.activityClass", "com.pelko.domal.qerv.MainActivity")})
    host.AddClass(c);
  host.On("getPackageName", [e](DesktopHost&, const Call&) { return wf::Value(e->package); });
  host.On("getPackageManager",
          [](DesktopHost&, const Call&) { return NewObject("android.content.pm.PackageManager"); });
  host.On("getPackageInfo", [e](DesktopHost&, const Call&) {
    auto info = std::make_shared<DesktopObject>("android.content.pm.PackageInfo");
    info->fields["versionCode"] = wf::Value(e->versionCode);
    return wf::Value(std::static_pointer_cast<wf::Object>(info));
  });
  host.On("getExternalStorageState", [](DesktopHost&, const Call&) { return wf::Value("mounted"); });
  host.On("getExternalStorageDirectory", [](DesktopHost&, const Call&) { return NewObject("java.io.File"); });
  host.On("getPath", [e](DesktopHost&, const Call&) { return wf::Value(e->storage); });
  // Answers with the MD5 of the content whatever value is asked for, so the sum matches the file
  // the download writes.
  host.On("GetAndroidManifestValue", [e](DesktopHost&, const Call&) { return wf::Value(wf::Md5Hex(e->content)); });
  host.On("StartDownload", [e](DesktopHost&, const Call&) {
    e->running = true;
    e->done = 0;
    return wf::Value();
  });
  // Each look at the bytes downloaded moves the download on by a quarter; the last one writes the file.
  host.On("mProgressInfoType", [e](DesktopHost&, const Call& call) {
    const long total = static_cast<long>(e->content.size());
    // A first argument of 0 asks for the bytes so far. Another value, or no argument, gets the
    // total and leaves the download where it is.
    if (call.args.empty() || call.args[0].AsInt() != 0) return wf::Value(std::to_string(total));
    if (e->running && e->done < total) {
      // For 4096 bytes the step is 1025, so `done` goes 1025, 2050, 3075, 4096. Without the added
      // 1, a size that four does not divide would need a fifth step, and one below 4 would never
      // move.
      e->done = std::min(total, e->done + total / 4 + 1);
      if (e->done == total) {
        std::filesystem::create_directories(std::filesystem::path(e->mainFile).parent_path());
        wf::WriteFileAtomic(e->mainFile, e->content);
      }
    }
    return wf::Value(std::to_string(e->done));
  });
}

}  // namespace

void InstallUpdateStandIns(DesktopHost& host, const std::string& storage) {
  // The installer takes over from the app: the package is recorded and the app ends.
  host.On("installApk", [](DesktopHost&, const Call& call) {
    std::string file = call.args.empty() ? std::string() : call.args[0].ToText();
    wf::AppLog::Instance().Info("installApk " + file);
    wf::System::Instance().Quit();
    return wf::Value();
  });
  if (wf::Settings::Instance().Bool("host.expansion").value_or(false)) InstallExpansion(host, storage);
}

}  // namespace app
