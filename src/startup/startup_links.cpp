/*
 * Connects start-up, the scene loader and the fight to the asset code, mostly through small
 * lambdas and wrappers. Constructing StartupLinks fills its function links and gives ILAssetMgr
 * its bundle source; the linked work itself starts only when a link is called, because each lambda
 * looks up its target then. MakeSceneAssets installs the fight's loader and the model source
 * before it returns an adapter that hands the scene loader's questions on. The two wrapper classes
 * turn bundle requests and asset operations into the interfaces their callers poll.
 */
#include "startup/startup_links.h"

#include "core/edebug.h"
#include "core/krn.h"
#include "fight/fight_assets.h"
#include "fight/scene_mgr.h"
#include "platform/assets/asset_bundle.h"
#include "platform/assets/bundle_request.h"
#include "platform/assets/model_view.h"
#include "platform/base/application.h"
#include "platform/base/error.h"
#include "startup/ab_operation.h"
#include "startup/asset_collect.h"
#include "startup/asset_mgr.h"
#include "startup/config_asset_mgr.h"
#include "startup/flow_check_update.h"
#include "startup/google_play_downloader.h"
#include "startup/il_asset_mgr.h"
#include "startup/path_util.h"
#include "startup/sub_asset_mgr.h"
#include "startup/unzip_ab_asset.h"
#include "startup/version_mgr.h"

namespace game {
namespace {

// The module bundle arrives through the same streaming request as every other bundle, from the updated copy when
// there is one.
class ScriptBundleRequest : public IScriptBundleRequest {
 public:
  explicit ScriptBundleRequest(const std::string& location) : request_(wf::BundleRequest::Get(location)) {}

  // Without a request this reads as not done, with progress 0, so a poller never takes a missing
  // request for a finished one.
  bool isDone() const override { return request_ && request_->isDone(); }
  float progress() const override { return request_ ? request_->progress() : 0.0f; }

  // Early, failed, no bundle and no such text asset all give the same nullopt, so a caller that
  // needs to tell "not yet" from "failed" must ask isDone first. The bundle is kept in bundle_
  // until Unload; the bytes returned are a copy and do not depend on it.
  std::optional<std::vector<std::uint8_t>> LoadTextAssetBytes(const std::string& assetName) override {
    if (!request_ || !request_->isDone() || !request_->error().empty()) return std::nullopt;
    bundle_ = request_->assetBundle();
    if (!bundle_) return std::nullopt;
    auto* text = bundle_->LoadAsset<wf::TextAsset>(assetName);
    if (!text) return std::nullopt;
    return text->bytes;
  }

  void Unload() override {
    // The bundle is null if no load got as far as fetching it, and again after an earlier Unload,
    // hence the test.
    if (bundle_) bundle_->Unload(true);
    bundle_.reset();
    if (request_) request_->Dispose();
  }

 private:
  std::unique_ptr<wf::BundleRequest> request_;
  std::shared_ptr<wf::AssetBundle> bundle_;
};

// An asset manager operation seen by the scene loader; it keeps the operation alive while the loader polls it.
class SceneLoadOp : public ISceneLoadOp {
 public:
  // A null operation counts as finished work: progress 1 and done, so the loader's polling moves
  // on instead of waiting for something that was never started.
  explicit SceneLoadOp(std::shared_ptr<ABOperation> operation) : operation_(std::move(operation)) {}
  float progress() override { return operation_ ? operation_->progress() : 1.0f; }
  bool IsDone() override { return !operation_ || operation_->IsDone(); }

 private:
  std::shared_ptr<ABOperation> operation_;
};

// Holds no state of its own; each answer is fetched from its source at the time of the call.
class SceneAssets : public ISceneAssets {
 public:
  std::vector<std::string> AllAssets(const checkpointCfg& cfg) override { return AssetCollect::AllAssets(cfg); }
  std::vector<std::string> UiNeedList() override { return AssetCollect::uiNeedList(); }
  bool Exists(const std::string& loadPath) override { return AssetMgr::Exists(loadPath); }
  bool Exists(const std::vector<std::string>& loadPaths) override { return AssetMgr::Exists(loadPaths); }
  void SetNextNeedAssets(const std::vector<std::string>& uiList, bool is3D) override {
    AssetMgr::SetNextNeedAssets(uiList, is3D);
  }
  void Preclear(std::function<void()> done) override { AssetMgr::Preclear(std::move(done)); }
  std::shared_ptr<ISceneLoadOp> PreloadingAsync(const std::vector<std::string>& loadPaths) override {
    return std::make_shared<SceneLoadOp>(AssetMgr::PreloadingAsync(loadPaths));
  }
  std::shared_ptr<ISceneLoadOp> LoadLevelAsync(const std::string& levelPath, const std::string& sceneName,
                                               bool additive) override {
    return std::make_shared<SceneLoadOp>(AssetMgr::LoadLevelAsync(levelPath, sceneName, additive));
  }
  // The desktop engine loads in the frame's own time; only the manager's start budget applies.
  void SetLoadBudget(float seconds, bool) override { AssetMgr::data().maxTime = seconds; }
  void ShowDownassetDialog() override {
    // Without a downloader in the locator the request is dropped silently.
    if (auto* downloader = KRN::SubAssetMgr()) downloader->ShowDownassetDialog();
  }
};

}  // namespace

// The fight asks the asset manager for its templates, sounds and panels, as the scene loader does.
std::shared_ptr<ISceneAssets> MakeSceneAssets() {
  // The inner callback captures done by value, because the load may finish after this lambda has
  // returned. A null operation and a wf::Error thrown while starting the load both reach the
  // caller as a null asset; exceptions of other types pass through.
  FightAssets::Install({[](const std::string& path, FightAssets::OnLoaded done) {
                          try {
                            AssetMgr::LoadAssetAsync(path, [done](const std::shared_ptr<AssetOperation>& op) {
                              if (done) done(op ? op->GetAsset() : nullptr);
                            });
                          } catch (const wf::Error&) {
                            // Not in the catalogue: the asset manager has logged it; the caller hears none.
                            if (done) done(nullptr);
                          }
                        },
                        [](const std::string& path) { return AssetMgr::GetLoadedAsset(path); }});
  // Templates name their models by load path; the manager keeps them after their bundle closes.
  wf::ModelView::SetSource([](const std::string& model) -> std::shared_ptr<wf::Object> {
    // Two steps: the catalogue turns the load path into an asset name, then the manager is asked
    // for the asset cached under it. A path the catalogue does not know gives null without asking
    // the manager.
    std::optional<std::string> name = ConfigAssetMgr::Instance().LoadPathToAssetName(model);
    return name ? AssetMgr::CachedAsset(*name) : nullptr;
  });
  return std::make_shared<SceneAssets>();
}

// The lambdas capture nothing, so a link may be copied or replaced freely. The two config links
// read the manager's fields at each call, so polling them sees current values.
StartupLinks::StartupLinks() {
  registrationText = [] { return VersionMgr::Instance().rzText; };
  startPackagedCopy = [] { UnzipABAsset::Instance().Start(); };
  loadConfig = [] { ConfigAssetMgr::Instance().LoadConfig(); };
  configLoaded = [] { return ConfigAssetMgr::Instance().isLoaded; };
  configProgress = [] { return ConfigAssetMgr::Instance().loadProgress(); };
  initAssetMgr = [] { AssetMgr::Initialize(); };
  makeCheckUpdate = [] { return std::make_shared<FlowCheckUpdate>(); };
  // Each call makes a new step, and allBytes is set before the caller gets hold of it.
  makeExpansionStep = [] {
    auto step = std::make_shared<GooglePlayDownloader>();
    step->allBytes = 1;
    return step;
  };
  // This reaches outside the struct: constructing any StartupLinks, not just the shared one, sets
  // the module loader's sources again. It has to happen before the loader asks for a bundle.
  ILAssetMgr::Instance().SetSources(
      [](const std::string& location) { return std::make_unique<ScriptBundleRequest>(location); },
      [](const std::string& dataPath) { return PathUtil::CheckPath(dataPath); }, nullptr);
}

StartupLinks& StartupLinks::Instance() { return wf::Lazy<StartupLinks>(); }

// Returns present as given, and logs only for a text not yet in the shared instance's set. A
// missing link polled a hundred times under one text gives a hundred false answers and one error
// line. The text is the key, so two links checked under the same words would share that line.
bool StartupLinks::Check(bool present, const char* what) {
  if (present) return true;
  if (Instance().reported_.insert(what).second)
    EDebug::LogError(std::string("start-up: nothing provides ") + what + "; start-up waits here");
  return false;
}

}  // namespace game
