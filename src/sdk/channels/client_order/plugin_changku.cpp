#include "platform/base/application.h"
#include "platform/base/type_info.h"
#include "sdk/channels/client_order/direct_pay_wrappers.h"

namespace game {
namespace {

struct Description {
  const wf::TypeInfo* info = &wf::TypeBuilder<PluginChangku>("PluginChangku")
                                  .Base(ChannelWrapper::Type())
                                  .Method<&PluginChangku::OnLogout>("OnLogout")
                                  .info();
};

}  // namespace

const wf::TypeInfo& PluginChangku::Type() { return *wf::Lazy<Description>().info; }

void PluginChangku::Init() {
  Listen<&PluginChangku::UserPay>("USERPAY", this);
  Listen<&PluginChangku::UserInfo>("ROLEENTERGAME", this);
  Listen<&PluginChangku::UserInfo>("ROLEUPGRADE", this);
}

SdkForm PluginChangku::ReqSDKHttpLogin() {
  return LoginForm({{"token", token}, {"checkID", CheckID()}, {"userType", UserTypeText()}});
}

void PluginChangku::OpenUserLogin() { OpenAfterLogout("LoginChangKu", 0.3f); }

void PluginChangku::OnLoginSuccess(const std::string& message) {
  token = message;
  SendLogin();
}

void PluginChangku::Pay(const PayInfo& p) {
  std::string extra = Extra("{0}:{1}:{2}", {p.serverId, p.roleId, p.productType});
  CallJavaTexts("PayChangKu", {p.amount, p.productName, p.serverId, p.roleId, p.orderId, extra});
}

void PluginChangku::UserInfo(ZEvent& ev) {
  if (auto r = RoleOf(ev))
    CallJavaTexts("UserInfoChangKu", {r->serverId, r->serverName, r->roleId, r->roleName, r->roleLv, r->CreatRoleTime});
}

void PluginChangku::OnLogoutSuccess(const std::string& message) {
  CallJava("LogoutChangKu");
  OnLogout(message);
}

void PluginChangku::OnLogout(const std::string&) { FullLogout({&token}); }

}  // namespace game
