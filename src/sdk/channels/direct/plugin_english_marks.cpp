// The overseas wrapper's store poll and analytics marks.
#include <charconv>

#include "core/edebug.h"
#include "platform/base/clock.h"
#include "platform/scene/preferences.h"
#include "sdk/channels/direct/plugin_english.h"

namespace game {
namespace {

constexpr const char* kFlowLogin = "FLOW_LOGIN";
// The shortest text that reads back as the same float, with "." and no exponent.
std::string ShortFloat(float value) {
  char buffer[64];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  if (error != std::errc()) return "0";
  return std::string(buffer, end);
}

}  // namespace

bool PluginEnglish::CanRequest() const { return RealTime() - requestTime > static_cast<float>(requestCount * 15u); }

void PluginEnglish::OnRequest() {
  requestTime = RealTime();
  ++requestCount;
}

void PluginEnglish::Update() {
  if (!IsCheckPay || !CanRequest()) return;
  CallJava("PayCheckEnglish");
  OnRequest();
}

void PluginEnglish::OnPayQuery(const std::string& message) {
  if (message == "success") {
    IsCheckPay = false;
  } else if (message == "false" && !IsCheckPay) {
    IsCheckPay = true;
    OnRequest();
  }
}

void PluginEnglish::OnRequestInit() {
  requestTime = RealTime();
  requestCount = 1;
  IsCheckPay = true;
}

void PluginEnglish::EventPushCheck() {
  auto& prefs = wf::Preferences::Instance();
  for (const char* key :
       {"FLOW_HOTUPDATE_START", "FLOW_HOTUPDATE_END", "FLOW_FIRSTDOWNLOAD_START", "FLOW_FIRSTDOWNLOAD_END"}) {
    if (prefs.HasKey(key)) CallJava("GoogleAnalyticsPush", std::vector<std::string>{key, prefs.GetString(key)});
  }
}

// Once the login screen's time is pushed the mark is done: later "FLOW_LOGIN" events are no longer heard.
void PluginEnglish::LoginShowEvent(ZEvent&) {
  isLoginShow = 0;
  auto& prefs = wf::Preferences::Instance();
  if (!prefs.HasKey(kFlowLogin)) return;
  CallJava("GoogleAnalyticsPush", std::vector<std::string>{"LoginShow", ShortFloat(prefs.GetFloat(kFlowLogin))});
  ZEventCenter::RemoveEventListener(kFlowLogin, EventFunc<ZEvent>::Bind<&PluginEnglish::LoginShowEvent>(this));
}

}  // namespace game
