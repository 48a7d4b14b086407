// The expansion-file step: makes sure the installed app version's main expansion file is present and intact
// before the update check; otherwise it runs the host app's expansion downloader, shows its progress on the
// loading board and, once the file has arrived, asks for a restart. The Java class names are settings of the host
// app ("host.obbDownloaderClass", "host.activityClass").
#pragma once

#include <cstdint>
#include <string>

#include "platform/java/java_bridge.h"
#include "startup/flow_base.h"

namespace game {

class GooglePlayDownloader : public FlowBase {
 public:
  static constexpr const char* Environment_MEDIA_MOUNTED = "mounted";

  void Activate() override;
  void FlowUpdate(float duringTime) override;

  static bool RunningOnAndroid();
  static std::string GetExpansionFilePath();
  static std::string GetMainOBBPath(const std::string& expansionFilePath);
  static std::string GetPatchOBBPath(const std::string& expansionFilePath);
  static void FetchOBB();
  void checkObb();

  float curBytes = 0;
  float allBytes = 1;

  // Process-wide state of the step, kept with the game's lazy state.
  struct Statics {
    bool isOBBDown = false;
    wf::JavaRef dl_notification;
    std::string obb_package;
    std::int32_t obb_version = 0;
  };
  static Statics& statics();

 private:
  static bool isCheckOBBmd5();
  static void populateOBBData();
  static std::string DownloaderClass();
  static float ProgressNumber(std::int32_t kind);
  static std::string ActivityClass();
};

}  // namespace game
