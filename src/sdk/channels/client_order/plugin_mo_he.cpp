#include "platform/base/application.h"
#include "platform/base/type_info.h"
#include "sdk/channels/client_order/direct_pay_wrappers.h"

namespace game {
namespace {

struct Description {
  const wf::TypeInfo* info = &wf::TypeBuilder<PluginMoHe>("PluginMoHe")
                                  .Base(ChannelWrapper::Type())
                                  .Method<&PluginMoHe::SwitchAccount>("SwitchAccount")
                                  .Method<&PluginMoHe::OnLogout>("OnLogout")
                                  .info();
};

}  // namespace

const wf::TypeInfo& PluginMoHe::Type() { return *wf::Lazy<Description>().info; }

void PluginMoHe::Init() { Listen<&PluginMoHe::UserPay>("USERPAY", this); }

SdkForm PluginMoHe::ReqSDKHttpLogin() {
  return LoginForm({{"token", token}, {"userid", userID}, {"checkID", CheckID()}, {"userType", UserTypeText()}});
}

void PluginMoHe::OpenUserLogin() { OpenAfterLogout("LoginMohe", 0.3f); }

void PluginMoHe::SwitchAccount(const std::string& message) { switchAccount = message; }

// After an account switch the login comes back through the login scene, a moment later, so that a switch made
// inside the game first leaves it.
void PluginMoHe::OnLoginSuccess(const std::string& message) {
  if (!TakeFields(message, {&token, &userID})) return;
  if (switchAccount == "0") {
    SendLogin();
    return;
  }
  switchAccount.assign(1, '0');  // assigning the literal trips a false -Wrestrict in GCC 12
  DelayCall(0.3f, [] { BackToLogin(SendLogin); });
}

void PluginMoHe::OnLogoutSuccess(const std::string&) { CallJava("LogoutMohe"); }

// userID is the login field: a logout that kept it would leave the player logged in.
void PluginMoHe::OnLogout(const std::string&) { FullLogout({&token, &userID}); }

void PluginMoHe::Pay(const PayInfo& p) {
  std::string extra = Extra("{0}:{1}:{2}", {p.serverId, p.roleId, p.productType});
  CallJavaTexts("PayMohe", {p.serverId, p.amount, p.roleId, p.roleName, extra});
}

}  // namespace game
