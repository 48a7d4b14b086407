/*
 * Queues scene loads and finishes them from a frame hook. LoadSceneAsync puts a state in the
 * application's pending list and hands the same state to the caller's request; CompleteScenes
 * later fills in its error, lets go of the bundle and marks it done. Because the list shares
 * ownership, a load completes even if the caller drops its request.
 */
#include "platform/assets/scene_load.h"

#include <algorithm>
#include <vector>

#include "platform/assets/asset_bundle.h"
#include "platform/base/application.h"
#include "platform/base/delegate.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_template.h"

namespace wf {

struct SceneLoadRequest::State {
  std::shared_ptr<AssetBundle> bundle;
  std::string sceneName;
  bool additive = false;
  bool done = false;
  std::string error;
};

bool SceneLoadRequest::isDone() const { return state_ && state_->done; }
const std::string& SceneLoadRequest::error() const { return state_->error; }

namespace {

struct PendingScenes {
  std::vector<std::shared_ptr<SceneLoadRequest::State>> states;
  bool hooked = false;
};

// Cuts at the last slash, then at the last dot: "Scenes/Town.v2.scene" gives "Town.v2".
std::string Stem(const std::string& assetName) {
  auto slash = assetName.rfind('/');
  std::string file = slash == std::string::npos ? assetName : assetName.substr(slash + 1);
  auto dot = file.rfind('.');
  return dot == std::string::npos ? file : file.substr(0, dot);
}

SceneAsset* FindScene(AssetBundle& bundle, const std::string& sceneName) {
  for (const std::string& entry : bundle.GetAllAssetNames()) {
    if (!entry.ends_with(".scene")) continue;
    // The entry has to be loaded to compare its stored scene name. The first match in the bundle's
    // order wins.
    auto* scene = dynamic_cast<SceneAsset*>(bundle.LoadAsset(entry));
    if (scene && (scene->sceneName == sceneName || Stem(entry) == sceneName)) return scene;
  }
  return nullptr;
}

void Complete(SceneLoadRequest::State& state) {
  try {
    // A null or closed bundle ends in the same error as a missing name.
    SceneAsset* scene = state.bundle && state.bundle->isOpen() ? FindScene(*state.bundle, state.sceneName) : nullptr;
    if (!scene) {
      state.error = "no scene \"" + state.sceneName + "\" in its bundle";
      return;
    }
    // Reset only once the scene is found, so a wrong name leaves the active scene as it was.
    if (!state.additive) SceneWorld::Instance().ResetActiveScene(state.sceneName);
    for (const auto& root : scene->roots)
      if (SceneObject* made = Instantiate(*root)) made->set_name(root->name());
  } catch (const std::exception& e) {
    // Caught here so that one failing load neither escapes the frame hook nor stops the loads
    // queued after it.
    state.error = e.what();
  }
}

void CompleteScenes() {
  auto* pending = Application::Current().Find<PendingScenes>();
  if (!pending) return;
  // The list is taken out and emptied first: a load started while these complete joins the fresh
  // list, without disturbing this loop, and waits for a later run of the hook.
  auto states = std::move(pending->states);
  pending->states.clear();
  for (auto& state : states) {
    Complete(*state);
    state->bundle.reset();
    state->done = true;
  }
}

}  // namespace

SceneLoadRequest LoadSceneAsync(std::shared_ptr<AssetBundle> bundle, std::string sceneName, bool additive) {
  auto state = std::make_shared<SceneLoadRequest::State>();
  state->bundle = std::move(bundle);
  state->sceneName = std::move(sceneName);
  state->additive = additive;
  auto& pending = Lazy<PendingScenes>();
  pending.states.push_back(state);
  // One hook serves every load and stays in place; with nothing pending it has no states to go
  // through.
  if (!pending.hooked) {
    pending.hooked = true;
    SceneWorld::Instance().AddFrameHook(Action::Bind<&CompleteScenes>());
  }
  return SceneLoadRequest(state);
}

}  // namespace wf
