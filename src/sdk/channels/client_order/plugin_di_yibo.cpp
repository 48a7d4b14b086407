#include "core/util.h"
#include "platform/base/application.h"
#include "platform/base/type_info.h"
#include "sdk/channels/client_order/full_callback_wrappers.h"

namespace game {
namespace {

struct Description {
  const wf::TypeInfo* info = &wf::TypeBuilder<PluginDiYibo>("PluginDiYibo")
                                  .Base(ChannelWrapper::Type())
                                  .Method<&PluginDiYibo::LogoutSuccess>("LogoutSuccess")
                                  .Method<&PluginDiYibo::OnLoginByQQ>("OnLoginByQQ")
                                  .info();
};

}  // namespace

const wf::TypeInfo& PluginDiYibo::Type() { return *wf::Lazy<Description>().info; }

void PluginDiYibo::Init() {
  Listen<&PluginDiYibo::UserPay>("USERPAY", this);
  Listen<&PluginDiYibo::RolelvUpinfo>("ROLEENTERGAME", this);
  Listen<&PluginDiYibo::RolelvUpinfo>("CREATEROLE", this);
  Listen<&PluginDiYibo::RolelvUpinfo>("ROLEUPGRADE", this);
  Listen<&PluginDiYibo::OpenLuxurycanary>("OPEN_QQ_LUXURYCANARY", this);
  // Empty fields of sdkinfo are skipped: the first one that holds something is the configuration id.
  auto fields = Util::SplitStr(SdkInfo(), std::string_view("|"));
  configId = fields && !fields->empty() ? fields->front() : std::string();
}

SdkForm PluginDiYibo::ReqSDKHttpLogin() {
  SdkForm form =
      LoginForm({{"token", account}, {"checkID", CheckID()}, {"userType", UserTypeText()}, {"userid", user_id}});
  AddConfigId(form, configId);
  return form;
}

void PluginDiYibo::OnLoginFail(const std::string&) {}

// The channel's own logout: the game stays where it is, logged out.
void PluginDiYibo::OnLogoutSuccess(const std::string&) {
  isOut = true;
  ForgetLogin();
  CallJava("userLogout");
}

void PluginDiYibo::OnLoginByQQ(const std::string& message) {
  ZEvent ev(LOGIN_BY_QQ, wf::Value(message));
  ZEventCenter::DispatchEvent(ev);
}

void PluginDiYibo::OpenLuxurycanary(ZEvent&) { CallJava("LuxurycanaryDiyibo"); }

// The channel wants a submit type last; the three events share one handler, which sends the VIP level there.
void PluginDiYibo::RolelvUpinfo(ZEvent& ev) {
  auto s = RoleArgs(
      ev, {kServerId, kServerName, kRoleId, kRoleName, kRoleLv, kVipLevel, kCurGlodNum, kUnionID, kCreatRoleTime});
  if (!s) return;
  const auto& r = *s;
  CallJavaTexts("collectDataDiyibo", {r[kServerId], r[kServerName], r[kRoleId], r[kRoleName], r[kRoleLv], r[kVipLevel],
                                      r[kCurGlodNum], r[kUnionID], r[kCreatRoleTime], r[kVipLevel]});
}

void PluginDiYibo::Pay(const PayInfo& p) {
  std::string extra = Extra("{0}:{1}:{2}:{3}", {p.serverId, p.roleId, p.productType, NotifyValue()});
  CallJavaTexts("PayDiyibo", {p.orderId, ProductId(p.productName), p.productType, p.productName, p.amount, p.serverId,
                              p.serverName, p.roleId, p.roleName, p.roleLv, p.vipLv, p.curGlod,
                              p.unionName.empty() ? "无" : p.unionName, "1:10", extra});
}

}  // namespace game
