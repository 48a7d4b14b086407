/*
 * Handles login, account switch, logout and purchases, and tells the channel when a role reaches
 * certain levels. The uid, time and sign of a login message are kept for the login form, and the
 * purchase sends the uid again. A failed login and a logout both clear the three fields, while an
 * account switch replaces them.
 */
#include "core/edebug.h"
#include "platform/base/application.h"
#include "platform/base/text.h"
#include "platform/base/type_info.h"
#include "sdk/channels/client_order/direct_pay_wrappers.h"

namespace game {
namespace {

struct Description {
  const wf::TypeInfo* info = &wf::TypeBuilder<PluginR2>("PluginR2").Base(ChannelWrapper::Type()).info();
};

}  // namespace

const wf::TypeInfo& PluginR2::Type() { return *wf::Lazy<Description>().info; }

void PluginR2::Init() {
  Listen<&PluginR2::UserPay>("USERPAY", this);
  Listen<&PluginR2::RoleUpgrade>("ROLEUPGRADE", this);
}

SdkForm PluginR2::ReqSDKHttpLogin() {
  // The form's "token" is the channel's sign; this channel gives no separate token.
  return LoginForm(
      {{"token", sign}, {"time", time}, {"checkID", CheckID()}, {"userType", UserTypeText()}, {"userid", uid}});
}

void PluginR2::OpenUserLogin() { OpenAfterLogout("LoginR2", 0.3f); }

void PluginR2::OnLoginSuccess(const std::string& message) {
  if (TakeFields(message, {&uid, &time, &sign})) SendLogin();
}

void PluginR2::OnLoginFail(const std::string&) { Clear({&uid, &sign, &time}); }

void PluginR2::OnUserSwitchSuccess(const std::string& message) {
  // The new account's fields have to be in place before the return to the login scene, because
  // SendLogin is handed over to run from there. A message that cannot be taken leaves the player
  // in the game.
  if (!TakeFields(message, {&uid, &time, &sign}, "account switch")) return;
  isOut = true;
  BackToLogin(SendLogin);
}

// The channel's user centre handles the rest; the game stays where it is, logged out.
void PluginR2::OnLogoutSuccess(const std::string&) {
  isOut = true;
  Clear({&uid, &sign, &time});
  CallJava("ShowUserCenterR2");
}

void PluginR2::OnPaySuccess(const std::string&) { RaisePaySuccess(); }
void PluginR2::OnPayFail(const std::string&) { RaisePayFail(); }

void PluginR2::Pay(const PayInfo& p) {
  std::string extra = Extra("{0}:{1}:{2}", {p.serverId, p.roleId, p.productType});
  CallJavaTexts("PayR2", {ProductId(p.productName), uid, p.roleId, p.roleName, p.roleLv, extra, p.serverId, p.orderId});
}

void PluginR2::RoleUpgrade(ZEvent& ev) {
  auto r = RoleOf(ev);
  if (!r) return;
  // The level arrives as text, so it is parsed before the comparison.
  std::int32_t level = 0;
  if (!wf::TryParseInt(r->roleLv, level)) {
    EDebug::LogError("ROLEUPGRADE: the role level is not a whole number, ignored");
    return;
  }
  // Only the exact levels count: 5 calls Guide, 10 calls UpdateRole, and a role that goes from 4
  // straight to 6 calls neither.
  if (level == 5) CallJava("Guide");
  if (level == 10) CallJava("UpdateRole");
}

}  // namespace game
