// The frame pump: one component on the persistent "_GlobalObject". Each frame it runs the callbacks subscribed to
// `update` (the every-frame list's tick, then the half-second list's), and it turns focus changes into bus events.
#pragma once

#include <memory>
#include <vector>

#include "platform/base/delegate.h"
#include "platform/scene/scene_object.h"

namespace game {

class ZAllUpdate : public wf::Component {
 public:
  static constexpr const char* ON_ENTER_APP = "ON_ENTER_Application";
  static constexpr const char* ON_QUIT_APP = "ON_QUIT_Application";

  // The pump, made on first read; null (with an error logged) when it cannot be made.
  static ZAllUpdate* allUpdate();

  // The `update` event. It always holds one empty callback first; subscribers run after it in order.
  static void SubscribeUpdate(const wf::Action& callback);
  static void UnsubscribeUpdate(const wf::Action& callback);
  static std::shared_ptr<const std::vector<wf::Action>> update();

  void Update() override;
  void OnApplicationFocus(bool focused) override;
};

}  // namespace game
