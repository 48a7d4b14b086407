/*
 * Handles login, role reports and purchases for a channel whose login form carries a user name
 * beside the token and uid. Init has to run first: it subscribes the event handlers and reads
 * configId, which the login form and the purchase's extra text both need. Role events pass through
 * one shared report and differ only in a type code.
 */
#include "platform/base/application.h"
#include "platform/base/type_info.h"
#include "sdk/channels/client_order/full_callback_wrappers.h"

namespace game {
namespace {

struct Description {
  const wf::TypeInfo* info = &wf::TypeBuilder<PluginJuliang>("PluginJuliang")
                                  .Base(ChannelWrapper::Type())
                                  .Method<&PluginJuliang::LogoutSuccess>("LogoutSuccess")
                                  .info();
};

}  // namespace

const wf::TypeInfo& PluginJuliang::Type() { return *wf::Lazy<Description>().info; }

void PluginJuliang::Init() {
  Listen<&PluginJuliang::UserPay>("USERPAY", this);
  configId = FirstSdkInfoField();
  Listen<&PluginJuliang::OnLevelUp>("ROLEUPGRADE", this);
  Listen<&PluginJuliang::OnEnterGame>("ROLEENTERGAME", this);
}

SdkForm PluginJuliang::ReqSDKHttpLogin() {
  SdkForm form = LoginForm({{"token", token},
                            {"username", username},
                            {"checkID", CheckID()},
                            {"userType", UserTypeText()},
                            {"userid", uid}});
  AddConfigId(form, configId);
  return form;
}

// The type code goes last, after the five role values; an event without usable role values sends
// nothing.
void PluginJuliang::Collect(const ZEvent& ev, const char* type) {
  if (auto s = RoleArgs(ev, {kServerId, kServerName, kRoleId, kRoleName, kRoleLv}))
    CallJavaTexts("collectData",
                  {(*s)[kServerId], (*s)[kServerName], (*s)[kRoleId], (*s)[kRoleName], (*s)[kRoleLv], type});
}
// Entering the game is "1" and a level-up is "2". Init does not subscribe to CREATEROLE, so a new
// role is first reported when it enters.
void PluginJuliang::OnEnterGame(ZEvent& ev) { Collect(ev, "1"); }
void PluginJuliang::OnLevelUp(ZEvent& ev) { Collect(ev, "2"); }

void PluginJuliang::Pay(const PayInfo& p) {
  // The order id is the sixth and last part, after the notify value.
  std::string extra =
      Extra("{0}:{1}:{2}:{3}:{4}:{5}", {p.serverId, p.roleId, p.productType, configId, NotifyValue(), p.orderId});
  CallJavaTexts("PayJuliang", {p.amount, p.serverId, p.serverName, p.roleId, p.roleName, p.productName, extra});
}

}  // namespace game
