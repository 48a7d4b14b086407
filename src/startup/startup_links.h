// The start-up's links to work that other parts of the client do: the version configuration's registration
// text, the packaged-file copy, the catalogue bundles, the asset manager, the update check and expansion-file
// steps. Each is installed once where that work is built; a link that
// nobody installed is reported once as an error and counts as work that never reports done, so start-up waits
// there and a headless run gives up with that line in its log.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "startup/flow_base.h"

namespace game {

class ISceneAssets;

struct StartupLinks {
  std::function<std::string()> registrationText;  // the edition's registration text on the notice
  std::function<void()> startPackagedCopy;        // copies packaged files in the background
  std::function<void()> loadConfig;               // the catalogue bundles, the config bundle among them
  std::function<bool()> configLoaded;
  std::function<float()> configProgress;
  std::function<void()> initAssetMgr;
  std::function<FlowPtr()> makeCheckUpdate;  // the update check step
  // The expansion-file step, made with its total byte count set to 1.
  std::function<FlowPtr()> makeExpansionStep;

  // Made with the links to the work that is built already: the version configuration, the packaged-file copy,
  // the catalogue, the asset manager, the update check and the expansion-file step. The script module's bundle
  // source is installed here too, as the module loader runs beside these links.
  StartupLinks();
  static StartupLinks& Instance();
  // Logs the first time a link is found missing; false then.
  template <class F>
  static bool Has(const F& link, const char* what) {
    return Check(static_cast<bool>(link), what);
  }

 private:
  static bool Check(bool present, const char* what);
  std::set<std::string> reported_;
};

// What the scene loader asks of content, answered by the asset manager, the checkpoint asset collection and the
// locator's sub-package downloader.
std::shared_ptr<ISceneAssets> MakeSceneAssets();

}  // namespace game
