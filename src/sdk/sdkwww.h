// The SDK layer's one-shot web request: a GET, or a form POST when a form is given. It runs as a routine of the
// global routine host, so it outlives scene loads and its caller's object, and ends with a logout's stop of all
// routines. The callback runs once, later, on the main thread: (true, response text) when the request finished
// without an error, else (false, error text).
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/http/http_request.h"

namespace game {

using SdkwwwCallBack = std::function<void(bool success, const std::string& arg)>;

class Sdkwww {
 public:
  using SdkwwwCallBack = game::SdkwwwCallBack;
  // Throws wf::Error without a callback.
  static void Request(const std::string& url, std::optional<wf::HttpFields> wwwForm, SdkwwwCallBack callBack);
  // The same with a limit in seconds: a request that takes longer ends as a failure.
  static void Request(const std::string& url, std::optional<wf::HttpFields> wwwForm, SdkwwwCallBack callBack,
                      float timeoutSeconds);
};

}  // namespace game
