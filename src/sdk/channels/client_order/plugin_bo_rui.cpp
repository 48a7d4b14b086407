#include "platform/base/application.h"
#include "platform/base/type_info.h"
#include "sdk/channels/client_order/direct_pay_wrappers.h"

namespace game {
namespace {

struct Description {
  const wf::TypeInfo* info = &wf::TypeBuilder<PluginBoRui>("PluginBoRui")
                                  .Base(ChannelWrapper::Type())
                                  .Method<&PluginBoRui::OnLogout>("OnLogout")
                                  .info();
};

void SendRole(const char* java, const RoleRecord& role) {
  ClientOrderWrapper::CallJavaTexts(java, {role.serverName, role.serverId, role.roleName, role.roleLv});
}

}  // namespace

const wf::TypeInfo& PluginBoRui::Type() { return *wf::Lazy<Description>().info; }

void PluginBoRui::Init() {
  Listen<&PluginBoRui::UserPay>("USERPAY", this);
  Listen<&PluginBoRui::CreateRole>("CREATEROLE", this);
  Listen<&PluginBoRui::EnterGame>("ROLEENTERGAME", this);
  Listen<&PluginBoRui::RoleUpgrade>("ROLEUPGRADE", this);
}

SdkForm PluginBoRui::ReqSDKHttpLogin() {
  SdkForm form =
      LoginForm({{"token", token}, {"checkID", CheckID()}, {"userType", UserTypeText()}, {"userid", userid}});
  AddConfigId(form, configId);
  return form;
}

void PluginBoRui::OpenUserLogin() { OpenAfterLogout("LoginBorui", 0.3f); }

void PluginBoRui::OnLoginSuccess(const std::string& message) {
  if (TakeFields(message, {&userid, &token, &configId})) SendLogin();
}

void PluginBoRui::Pay(const PayInfo& p) {
  std::string extra = Extra("{0}:{1}:{2}:{3}", {p.serverId, p.roleId, p.productType, configId});
  CallJavaTexts("PayBorui", {extra, p.productName, p.amount, p.serverId, p.serverName, p.roleId, p.roleName});
}

void PluginBoRui::CreateRole(ZEvent& ev) {
  if (auto role = RoleOf(ev)) SendRole("CreateRoleBorui", *role);
}
void PluginBoRui::EnterGame(ZEvent& ev) {
  if (auto role = RoleOf(ev)) SendRole("EnterGameBorui", *role);
}
void PluginBoRui::RoleUpgrade(ZEvent& ev) {
  if (auto role = RoleOf(ev)) SendRole("UpgradeBorui", *role);
}

void PluginBoRui::OnLogoutSuccess(const std::string& message) {
  OnLogout(message);
  CallJava("LogoutBorui");
}

void PluginBoRui::OnLogout(const std::string&) { FullLogout({&token, &userid}); }

}  // namespace game
