// The every-frame list holds its items by shared handle, while the long-lived services are owned by the application.
// A service lists this small forwarder instead of itself and cuts it loose when it goes, so a list that outlives
// the service never calls into freed state.
#pragma once

#include <memory>

#include "core/update_list.h"

namespace game {

template <class T>
class UpdateTick : public IZUpdate {
 public:
  explicit UpdateTick(T* target) : owner(target) {}
  void ZUpdate() override {
    if (owner) owner->ZUpdate();
  }
  T* owner;
};

}  // namespace game
