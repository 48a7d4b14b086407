#include "startup/startup_links.h"

#include "core/edebug.h"
#include "platform/base/application.h"
#include "startup/flow_check_update.h"
#include "startup/google_play_downloader.h"
#include "startup/unzip_ab_asset.h"
#include "startup/version_mgr.h"

namespace game {

StartupLinks::StartupLinks() {
  registrationText = [] { return VersionMgr::Instance().rzText; };
  startPackagedCopy = [] { UnzipABAsset::Instance().Start(); };
  makeCheckUpdate = [] { return std::make_shared<FlowCheckUpdate>(); };
  makeExpansionStep = [] {
    auto step = std::make_shared<GooglePlayDownloader>();
    step->allBytes = 1;
    return step;
  };
}

StartupLinks& StartupLinks::Instance() { return wf::Lazy<StartupLinks>(); }

bool StartupLinks::Check(bool present, const char* what) {
  if (present) return true;
  if (Instance().reported_.insert(what).second)
    EDebug::LogError(std::string("start-up: nothing provides ") + what + "; start-up waits here");
  return false;
}

}  // namespace game
