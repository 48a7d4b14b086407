// The SDK layer's one-shot web request: a GET, or a form POST when a form is given; the callback gets (true,
// response text) on success, else (false, error text). It runs from the frame loop, never inside Request.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/http/http_request.h"

namespace game {

class Sdkwww {
 public:
  using SdkwwwCallBack = std::function<void(bool ok, const std::string& text)>;
  static void Request(const std::string& url, std::optional<wf::HttpFields> form, SdkwwwCallBack callBack);
};

// The analytics SDK's device id, from its Java class (a setting, "sdk.reyun.javaClass").
class PluginReYun {
 public:
  static std::string GetDeviceId();
};

}  // namespace game
