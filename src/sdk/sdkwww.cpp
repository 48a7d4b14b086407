#include "sdk/sdkwww.h"

#include <atomic>

#include "platform/base/settings.h"
#include "platform/java/java_bridge.h"

namespace game {

void Sdkwww::Request(const std::string& url, std::optional<wf::HttpFields> form, SdkwwwCallBack callBack) {
  static std::atomic<std::uintptr_t> serial{0};
  auto done = wf::HttpRequest::Callback::FromCallable({0x5d6b, ++serial}, [callBack](wf::HttpRequest& request) {
    if (!callBack) return;
    if (request.error().empty())
      callBack(true, request.body());
    else
      callBack(false, request.error());
  });
  if (form)
    wf::HttpRequest::PostForm(url, std::move(*form), done);
  else
    wf::HttpRequest::Get(url, done);
}

std::string PluginReYun::GetDeviceId() {
  std::string javaClass = wf::Settings::Instance().TextOr("sdk.reyun.javaClass", "com.reyun.tracking.sdk.Tracking");
  return wf::Java().CallStaticText(javaClass, "getDeviceId");
}

}  // namespace game
