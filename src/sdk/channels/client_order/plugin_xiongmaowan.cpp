/*
 * Handles login, logout, role reports and purchases for a channel that identifies a login by
 * session id and user name. Init reads configId for the login form and the purchase's extra text,
 * so it has to run before both. After a logout the login is forgotten and the channel's login
 * opens again by itself.
 */
#include "platform/base/application.h"
#include "platform/base/type_info.h"
#include "sdk/channels/client_order/full_callback_wrappers.h"

namespace game {
namespace {

struct Description {
  const wf::TypeInfo* info = &wf::TypeBuilder<PluginXiongmaowan>("PluginXiongmaowan")
                                  .Base(ChannelWrapper::Type())
                                  .Method<&PluginXiongmaowan::LogoutSuccess>("LogoutSuccess")
                                  .info();
};

}  // namespace

const wf::TypeInfo& PluginXiongmaowan::Type() { return *wf::Lazy<Description>().info; }

void PluginXiongmaowan::Init() {
  configId = FirstSdkInfoField();
  Listen<&PluginXiongmaowan::UserPay>("USERPAY", this);
  // CREATEROLE is not subscribed, so a new role is first reported when it enters the game.
  Listen<&PluginXiongmaowan::RolelvUpinfo>("ROLEENTERGAME", this);
  Listen<&PluginXiongmaowan::RolelvUpinfo>("ROLEUPGRADE", this);
}

SdkForm PluginXiongmaowan::ReqSDKHttpLogin() {
  SdkForm form = LoginForm(
      {{"sessionId", sessionId}, {"checkID", CheckID()}, {"userType", UserTypeText()}, {"userName", userName}});
  AddConfigId(form, configId);
  return form;
}

void PluginXiongmaowan::OnLogoutSuccess(const std::string&) {
  // The state is reset before the delayed return, so the login that opens afterwards finds the
  // player logged out. The channel is not called until OpenUserLogin runs.
  isOut = true;
  ForgetLogin();
  BackToLoginAfter(LogoutDelay(), [this] { OpenUserLogin(); });
}

void PluginXiongmaowan::RolelvUpinfo(ZEvent& ev) {
  auto s = RoleArgs(ev, {kVipLevel, kRoleLv, kRoleName, kRoleId, kServerId, kServerName, kUnionName});
  if (!s) return;
  const auto& r = *s;
  CallJavaTexts("collectDataXiongmaowan",
                {r[kVipLevel], r[kRoleLv], r[kRoleName], r[kRoleId], r[kServerId], r[kServerName], r[kUnionName]});
}

void PluginXiongmaowan::Pay(const PayInfo& p) {
  // The notify value comes before configId here, and a reader that splits the text has to expect
  // that order.
  std::string extra = Extra("{0}:{1}:{2}:{3}:{4}", {p.serverId, p.roleId, p.productType, NotifyValue(), configId});
  CallJavaTexts("PayXiongmaowan", {p.amount, p.serverId, p.serverName, p.roleName, p.roleId, p.roleLv, p.productName,
                                   p.tempId, p.orderId, extra});
}

}  // namespace game
