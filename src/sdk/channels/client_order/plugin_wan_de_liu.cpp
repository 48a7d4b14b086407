/*
 * Carries login, role reports, purchases and logout between the game and the channel's Java side.
 * Init reads configId, and a login message fills the token, user id and user name; the login form
 * needs both sources. Logging out takes several steps: the game asks the channel, and separate
 * callbacks clear the stored login.
 */
#include "platform/base/application.h"
#include "platform/base/type_info.h"
#include "sdk/channels/client_order/direct_pay_wrappers.h"

namespace game {
namespace {

struct Description {
  const wf::TypeInfo* info = &wf::TypeBuilder<PluginWanDeLiu>("PluginWanDeLiu")
                                  .Base(ChannelWrapper::Type())
                                  .Method<&PluginWanDeLiu::OnLogout>("OnLogout")
                                  .Method<&PluginWanDeLiu::OnSDKLogoutSuccess>("OnSDKLogoutSuccess")
                                  .info();
};

}  // namespace

const wf::TypeInfo& PluginWanDeLiu::Type() { return *wf::Lazy<Description>().info; }

void PluginWanDeLiu::Init() {
  Listen<&PluginWanDeLiu::UserPay>("USERPAY", this);
  Listen<&PluginWanDeLiu::EnterGame>("ROLEENTERGAME", this);
  Listen<&PluginWanDeLiu::RoleUpgrade>("ROLEUPGRADE", this);
  configId = FirstSdkInfoField();
}

SdkForm PluginWanDeLiu::ReqSDKHttpLogin() {
  SdkForm form = LoginForm({{"checkID", CheckID()},
                            {"userType", UserTypeText()},
                            {"userid", UserID},
                            {"token", Token},
                            {"userName", userName}});
  AddConfigId(form, configId);
  return form;
}

void PluginWanDeLiu::OpenUserLogin() { OpenAfterLogout("LoginWanDeLiu", 0.3f); }

void PluginWanDeLiu::OnLoginSuccess(const std::string& message) {
  // The message gives the token before the user id, and the pointers have to keep that order. The
  // login is sent only when the fields were taken.
  if (TakeFields(message, {&Token, &UserID, &userName})) SendLogin();
}

void PluginWanDeLiu::Pay(const PayInfo& p) {
  std::string extra = Extra("{0}:{1}:{2}:{3}", {p.serverId, p.roleId, p.productType, configId});
  CallJavaTexts("PayWanDeLiu", {p.orderId, p.amount, p.gold, p.productName, extra});
}

// Entering the game sends the full server and role data, while a level-up sends only the role's
// name and level.
void PluginWanDeLiu::EnterGame(ZEvent& ev) {
  if (auto r = RoleOf(ev))
    CallJavaTexts("EnterGameWanDeLiu", {r->serverId, r->serverName, r->roleId, r->roleName, r->roleLv});
}
void PluginWanDeLiu::RoleUpgrade(ZEvent& ev) {
  if (auto r = RoleOf(ev)) CallJavaTexts("LevelWanDeLiu", {r->roleName, r->roleLv});
}

// This only asks the channel to log out. The login fields stay filled until OnLogout or
// OnSDKLogoutSuccess clears them.
void PluginWanDeLiu::OnLogoutSuccess(const std::string&) { CallJava("LogoutWanDeLiu"); }

void PluginWanDeLiu::OnLogout(const std::string&) { FullLogout({&Token, &UserID, &userName}); }

// configId comes from the edition, not from a login, so a logout keeps it for the next login and purchase.
void PluginWanDeLiu::OnSDKLogoutSuccess(const std::string&) {
  // The fields are cleared before the channel's login opens again, so nothing of the old account
  // is left when the next message arrives.
  Clear({&Token, &UserID, &userName});
  // The channel is called directly here, without the 0.3 passed in OpenUserLogin.
  BackToLogin([] { CallJava("LoginWanDeLiu"); });
}

}  // namespace game
