#include "platform/base/application.h"
#include "platform/base/type_info.h"
#include "sdk/channels/client_order/direct_pay_wrappers.h"

namespace game {
namespace {

struct Description {
  const wf::TypeInfo* info = &wf::TypeBuilder<PluginGamecat>("PluginGamecat").Base(ChannelWrapper::Type()).info();
};

}  // namespace

const wf::TypeInfo& PluginGamecat::Type() { return *wf::Lazy<Description>().info; }

void PluginGamecat::Init() {
  Listen<&PluginGamecat::UserPay>("USERPAY", this);
  Listen<&PluginGamecat::UserInfo>("ROLEENTERGAME", this);
  Listen<&PluginGamecat::UserInfo>("CREATEROLE", this);
  Listen<&PluginGamecat::UserInfo>("ROLEUPGRADE", this);
}

// The login server checks the player by "openid" alone; "token" stays empty on the wire.
SdkForm PluginGamecat::ReqSDKHttpLogin() {
  return LoginForm({{"token", ""}, {"checkID", CheckID()}, {"userType", UserTypeText()}, {"openid", openid}});
}

void PluginGamecat::OpenUserLogin() { OpenAfterLogout("LoginGamecat", 0.8f); }

void PluginGamecat::OnLoginSuccess(const std::string& message) {
  openid = message;
  SendLogin();
}

void PluginGamecat::OnLoginFail(const std::string&) { openid.clear(); }

void PluginGamecat::OnUserSwitchSuccess(const std::string&) { BackToLogin(SendLogin); }

void PluginGamecat::OnLogoutSuccess(const std::string&) { FullLogout({&openid}); }

void PluginGamecat::OnPaySuccess(const std::string&) { RaisePaySuccess(); }
void PluginGamecat::OnPayFail(const std::string&) { RaisePayFail(); }

void PluginGamecat::Pay(const PayInfo& p) {
  std::string extra = Extra("{0}:{1}:{2}", {p.serverId, p.roleId, p.productType});
  CallJavaTexts("PayGamecat",
                {p.amount, p.productName, p.orderId, PayCallbackUrl(), extra, p.roleId, p.roleName, p.serverName});
}

void PluginGamecat::UserInfo(ZEvent& ev) {
  if (auto r = RoleOf(ev))
    CallJavaTexts("UserInfoGamecat", {r->roleName, r->serverName, r->unionName, r->roleLv, r->roleId});
}

}  // namespace game
