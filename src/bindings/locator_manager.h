// The locator's managers that are not script objects, as scripts hold them. Each is handed out through a stand-in
// described under the manager's own class name, so that `KRN.SceneMgr` reads as a SceneMgr while the manager's
// code stays as it is. The static members scripts call (`SceneMgr.LoadScene(...)`) sit on the same class.
#pragma once

#include "platform/base/application.h"
#include "platform/base/object.h"

namespace game::bindings {

// Keeps no state: its members reach the manager through the locator, so a stand-in never outlives its manager's
// game. Scripts cannot make one of their own (no default constructor, hence no script constructor).
template <class Manager>
class LocatorManager final : public wf::Object {
 public:
  struct Made {};
  explicit LocatorManager(Made) {}
};

// This game's one stand-in for Manager, so that every read hands scripts the same object.
template <class Manager>
wf::Ref<LocatorManager<Manager>> LocatorManagerOf() {
  struct Slot {
    LocatorManager<Manager> view{typename LocatorManager<Manager>::Made{}};
  };
  return wf::Ref<LocatorManager<Manager>>(&wf::Lazy<Slot>().view);
}

}  // namespace game::bindings
