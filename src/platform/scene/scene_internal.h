// The world's own state, shared by the scene sources. Not for use outside platform/scene.
#pragma once

#include <coroutine>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/base/error.h"
#include "platform/scene/routine.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"

namespace wf {

class RoutineState {
 public:
  std::coroutine_handle<Routine::promise_type> handle;
  Component* host = nullptr;  // routines stop before their host is destroyed
  bool running = true;
  int stepping = 0;  // nested resumes in progress; the frame is destroyed only once this is 0
  std::int64_t resumedFrame = -1;
  std::int64_t endResumedFrame = -1;
};

struct SceneWorld::Impl {
  std::unique_ptr<Scene> active;
  std::unique_ptr<Scene> persistent;
  std::vector<std::unique_ptr<SceneObject>> objects;  // every live object, in no order that shows
  std::vector<Component*> live;                       // by execution order, then creation order
  std::vector<Component*> phases[4];                  // of `live`, those with Update, LateUpdate, FixedUpdate, OnGUI
  std::vector<Component*> pending;                    // added since the last frame's merge
  std::vector<Component*> startQueue;                 // waiting for their Start
  std::vector<std::shared_ptr<RoutineState>> routines;
  std::vector<Action> frameHooks;
  std::vector<SceneHook> unloadHooks;
  std::unordered_map<std::type_index, int> executionOrder;
  std::vector<Ref<SceneObject>> destroyQueue;
  std::vector<Ref<Component>> componentDestroyQueue;
  std::vector<std::unique_ptr<Scene>> unloadedScenes;  // destroyed objects still name them
  struct Timed {
    float due;
    Ref<SceneObject> object;
  };
  std::vector<Timed> timedDestroy;
  std::vector<std::unique_ptr<Object>> graveyard;  // destroyed; memory kept until the next unload
  std::vector<std::shared_ptr<void>> frameEndKeep;
  std::uint64_t nextSeq = 1;
  float fixedAccumulator = 0;
  int busy = 0;
  bool inTick = false;
  bool freeRequested = false;
  bool resort = false;
  bool compact = false;
};

// Operations on the scene classes' private state, for the scene sources.
struct SceneWorldAccess {
  static SceneWorld::Impl& World() { return SceneWorld::Instance().impl(); }
  static void Adopt(SceneObject* object);
  static void Register(Component* component);
  // Awake (once) and OnEnable, or OnDisable, as an object's hierarchy activity changes.
  static void RefreshActive(SceneObject& root);
  static void DestroyNow(SceneObject* object);
  static void DestroyNow(Component* component);
  static void StopRoutinesOf(Component* host);
  static void Resume(const std::shared_ptr<RoutineState>& state);
  static void StopState(RoutineState& state);
  static void StepRoutines(bool frameEnd);
  static void RunFrameEnd();
  static void FreeReleased();
  static void SetSceneOfTree(SceneObject& root, Scene* scene);
  static std::vector<SceneObject*>& SiblingsOf(SceneObject& object);
  static std::string TypeName(const Object& object);
  static void MergePending();
  static bool RunsBefore(const Component* a, const Component* b);
  static void RunStarts();
  static void Compact();
  static void MarkDead(Object& object);

  // How many places ahead the frame loop asks for components, and for their transforms.
  static constexpr std::size_t kAheadComponents = 16, kAheadTransforms = 8;
  // One callback over the frame loop's components, guarded as one loop: an exception ends that component's
  // callback and the walk goes on with the next.
  template <class Call>
  static void RunPhase(int phase, const char* where, Call&& call) {
    auto& list = World().phases[phase];
    const std::size_t n = list.size();
    std::size_t i = 0;
    while (i < n) {
      try {
        for (; i < n; ++i) {
          // Components live apart in memory: ask for the next ones, and the lines of their transforms that a
          // move writes, far enough ahead of the calls for the memory to answer. Either may straddle two lines.
          if (i + kAheadComponents < n) {
            const Component* ahead = list[i + kAheadComponents];
            __builtin_prefetch(ahead);
            __builtin_prefetch(&ahead->ownerActive_);
          }
          if (i + kAheadTransforms < n) {
            const Transform* ahead = list[i + kAheadTransforms]->transform_;
            __builtin_prefetch(&ahead->localPosition_, 1);
            __builtin_prefetch(&ahead->dirty_, 1);
          }
          Component* c = list[i];
          if (c->ticked_ && c->enabled_ && c->started_ && c->ownerActive_) call(c);
        }
      } catch (...) {
        LogCurrentException(std::string(where) + " of " + TypeName(*list[i]));
        ++i;
      }
    }
  }
};

// Counts a callback outside a frame, so that an unload inside it waits before releasing memory.
struct BusyScope {
  SceneWorld::Impl& world;
  explicit BusyScope(SceneWorld::Impl& w) : world(w) { ++world.busy; }
  ~BusyScope() { --world.busy; }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;
};

}  // namespace wf
