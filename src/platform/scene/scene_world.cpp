/*
 * Runs the scene world frame by frame and keeps its components in a stable call order. New
 * components wait in a pending list until MergePending sorts them into the live and phase lists
 * and appends them to the start queue. Tick then runs fixed steps, starts, updates, routines and
 * hooks, and frees released objects after its busy scope has closed. ResetActiveScene replaces the
 * active scene and postpones that freeing while a walk is running. The layer functions at the end
 * use their own table of 32 names and do not touch the world.
 */
#include <algorithm>
#include <array>

#include "platform/base/application.h"
#include "platform/base/clock.h"
#include "platform/base/log.h"
#include "platform/scene/scene_internal.h"

namespace wf {

namespace {
constexpr float kFixedStep = 0.02f;
constexpr int kMostFixedStepsPerFrame = 17;  // a long stall must not turn into a spiral of catch-up steps

}  // namespace

// The sequence number breaks ties, so components of equal order run in the order they were
// registered.
bool SceneWorldAccess::RunsBefore(const Component* a, const Component* b) {
  return a->order_ != b->order_ ? a->order_ < b->order_ : a->seq_ < b->seq_;
}

SceneWorld& SceneWorld::Instance() { return Lazy<SceneWorld>(); }

SceneWorld::SceneWorld() : impl_(std::make_unique<Impl>()) {
  impl_->active = std::make_unique<Scene>("Main");
  impl_->persistent = std::make_unique<Scene>("DontDestroyOnLoad");
  impl_->persistent->persistent_ = true;
}

SceneWorld::~SceneWorld() {
  // Routine frames first: their locals may still name components.
  for (auto& state : impl_->routines) {
    state->running = false;
    if (state->handle) state->handle.destroy();
    state->handle = {};
  }
  impl_->routines.clear();
  impl_->objects.clear();
  impl_->graveyard.clear();
}

Scene& SceneWorld::activeScene() { return *impl_->active; }
Scene& SceneWorld::persistentScene() { return *impl_->persistent; }

// A new object starts as a root of the active scene, which is where SetParent later looks to
// unlink it. The slot is read before the push, so it equals the object's index in the list.
void SceneWorldAccess::Adopt(SceneObject* object) {
  auto& w = World();
  object->scene_ = w.active.get();
  object->slot_ = w.objects.size();
  w.objects.emplace_back(object);
  w.active->roots_.push_back(object);
}

// Touches only the pending list, so a component created during a walk does not shift the live or
// phase lists under it.
void SceneWorldAccess::Register(Component* component) {
  auto& w = World();
  component->seq_ = w.nextSeq++;
  w.pending.push_back(component);
}

void SceneWorldAccess::MergePending() {
  auto& w = World();
  auto orderOf = [&](Component* c) {
    // typeid of the object gives its most derived type, so an order set for a base class does not
    // reach its subclasses. A type without an entry gets 0.
    auto it = w.executionOrder.find(std::type_index(typeid(*c)));
    return it == w.executionOrder.end() ? 0 : it->second;
  };
  // The old entries are re-sorted by their new orders before the merge below, because
  // inplace_merge needs both halves sorted by the same keys.
  if (w.resort) {
    for (Component* c : w.live) c->order_ = orderOf(c);
    std::stable_sort(w.live.begin(), w.live.end(), RunsBefore);
    for (auto& phase : w.phases) std::stable_sort(phase.begin(), phase.end(), RunsBefore);
    w.resort = false;
  }
  if (w.pending.empty()) return;
  for (Component* c : w.pending) c->order_ = orderOf(c);
  std::stable_sort(w.pending.begin(), w.pending.end(), RunsBefore);
  auto mergeInto = [](std::vector<Component*>& list, auto&& pick, const std::vector<Component*>& from) {
    auto mid = static_cast<std::ptrdiff_t>(list.size());
    for (Component* c : from)
      if (pick(c)) list.push_back(c);
    std::inplace_merge(list.begin(), list.begin() + mid, list.end(), RunsBefore);
  };
  mergeInto(
      w.live, [](Component*) { return true; }, w.pending);
  // Bit k of callbacks_ enters the component in phase k: 0 Update, 1 LateUpdate, 2 FixedUpdate, 3
  // OnGUI. A value of 5, binary 0101, joins Update and FixedUpdate only.
  for (int k = 0; k < 4; ++k)
    mergeInto(
        w.phases[k], [k](Component* c) { return (c->callbacks_ >> k) & 1; }, w.pending);
  // Appended, not merged: components still waiting from an earlier frame stay ahead of this batch,
  // whatever their order.
  w.startQueue.insert(w.startQueue.end(), w.pending.begin(), w.pending.end());
  w.pending.clear();
}

void SceneWorldAccess::RunStarts() {
  auto& w = World();
  for (std::size_t i = 0; i < w.startQueue.size(); ++i) {
    Component* c = w.startQueue[i];
    // A disabled or inactive component stays queued and is looked at again on the next run, so its
    // Start comes once it is enabled.
    if (c->started_ || !c->isActiveAndEnabled()) continue;
    // Set before the call, so a Start that fails halfway is not tried again.
    c->started_ = true;
    Guard("Start of " + TypeName(*c), [&] { c->Start(); });
  }
  std::erase_if(w.startQueue, [](Component* c) { return c->started_ || !c->IsAlive(); });
}

void SceneWorld::Tick(float realSeconds) {
  auto& w = *impl_;
  using A = SceneWorldAccess;
  {
    BusyScope busy(w);
    w.inTick = true;
    Clock& clock = Clock::Instance();
    clock.BeginFrame(realSeconds);

    A::MergePending();
    w.fixedAccumulator += clock.deltaTime();
    int steps = 0;
    // Time left over carries into the next frame: with an empty accumulator, a delta of 0.05 runs
    // two steps and leaves about 0.01.
    while (w.fixedAccumulator >= kFixedStep && steps < kMostFixedStepsPerFrame) {
      w.fixedAccumulator -= kFixedStep;
      ++steps;
      A::RunPhase(2, "FixedUpdate", [](Component* c) { c->FixedUpdate(); });
    }
    // At the cap, at most one step of backlog survives. A backlog of 0.5 runs 17 steps (0.34), and
    // the remaining 0.16 is cut to 0.02.
    if (steps == kMostFixedStepsPerFrame) w.fixedAccumulator = std::min(w.fixedAccumulator, kFixedStep);

    A::RunStarts();
    A::RunPhase(0, "Update", [](Component* c) { c->Update(); });
    A::StepRoutines(false);
    A::RunPhase(1, "LateUpdate", [](Component* c) { c->LateUpdate(); });
    A::RunPhase(3, "OnGUI", [](Component* c) { c->OnGUI(); });
    for (std::size_t i = 0; i < w.frameHooks.size(); ++i) {
      // Called through a copy, since a hook may add or remove hooks and so move or destroy the
      // stored one while it runs.
      Action hook = w.frameHooks[i];
      Guard("frame hook", [&] { hook(); });
    }
    A::StepRoutines(true);
    A::RunFrameEnd();
    w.inTick = false;
  }
  // Must stay outside the scope above: objects released during the frame may still be in use by
  // the walks until it closes.
  if (w.freeRequested) A::FreeReleased();
  AppLog::Instance().Flush();
}

void SceneWorld::SetFocus(bool focused) {
  auto& w = *impl_;
  BusyScope busy(w);
  // A snapshot, because a handler may add components. Pending ones are included so that those
  // created since the last merge also hear of the change.
  std::vector<Component*> all = w.live;
  all.insert(all.end(), w.pending.begin(), w.pending.end());
  for (Component* c : all)
    if (c->isActiveAndEnabled())
      Guard("OnApplicationFocus of " + SceneWorldAccess::TypeName(*c), [&] { c->OnApplicationFocus(focused); });
}

void SceneWorld::AddFrameHook(const Action& hook) {
  for (auto& h : impl_->frameHooks)
    if (h == hook) return;
  impl_->frameHooks.push_back(hook);
}

void SceneWorld::RemoveFrameHook(const Action& hook) {
  auto& hooks = impl_->frameHooks;
  for (auto it = hooks.begin(); it != hooks.end(); ++it)
    if (*it == hook) {
      hooks.erase(it);
      return;
    }
}

void SceneWorld::AddSceneUnloadedHook(const SceneHook& hook) { impl_->unloadHooks.push_back(hook); }

void SceneWorld::SetExecutionOrder(std::type_index type, int order) {
  impl_->executionOrder[type] = order;
  impl_->resort = true;  // applied at the next frame's start, never under a running walk
}

void SceneWorld::ReleaseAtFrameEnd(std::shared_ptr<void> keep) { impl_->frameEndKeep.push_back(std::move(keep)); }

// A count, not a flag, because scopes nest, as when ResetActiveScene is called during Tick.
bool SceneWorld::IsBusy() const { return impl_->busy > 0; }

Scene& SceneWorld::ResetActiveScene(std::string name) {
  auto& w = *impl_;
  {
    BusyScope busy(w);
    // Copied because destroying a root may change the scene's own list. Roots in the persistent
    // scene are not visited and so survive.
    auto roots = w.active->roots_;
    for (SceneObject* root : roots) SceneWorldAccess::DestroyNow(root);
    for (std::size_t i = 0; i < w.unloadHooks.size(); ++i) {
      SceneHook hook = w.unloadHooks[i];
      Guard("scene unload hook", [&] { hook(*w.active); });
    }
    // The old scene is parked, not deleted, so code further up the call stack can still refer to
    // it. The hooks above have already seen it as the active one.
    w.unloadedScenes.push_back(std::move(w.active));
    w.active = std::make_unique<Scene>(std::move(name));
    Clock::Instance().MarkLevelLoaded();
  }
  w.freeRequested = true;
  // Inside a Tick the count is still above zero here, so the request stays set and Tick frees at
  // its end.
  if (w.busy == 0) SceneWorldAccess::FreeReleased();
  return *w.active;
}

// ---- layers ----

namespace {
struct LayerNames {
  std::array<std::string, 32> names{"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
};
}  // namespace

namespace Layers {
int NameToLayer(std::string_view name) {
  // Unnamed layers hold an empty string, so without this check an empty name would match the first
  // of them. When two layers share a name, the lowest number wins.
  if (name.empty()) return -1;
  const auto& names = Lazy<LayerNames>().names;
  for (int i = 0; i < 32; ++i)
    if (names[static_cast<std::size_t>(i)] == name) return i;
  return -1;
}

std::string LayerToName(int layer) {
  if (layer < 0 || layer > 31) return "";
  return Lazy<LayerNames>().names[static_cast<std::size_t>(layer)];
}

void SetName(int layer, std::string name) {
  if (layer < 0 || layer > 31) throw Error("layer " + std::to_string(layer) + " is outside 0 to 31");
  Lazy<LayerNames>().names[static_cast<std::size_t>(layer)] = std::move(name);
}

// Names that match no layer are skipped without an error. With the default names, "Water" (4) and
// "UI" (5) give 16 + 32 = 48.
std::uint32_t GetMask(std::initializer_list<std::string_view> names) {
  std::uint32_t mask = 0;
  for (auto name : names)
    if (int layer = NameToLayer(name); layer >= 0) mask |= 1u << layer;
  return mask;
}
}  // namespace Layers

}  // namespace wf
