/*
 * Connects login, role events, purchases and logout to the channel's Java side. A login message
 * fills userid, token and configId, and the login form then sends them; the purchase's extra text
 * reuses configId. A successful login therefore has to come before a purchase. The three role
 * events send the same record and differ only in the Java method called.
 */
#include "platform/base/application.h"
#include "platform/base/type_info.h"
#include "sdk/channels/client_order/direct_pay_wrappers.h"

namespace game {
namespace {

struct Description {
  const wf::TypeInfo* info = &wf::TypeBuilder<PluginOMi>("PluginOMi")
                                  .Base(ChannelWrapper::Type())
                                  .Method<&PluginOMi::OnLogout>("OnLogout")
                                  .info();
};

// The Java methods take their arguments by position: each name stands before its id, and the level
// comes last.
void SendRole(const char* java, const RoleRecord& role) {
  ClientOrderWrapper::CallJavaTexts(java, {role.serverName, role.serverId, role.roleName, role.roleId, role.roleLv});
}

}  // namespace

const wf::TypeInfo& PluginOMi::Type() { return *wf::Lazy<Description>().info; }

void PluginOMi::Init() {
  Listen<&PluginOMi::UserPay>("USERPAY", this);
  Listen<&PluginOMi::CreateRole>("CREATEROLE", this);
  Listen<&PluginOMi::EnterGame>("ROLEENTERGAME", this);
  Listen<&PluginOMi::RoleUpgrade>("ROLEUPGRADE", this);
}

SdkForm PluginOMi::ReqSDKHttpLogin() {
  SdkForm form =
      LoginForm({{"checkID", CheckID()}, {"userType", UserTypeText()}, {"token", token}, {"userid", userid}});
  AddConfigId(form, configId);
  return form;
}

void PluginOMi::OpenUserLogin() { OpenAfterLogout("LoginOmi", 0.3f); }

void PluginOMi::OnLoginSuccess(const std::string& message) {
  // The order of the pointers is the order of the fields in the message. SendLogin runs only once
  // they have been taken, because the form is built from them.
  if (TakeFields(message, {&userid, &token, &configId})) SendLogin();
}

void PluginOMi::Pay(const PayInfo& p) {
  std::string extra = Extra("{0}:{1}:{2}:{3}", {p.serverId, p.roleId, p.productType, configId});
  CallJavaTexts("PayOmi", {p.orderId, p.amount, p.tempId, p.productName, p.serverId, p.roleName, extra, p.roleId,
                           p.roleLv, p.vipLv, p.serverName});
}

void PluginOMi::CreateRole(ZEvent& ev) {
  if (auto role = RoleOf(ev)) SendRole("CreateRoleOmi", *role);
}
void PluginOMi::EnterGame(ZEvent& ev) {
  if (auto role = RoleOf(ev)) SendRole("EnterGameOmi", *role);
}
void PluginOMi::RoleUpgrade(ZEvent& ev) {
  if (auto role = RoleOf(ev)) SendRole("UpgradeOmi", *role);
}

// The game's own logout comes first, then the channel is told. OnLogout alone makes no call to
// LogoutOmi.
void PluginOMi::OnLogoutSuccess(const std::string& message) {
  OnLogout(message);
  CallJava("LogoutOmi");
}

// configId is not in the list; the next login message brings a new one.
void PluginOMi::OnLogout(const std::string&) { FullLogout({&token, &userid}); }

}  // namespace game
