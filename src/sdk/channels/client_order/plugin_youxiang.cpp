/*
 * Connects one channel's login, role reports and payments to the game. Init fills configId and
 * subscribes the handlers; configId then goes into both the login form and the pay text, so Init
 * has to run before either is built. Role events and purchases leave as Java calls whose texts are
 * matched by position. A logout drops the held login and brings the login screen back after a
 * delay.
 */
#include "platform/base/application.h"
#include "platform/base/type_info.h"
#include "sdk/channels/client_order/full_callback_wrappers.h"

namespace game {
namespace {

struct Description {
  const wf::TypeInfo* info = &wf::TypeBuilder<PluginYouxiang>("PluginYouxiang")
                                  .Base(ChannelWrapper::Type())
                                  .Method<&PluginYouxiang::LogoutSuccess>("LogoutSuccess")
                                  .info();
};

}  // namespace

const wf::TypeInfo& PluginYouxiang::Type() { return *wf::Lazy<Description>().info; }

void PluginYouxiang::Init() {
  configId = FirstSdkInfoField();
  Listen<&PluginYouxiang::UserPay>("USERPAY", this);
  Listen<&PluginYouxiang::RolelvUpinfo>("CREATEROLE", this);
  Listen<&PluginYouxiang::RolelvUpinfo>("ROLEENTERGAME", this);
  Listen<&PluginYouxiang::RolelvUpinfo>("ROLEUPGRADE", this);
}

SdkForm PluginYouxiang::ReqSDKHttpLogin() {
  SdkForm form =
      LoginForm({{"token", token}, {"checkID", CheckID()}, {"userType", UserTypeText()}, {"gid", gid}, {"ptid", ptid}});
  AddConfigId(form, configId);
  return form;
}

void PluginYouxiang::OnLogoutSuccess(const std::string&) {
  isOut = true;
  ForgetLogin();
  // Both steps wait for the delay; the login screen is asked for first and the host activity is
  // told afterwards.
  BackToLoginAfter(LogoutDelay(), [this] {
    OpenUserLogin();
    CallJava("LogoutYouxiang");
  });
}

void PluginYouxiang::RolelvUpinfo(ZEvent& ev) {
  auto s = RoleArgs(
      ev, {kRoleLv, kRoleName, kRoleId, kServerId, kServerName, kCreatRoleTime, kBalance, kVipLevel, kUnionName});
  if (!s) return;
  const auto& r = *s;
  CallJavaTexts("collectDataYouxiang", {r[kRoleLv], r[kRoleName], r[kRoleId], r[kServerId], r[kServerName],
                                        r[kCreatRoleTime], ServerTime(), r[kBalance], r[kVipLevel], r[kUnionName]});
  // The three role events share this handler and send the same fields above, so this code is what
  // tells them apart.
  CallJavaTexts("DataYouxiang", {TypeCode(ev)});
}

void PluginYouxiang::Pay(const PayInfo& p) {
  // Server 3, role 77 and product type 1 give a text that starts "3:77:1:" and ends with configId.
  std::string extra = Extra("{0}:{1}:{2}:{3}:{4}", {p.serverId, p.roleId, p.productType, NotifyValue(), configId});
  CallJavaTexts("PayYouxiang", {p.amount, p.serverId, p.serverName, p.roleName, p.roleId, p.roleLv, p.productName,
                                p.tempId, p.orderId, p.curGlod, extra});
}

}  // namespace game
