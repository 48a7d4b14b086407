// What the direct-pay wrappers share beyond the frame: the pay event's slots turn into one Java pay call at once,
// with no order server between, and the channel's pay answer shows a floating message before its event.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sdk/channels/common/channel_wrapper.h"

namespace game {

class DirectPayWrapper : public ChannelWrapper {
 protected:
  using Labelled = std::vector<std::pair<const char*, std::string>>;

  // Logs the arguments with their labels, then calls the Java method with the texts in that order.
  static void LoggedCall(std::string_view method, const Labelled& args);
  static void PlainCall(std::string_view method, const Labelled& args);

  // The floating message of a pay answer, shown before the pay event is raised.
  static void ShowText(const std::string& text);
  static void PaidWithText();
  static void FailedWithText(const std::string& text);

  // serverId, roleId and productType joined by ":", the text the channel hands back to the pay notification.
  static std::string PayExtra(const std::string& serverId, const std::string& roleId, const std::string& productType);
  // The edition's pay notification endpoint.
  static std::string PayNotifyUrl();
  // A decimal text of amount x factor; none (logged) for an amount that is not whole or a product that overflows.
  static std::optional<std::string> Scaled(const std::string& amount, std::int32_t factor);
};

// A channel's value from the settings file, "channels.<channel>.<name>"; empty when unset.
std::string ChannelSetting(std::string_view channel, std::string_view name);

}  // namespace game
