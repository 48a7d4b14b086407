#include "platform/base/application.h"
#include "platform/base/type_info.h"
#include "sdk/channels/client_order/direct_pay_wrappers.h"

namespace game {
namespace {

struct Description {
  const wf::TypeInfo* info = &wf::TypeBuilder<PluginCaoHua>("PluginCaoHua")
                                  .Base(ChannelWrapper::Type())
                                  .Method<&PluginCaoHua::OnLogout>("OnLogout")
                                  .Method<&PluginCaoHua::OnSDKLogoutSuccess>("OnSDKLogoutSuccess")
                                  .info();
};

}  // namespace

const wf::TypeInfo& PluginCaoHua::Type() { return *wf::Lazy<Description>().info; }

void PluginCaoHua::Init() {
  Listen<&PluginCaoHua::UserPay>("USERPAY", this);
  Listen<&PluginCaoHua::EnterGame>("ROLEENTERGAME", this);
  Listen<&PluginCaoHua::RoleUpgrade>("ROLEUPGRADE", this);
}

SdkForm PluginCaoHua::ReqSDKHttpLogin() {
  SdkForm form =
      LoginForm({{"checkID", CheckID()}, {"userType", UserTypeText()}, {"userid", UserID}, {"token", Token}});
  AddConfigId(form, configId);
  return form;
}

void PluginCaoHua::OpenUserLogin() { OpenAfterLogout("LoginCaoHua", 0.3f); }

void PluginCaoHua::OnLoginSuccess(const std::string& message) {
  if (TakeFields(message, {&Token, &UserID, &configId})) SendLogin();
}

void PluginCaoHua::Pay(const PayInfo& p) {
  std::string extra = Extra("{0}:{1}:{2}:{3}", {p.serverId, p.roleId, p.productType, configId});
  CallJavaTexts("PayCaoHua", {p.orderId, p.amount, p.gold, p.productName, extra});
}

void PluginCaoHua::EnterGame(ZEvent& ev) {
  if (auto r = RoleOf(ev))
    CallJavaTexts("EnterGameCaoHua", {r->serverId, r->serverName, r->roleId, r->roleName, r->roleLv});
}
void PluginCaoHua::RoleUpgrade(ZEvent& ev) {
  if (auto r = RoleOf(ev)) CallJavaTexts("LevelCaoHua", {r->roleName, r->roleLv});
}

// The channel's own logout screen logs out there; the game keeps its login until the channel says more.
void PluginCaoHua::OnLogoutSuccess(const std::string&) { CallJava("LogoutCaoHua"); }

void PluginCaoHua::OnLogout(const std::string&) { FullLogout({&Token, &UserID}); }

// Leaves the logout flag alone: the login reopened here is not delayed.
void PluginCaoHua::OnSDKLogoutSuccess(const std::string&) {
  Clear({&Token, &UserID});
  BackToLogin([] { CallJava("LoginCaoHua"); });
}

}  // namespace game
