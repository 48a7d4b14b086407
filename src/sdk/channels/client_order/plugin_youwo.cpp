/*
 * Handles a channel whose login is a single token, with role reports and purchases sent to its
 * Java side. The token is stored from the login message, sent in the login form and cleared on
 * logout. Role creation and level-ups are reported, but entering the game is not subscribed.
 */
#include "platform/base/application.h"
#include "platform/base/type_info.h"
#include "sdk/channels/client_order/direct_pay_wrappers.h"

namespace game {
namespace {

struct Description {
  const wf::TypeInfo* info = &wf::TypeBuilder<PluginYouwo>("PluginYouwo")
                                  .Base(ChannelWrapper::Type())
                                  .Method<&PluginYouwo::OnLogout>("OnLogout")
                                  .info();
};

}  // namespace

const wf::TypeInfo& PluginYouwo::Type() { return *wf::Lazy<Description>().info; }

void PluginYouwo::Init() {
  Listen<&PluginYouwo::UserPay>("USERPAY", this);
  Listen<&PluginYouwo::CreateRole>("CREATEROLE", this);
  Listen<&PluginYouwo::RoleUpgrade>("ROLEUPGRADE", this);
}

SdkForm PluginYouwo::ReqSDKHttpLogin() {
  return LoginForm({{"token", token}, {"checkID", CheckID()}, {"userType", UserTypeText()}});
}

void PluginYouwo::OpenUserLogin() { OpenAfterLogout("LoginYouwo", 0.3f); }

void PluginYouwo::OnLoginSuccess(const std::string& message) {
  // The whole message is the token, so nothing is split or checked. It has to be stored before
  // SendLogin, since the form reads it.
  token = message;
  SendLogin();
}

// This asks the channel to log out; the token is dropped in OnLogout.
void PluginYouwo::OnLogoutSuccess(const std::string&) { CallJava("logoutYouwo"); }

void PluginYouwo::OnLogout(const std::string&) { FullLogout({&token}); }

void PluginYouwo::Pay(const PayInfo& p) {
  // The channel takes fen: an amount of 6 is sent as 600.
  auto fen = ScaledAmount(p.amount, 100);
  if (!fen) return;
  std::string extra = Extra("{0}:{1}:{2}", {p.serverId, p.roleId, p.productType});
  CallJavaTexts("PayYouwo", {"", std::to_string(*fen), p.orderId, p.serverId, p.roleId, p.roleName, p.roleLv, extra});
}

// Creation and level-up send the same five values in the same order, only to different Java
// methods.
void PluginYouwo::CreateRole(ZEvent& ev) {
  if (auto r = RoleOf(ev))
    CallJavaTexts("CreateRoleYouwo", {r->serverId, r->serverName, r->roleId, r->roleName, r->roleLv});
}
void PluginYouwo::RoleUpgrade(ZEvent& ev) {
  if (auto r = RoleOf(ev))
    CallJavaTexts("updateRoleYouwo", {r->serverId, r->serverName, r->roleId, r->roleName, r->roleLv});
}

}  // namespace game
