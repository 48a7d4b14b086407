#include "core/edebug.h"
#include "core/krn.h"
#include "sdk/channels/direct/minimal_wrappers.h"
#include "sdk/plugins_sdk_mgr.h"

namespace game {

SdkForm SessionLoginWrapper::ReqSDKHttpLogin() {
  SdkForm form = CommonLoginForm(sessiond);
  if (!form.empty()) form.emplace_back("userid", userId);
  return form;
}

// The channel opens its login by itself: asking to open one does nothing.
bool SessionLoginWrapper::IsLoginSuccess(bool) { return LoginTest(sessiond, false, nullptr); }

void SessionLoginWrapper::UserPay(ZEvent&) {}

void SessionLoginWrapper::OnLoginSuccess(const std::string& message) {
  auto fields = Parts(message, "*");
  if (fields.size() < 2) {
    EDebug::LogError("SDK login message with too few parts, ignored");
    return;
  }
  EDebug::Log("SDK 登录成功");
  userId = fields[0];
  sessiond = fields[1];
  PluginsSdkMgr::Instance().ReqSDKHttpLogin();
}

void SessionLoginWrapper::Clear() {
  userId.clear();
  sessiond.clear();
}

void SessionLoginWrapper::OnLoginFail(const std::string&) { Clear(); }
void SessionLoginWrapper::OnExitGameSuccess(const std::string&) { Clear(); }

void SessionLoginWrapper::OnLogoutSuccess(const std::string&) {
  Clear();
  KRN::Logout([] {});
}

}  // namespace game
