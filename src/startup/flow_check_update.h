// The update-check step of the start-up flow: starts the check and mirrors its phase on the loading board.
#pragma once

#include <memory>

#include "core/event_bus.h"
#include "startup/flow_base.h"

namespace game {

class FlowCheckUpdate : public FlowBase {
 public:
  void Activate() override;
  void FlowUpdate(float duringTime) override;
  void CheckUpdateedHandler(ZEvent& e);

 private:
  EventFunc<ZEvent> Handler();
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace game
