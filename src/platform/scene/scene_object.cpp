/*
 * Runs the component life cycle and the searches over the scene tree. Attach and RefreshActive
 * share the flags awoken_, enabled_ and activeInHierarchy_: a component attached to an inactive
 * object waits for its Awake until RefreshActive finds the object active. Callbacks run inside
 * Guard and under a BusyScope, so the memory of anything they destroy stays readable while they
 * run and IsAlive can still be asked of it. Find and FindGameObjectsWithTag look through the
 * active scene first, then the persistent one, and see active objects only.
 */
#include "platform/scene/scene_object.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>

#include "platform/base/error.h"
#include "platform/base/log.h"
#include "platform/base/type_info.h"
#include "platform/scene/scene_internal.h"

namespace wf {

// Prefers the registered name, then the demangled C++ name, then the raw typeid name if demangling
// fails. The demangler allocates its result with malloc, hence the free, which accepts null.
std::string SceneWorldAccess::TypeName(const Object& object) {
  if (const TypeInfo* t = object.GetTypeInfo()) return t->name();
  int status = 0;
  char* plain = abi::__cxa_demangle(typeid(object).name(), nullptr, nullptr, &status);
  std::string out = status == 0 && plain ? plain : typeid(object).name();
  std::free(plain);
  return out;
}

// ---- components ----

Component::~Component() = default;

const std::string& Component::name() const { return owner_->name(); }

bool Component::isActiveAndEnabled() const { return IsAlive() && enabled_ && owner_ && owner_->activeInHierarchy_; }

void Component::set_enabled(bool enabled) {
  if (enabled_ == enabled || !IsAlive()) return;
  enabled_ = enabled;
  // Before Awake or on an inactive object the flag alone changes; RefreshActive reads it later to
  // decide on OnEnable.
  if (!ticked_ || !awoken_ || !owner_->activeInHierarchy_) return;
  BusyScope busy(SceneWorldAccess::World());
  Guard(enabled ? "OnEnable" : "OnDisable", [&] { enabled ? OnEnable() : OnDisable(); });
}

// ---- scene objects ----

SceneObject::SceneObject(std::string name) : name_(std::move(name)) {
  SceneWorldAccess::Adopt(this);
  // The transform has to be the first component, since Attach copies transform_ into each later
  // one.
  transform_ = AddComponent<Transform>();
}

SceneObject::~SceneObject() = default;

void SceneObject::set_layer(int layer) {
  if (layer < 0 || layer > 31) throw Error("layer " + std::to_string(layer) + " is outside 0 to 31");
  layer_ = layer;
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active || !IsAlive()) return;
  activeSelf_ = active;
  SceneWorldAccess::RefreshActive(*this);
}

Component* SceneObject::Attach(std::unique_ptr<Component> component, std::uint8_t callbacks) {
  if (!IsAlive()) throw MissingReferenceError("cannot add a component to the destroyed object " + name_);
  Component* c = component.get();
  c->owner_ = this;
  c->ownerActive_ = activeInHierarchy_;
  // Owned and listed before any callback, so that Awake can already find the component through
  // GetComponent.
  components_.push_back(std::move(component));
  if (auto* t = dynamic_cast<Transform*>(c)) {  // the transform takes no callbacks
    c->transform_ = t;
    return c;
  }
  c->transform_ = transform_;
  c->ticked_ = true;
  c->callbacks_ = callbacks;
  SceneWorldAccess::Register(c);
  if (activeInHierarchy_) {
    BusyScope busy(SceneWorldAccess::World());
    c->awoken_ = true;
    Guard("Awake", [&] { c->Awake(); });
    // Awake may have destroyed or disabled the component or deactivated the object, so all three
    // are checked again.
    if (c->IsAlive() && c->enabled_ && activeInHierarchy_) Guard("OnEnable", [&] { c->OnEnable(); });
  }
  return c;
}

void SceneObject::ForEachInTree(const std::function<void(SceneObject&)>& visit, bool includeInactive) const {
  // Stopping at an inactive object loses nothing active, because its descendants are inactive in
  // the hierarchy too.
  if (!IsAlive() || (!includeInactive && !activeInHierarchy_)) return;
  visit(const_cast<SceneObject&>(*this));
  for (std::size_t i = 0; i < transform_->children_.size(); ++i)
    transform_->children_[i]->gameObject().ForEachInTree(visit, includeInactive);
}

void SceneObject::SendMessage(std::string_view method, const Value& argument, bool required) {
  bool received = false;
  if (IsAlive() && activeInHierarchy_) {
    // A receiver may add or remove components: walk a copy.
    std::vector<Component*> receivers;
    for (auto& c : components_)
      if (c->IsAlive()) receivers.push_back(c.get());
    for (Component* c : receivers) {
      const TypeInfo* type = c->IsAlive() ? c->GetTypeInfo() : nullptr;
      if (!type) continue;
      // An argument asks for a one-parameter method first; without one only a method with no
      // parameters matches.
      const MethodInfo* m = type->FindMethod(method, argument.IsNone() ? 0 : 1);
      if (!m && !argument.IsNone()) m = type->FindMethod(method, 0);  // a receiver may ignore the argument
      if (!m || m->isStatic) continue;
      received = true;
      std::span<const Value> args(&argument, m->arity() == 0 ? 0 : 1);
      BusyScope busy(SceneWorldAccess::World());
      Guard("message " + std::string(method), [&] { m->invoke(c, args); });
    }
  }
  if (required && !received)
    AppLog::Instance().Error("SendMessage " + std::string(method) + " has no receiver on " + name_);
}

namespace {

// For "a/b/c" the head is "a" and "b/c" goes to Transform::Find. A root that matches but lacks the
// rest does not end the search, so a second root of the same name gets its turn.
SceneObject* FindPathFrom(const std::vector<SceneObject*>& roots, std::string_view path) {
  auto slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (SceneObject* root : roots) {
    if (!root->IsAlive() || !root->activeInHierarchy() || root->name() != head) continue;
    if (slash == std::string_view::npos) return root;
    Transform* t = root->transform().Find(path.substr(slash + 1));
    if (t && t->gameObject().activeInHierarchy()) return &t->gameObject();
  }
  return nullptr;
}

template <class Visit>
void ForEachLoaded(Visit&& visit) {
  auto& w = SceneWorldAccess::World();
  for (Scene* scene : {w.active.get(), w.persistent.get()}) {
    auto roots = scene->GetRootGameObjects();
    for (SceneObject* root : roots)
      if (visit(*root)) return;
  }
}

}  // namespace

SceneObject* SceneObject::Find(std::string_view name) {
  SceneObject* found = nullptr;
  if (name.find('/') != std::string_view::npos) {
    // A leading slash is dropped but still limits the search to roots: "/a" finds a root named a,
    // while "a" finds an object at any depth.
    std::string_view path = name.front() == '/' ? name.substr(1) : name;
    auto& w = SceneWorldAccess::World();
    found = FindPathFrom(w.active->GetRootGameObjects(), path);
    if (!found) found = FindPathFrom(w.persistent->GetRootGameObjects(), path);
    return found;
  }
  ForEachLoaded([&](SceneObject& root) {
    root.ForEachInTree(
        [&](SceneObject& o) {
          // ForEachInTree cannot be stopped early, so found keeps the first match and later ones
          // are passed over.
          if (!found && o.name_ == name) found = &o;
        },
        false);
    return found != nullptr;
  });
  return found;
}

std::vector<SceneObject*> SceneObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<SceneObject*> out;
  ForEachLoaded([&](SceneObject& root) {
    root.ForEachInTree(
        [&](SceneObject& o) {
          if (o.tag_ == tag) out.push_back(&o);
        },
        false);
    return false;
  });
  return out;
}

// ---- activity ----

void SceneWorldAccess::RefreshActive(SceneObject& root) {
  Transform* parent = root.transform_->parent_;
  bool parentActive = parent ? parent->gameObject().activeInHierarchy_ : true;
  // Collect the changes first: callbacks may reparent or deactivate further objects.
  std::vector<SceneObject*> changed;
  std::function<void(SceneObject&, bool)> walk = [&](SceneObject& o, bool above) {
    // An object under an inactive parent stays inactive whatever its own flag says. Only those
    // whose result differs from before are collected, so unchanged objects get no callbacks.
    bool now = above && o.activeSelf_;
    if (now != o.activeInHierarchy_) {
      o.activeInHierarchy_ = now;
      changed.push_back(&o);
    }
    for (Transform* child : o.transform_->children_) walk(child->gameObject(), now);
  };
  walk(root, parentActive);
  // The mirrors are updated for all changed objects before the first callback runs, as the frame
  // loop reads ownerActive_ instead of asking the owner.
  for (SceneObject* o : changed)
    for (auto& c : o->components_) c->ownerActive_ = o->activeInHierarchy_;
  BusyScope busy(World());
  for (SceneObject* o : changed) {
    if (!o->IsAlive()) continue;
    std::vector<Component*> comps;
    for (auto& c : o->components_)
      if (c->ticked_ && c->IsAlive()) comps.push_back(c.get());
    for (Component* c : comps) {
      if (!c->IsAlive()) continue;
      if (o->activeInHierarchy_) {
        if (!c->awoken_) {
          c->awoken_ = true;
          Guard("Awake", [&] { c->Awake(); });
        }
        if (c->IsAlive() && c->enabled_ && o->activeInHierarchy_) Guard("OnEnable", [&] { c->OnEnable(); });
      } else {
        // Routines stop on deactivation even for a disabled component, while OnDisable goes only
        // to one that is enabled and awoken.
        StopRoutinesOf(c);
        if (c->awoken_ && c->enabled_) Guard("OnDisable", [&] { c->OnDisable(); });
      }
    }
  }
}

}  // namespace wf
