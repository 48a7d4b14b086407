/*
 * Takes scene objects and components out of the world in stages. Destroy only queues its target
 * and RunFrameEnd drains the queues through DestroyNow, while DestroyImmediate goes there
 * directly. DestroyNow runs the callbacks, marks the target dead and moves its owning pointer into
 * the world's graveyard, so raw pointers held further up the stack stay readable. Compact then
 * drops dead entries from the frame loop's lists, and FreeReleased empties the graveyard when no
 * callback is counted as busy.
 */
#include <algorithm>

#include "platform/base/clock.h"
#include "platform/base/log.h"
#include "platform/scene/scene_internal.h"

namespace wf {

namespace {

void CollectTree(SceneObject& root, std::vector<SceneObject*>& out) {
  out.push_back(&root);
  for (int i = 0; i < root.transform().childCount(); ++i) CollectTree(root.transform().GetChild(i)->gameObject(), out);
}

// Returns a copy because the callbacks run over it may add or remove components, which could
// invalidate an iterator into object.components().
std::vector<Component*> TickedComponents(const SceneObject& object) {
  std::vector<Component*> out;
  for (auto& c : object.components())
    if (c->IsAlive() && !dynamic_cast<Transform*>(c.get())) out.push_back(c.get());
  return out;
}

bool IsTransform(const Component* c) { return dynamic_cast<const Transform*>(c) != nullptr; }

}  // namespace

void SceneWorldAccess::MarkDead(Object& object) {
  if (auto* o = dynamic_cast<SceneObject*>(&object))
    o->MarkDead();
  else if (auto* c = dynamic_cast<Component*>(&object))
    c->MarkDead();
}

void SceneWorldAccess::DestroyNow(Component* c) {
  if (!c || !c->IsAlive()) return;
  if (IsTransform(c)) {
    AppLog::Instance().Error("a transform cannot be destroyed alone; destroy its object " + c->name());
    return;
  }
  auto& w = World();
  BusyScope busy(w);
  StopRoutinesOf(c);
  if (c->awoken_) {
    if (c->enabled_ && c->owner_->activeInHierarchy_) Guard("OnDisable of " + TypeName(*c), [&] { c->OnDisable(); });
    Guard("OnDestroy of " + TypeName(*c), [&] { c->OnDestroy(); });
  }
  // A callback may have destroyed c itself through DestroyImmediate; that inner call has already
  // moved it to the graveyard.
  if (!c->IsAlive()) return;
  // Stops again, as OnDisable or OnDestroy may have started new routines on this host.
  StopRoutinesOf(c);
  c->MarkDead();
  w.compact = true;
  auto& list = c->owner_->components_;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
  if (it != list.end()) {
    // The pointer is moved out before the erase, which would otherwise delete a component whose
    // callback may still be on the stack.
    w.graveyard.push_back(std::move(*it));
    list.erase(it);
  }
}

void SceneWorldAccess::DestroyNow(SceneObject* object) {
  if (!object || !object->IsAlive()) return;
  auto& w = World();
  BusyScope busy(w);
  std::vector<SceneObject*> tree;
  CollectTree(*object, tree);
  for (SceneObject* o : tree) {
    for (Component* c : TickedComponents(*o)) {
      if (!c->IsAlive()) continue;
      StopRoutinesOf(c);
      // A component that never had Awake gets neither OnDisable nor OnDestroy.
      if (!c->awoken_) continue;
      if (c->enabled_ && o->activeInHierarchy_) Guard("OnDisable of " + TypeName(*c), [&] { c->OnDisable(); });
      Guard("OnDestroy of " + TypeName(*c), [&] { c->OnDestroy(); });
    }
  }
  if (!object->IsAlive()) return;  // a callback destroyed it first

  // Detach, then take the tree as it is now: callbacks may have moved children in or out.
  Transform& t = object->transform();
  if (t.parent_) {
    auto& siblings = t.parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), &t));
    t.parent_ = nullptr;
  } else {
    auto& roots = object->scene_->roots_;
    roots.erase(std::find(roots.begin(), roots.end(), object));
  }
  tree.clear();
  CollectTree(*object, tree);
  for (SceneObject* o : tree) {
    for (auto& c : o->components_) {
      StopRoutinesOf(c.get());
      c->MarkDead();
    }
    o->MarkDead();
    std::size_t slot = o->slot_;
    w.graveyard.push_back(std::move(w.objects[slot]));
    // Fills the gap with the last object, so removal needs no shifting: with 5 objects and slot 1,
    // objects[4] moves to 1, its slot_ becomes 1 and the list shrinks to 4. For the last slot this
    // is skipped, since that entry is already null.
    if (slot + 1 != w.objects.size()) {
      w.objects[slot] = std::move(w.objects.back());
      w.objects[slot]->slot_ = slot;
    }
    w.objects.pop_back();
  }
  w.compact = true;
}

void SceneWorldAccess::RunFrameEnd() {
  auto& w = World();
  float now = Clock::Instance().time();
  for (std::size_t i = 0; i < w.timedDestroy.size();) {
    if (w.timedDestroy[i].due <= now) {
      if (auto* o = w.timedDestroy[i].object.Alive()) w.destroyQueue.emplace_back(o);
      w.timedDestroy.erase(w.timedDestroy.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  // OnDestroy may destroy more: run until both queues stay empty.
  while (!w.componentDestroyQueue.empty() || !w.destroyQueue.empty()) {
    // Goes by index because DestroyNow may append to this queue and reallocate it; entries added
    // meanwhile are reached in the same pass.
    for (std::size_t i = 0; i < w.componentDestroyQueue.size(); ++i)
      if (auto* c = w.componentDestroyQueue[i].Alive()) DestroyNow(c);
    w.componentDestroyQueue.clear();
    for (std::size_t i = 0; i < w.destroyQueue.size(); ++i)
      if (auto* o = w.destroyQueue[i].Alive()) DestroyNow(o);
    w.destroyQueue.clear();
  }
  if (w.compact) Compact();
  w.frameEndKeep.clear();
}

void SceneWorldAccess::Compact() {
  auto& w = World();
  auto dead = [](Component* c) { return !c->IsAlive(); };
  std::erase_if(w.live, dead);
  for (auto& phase : w.phases) std::erase_if(phase, dead);
  std::erase_if(w.pending, dead);
  std::erase_if(w.startQueue, dead);
  std::erase_if(w.routines, [](auto& s) { return !s->running && s->stepping == 0; });
  w.compact = false;
}

void SceneWorldAccess::FreeReleased() {
  auto& w = World();
  // A callback may still be using an object in the graveyard, so the release is only noted in
  // freeRequested.
  if (w.busy > 0) {
    w.freeRequested = true;
    return;
  }
  // The frame lists hold raw pointers, so dead entries must leave them before the graveyard is
  // freed.
  Compact();
  w.freeRequested = false;
  // Moved out first: a destructor may destroy or release more, which then waits for the next unload.
  auto graveyard = std::move(w.graveyard);
  auto scenes = std::move(w.unloadedScenes);
  w.graveyard.clear();
  w.unloadedScenes.clear();
  ++w.busy;
  graveyard.clear();
  scenes.clear();
  --w.busy;
}

void Destroy(SceneObject* object, float delaySeconds) {
  if (!object || !object->IsAlive()) return;
  auto& w = SceneWorldAccess::World();
  // A zero or negative delay goes to the plain queue. With a delay of 2 at time 10, due is 12 and
  // the first frame end at or after 12 queues the object.
  if (delaySeconds > 0) {
    w.timedDestroy.push_back({Clock::Instance().time() + delaySeconds, Ref<SceneObject>(object)});
    return;
  }
  w.destroyQueue.emplace_back(object);
}

void Destroy(Component* component) {
  if (!component || !component->IsAlive()) return;
  if (IsTransform(component)) {
    AppLog::Instance().Error("a transform cannot be destroyed alone; destroy its object " + component->name());
    return;
  }
  SceneWorldAccess::World().componentDestroyQueue.emplace_back(component);
}

void DestroyImmediate(SceneObject* object) { SceneWorldAccess::DestroyNow(object); }
void DestroyImmediate(Component* component) { SceneWorldAccess::DestroyNow(component); }

void DontDestroyOnLoad(SceneObject* object) {
  if (!object || !object->IsAlive()) return;
  SceneObject& root = object->transform().root()->gameObject();
  auto& w = SceneWorldAccess::World();
  if (root.scene() == w.persistent.get()) return;
  // The old list is fetched before SetSceneOfTree, and SiblingsOf is asked again after it, so that
  // the root lands in the persistent scene's list.
  auto& from = SceneWorldAccess::SiblingsOf(root);
  from.erase(std::find(from.begin(), from.end(), &root));
  SceneWorldAccess::SetSceneOfTree(root, w.persistent.get());
  SceneWorldAccess::SiblingsOf(root).push_back(&root);
}

}  // namespace wf
