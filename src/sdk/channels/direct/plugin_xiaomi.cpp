#include "sdk/channels/direct/plugin_xiaomi.h"

#include "core/edebug.h"
#include "core/krn.h"
#include "platform/base/application.h"
#include "platform/base/type_info.h"
#include "sdk/plugins_sdk_mgr.h"

namespace game {
namespace {

struct Description {
  const wf::TypeInfo* info = &wf::TypeBuilder<PluginXiaomi>("PluginXiaomi")
                                  .Base(ChannelWrapper::Type())
                                  .Field("uid", &PluginXiaomi::uid)
                                  .Field("session", &PluginXiaomi::session)
                                  .Method<&PluginXiaomi::OnPayCancel>("OnPayCancel")
                                  .info();
};

}  // namespace

const wf::TypeInfo& PluginXiaomi::Type() { return *wf::Lazy<Description>().info; }

void PluginXiaomi::Init() { Listen<&PluginXiaomi::UserPay>(PluginsSdkMgr::USERPAY, this); }

SdkForm PluginXiaomi::ReqSDKHttpLogin() {
  SdkForm form = CommonLoginForm(session);
  if (!form.empty()) form.emplace_back("userid", uid);
  return form;
}

void PluginXiaomi::OpenUserLogin() { CallJava("LoginXiaomiMgr"); }

void PluginXiaomi::UserPay(ZEvent& ev) {
  auto s = Slots(ev, 13);
  if (!s) return;
  const auto& v = *s;
  LoggedCall("PayXiaomiMgr", {{"orderId", v[1]},
                              {"extra", PayExtra(v[7], v[4], v[3])},
                              {"amount", v[0]},
                              {"curGlod", v[12]},
                              {"vipLv", v[11]},
                              {"roleLv", v[6]},
                              {"unionName", v[10]},
                              {"roleName", v[5]},
                              {"roleId", v[4]},
                              {"serverName", v[8]}});
}

void PluginXiaomi::OnLoginSuccess(const std::string& message) {
  auto parts = Parts(message, "*");
  if (parts.size() < 2) {
    EDebug::LogError("Xiaomi login message has too few parts, ignored");
    return;
  }
  uid = parts[0];
  session = parts[1];
  PluginsSdkMgr::Instance().ReqSDKHttpLogin();
}

void PluginXiaomi::OnLoginFail(const std::string&) {
  uid.clear();
  session.clear();
  EDebug::Log("Xiaomi login failed");
}

void PluginXiaomi::OnPaySuccess(const std::string&) { PaidWithText(); }
void PluginXiaomi::OnPayFail(const std::string&) { FailedWithText("支付失败"); }
void PluginXiaomi::OnPayCancel(const std::string&) { FailedWithText("支付取消"); }

void PluginXiaomi::OnLogoutSuccess(const std::string&) {
  uid.clear();
  session.clear();
  KRN::Logout([this] { OpenUserLogin(); });
}

}  // namespace game
