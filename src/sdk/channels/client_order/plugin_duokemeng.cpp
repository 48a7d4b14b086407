#include "platform/base/application.h"
#include "platform/base/type_info.h"
#include "sdk/channels/client_order/full_callback_wrappers.h"

namespace game {
namespace {

struct Description {
  const wf::TypeInfo* info = &wf::TypeBuilder<PluginDuokemeng>("PluginDuokemeng")
                                  .Base(ChannelWrapper::Type())
                                  .Method<&PluginDuokemeng::LogoutSuccess>("LogoutSuccess")
                                  .info();
};

}  // namespace

const wf::TypeInfo& PluginDuokemeng::Type() { return *wf::Lazy<Description>().info; }

void PluginDuokemeng::Init() {
  configId = FirstSdkInfoField();
  Listen<&PluginDuokemeng::UserPay>("USERPAY", this);
  Listen<&PluginDuokemeng::RolelvUpinfo>("CREATEROLE", this);
  Listen<&PluginDuokemeng::RolelvUpinfo>("ROLEENTERGAME", this);
  Listen<&PluginDuokemeng::RolelvUpinfo>("ROLEUPGRADE", this);
}

SdkForm PluginDuokemeng::ReqSDKHttpLogin() {
  SdkForm form =
      LoginForm({{"token", token}, {"checkID", CheckID()}, {"userType", UserTypeText()}, {"userID", userID}});
  AddConfigId(form, configId);
  return form;
}

void PluginDuokemeng::OnLogoutSuccess(const std::string&) {
  isOut = true;
  ForgetLogin();
  BackToLoginAfter(LogoutDelay(), [this] {
    OpenUserLogin();
    CallJava("LogoutDuokemeng");
  });
}

void PluginDuokemeng::RolelvUpinfo(ZEvent& ev) {
  auto s = RoleArgs(ev, {kRoleLv, kRoleName, kRoleId, kServerId, kServerName, kCreatRoleTime});
  if (!s) return;
  const auto& r = *s;
  CallJavaTexts("collectDataDuokemeng", {TypeCode(ev), r[kRoleLv], r[kRoleName], r[kRoleId], r[kServerId],
                                         r[kServerName], r[kCreatRoleTime], ServerTime()});
}

void PluginDuokemeng::Pay(const PayInfo& p) {
  std::string extra = Extra("{0}:{1}:{2}:{3}:{4}", {p.serverId, p.roleId, p.productType, NotifyValue(), configId});
  CallJavaTexts("PayDuokemeng", {p.amount, p.serverId, p.serverName, p.roleName, p.roleId, p.roleLv, p.productName,
                                 p.tempId, p.orderId, extra});
}

}  // namespace game
