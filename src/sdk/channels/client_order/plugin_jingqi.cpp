/*
 * Carries login, role reports and purchases between the game and the channel's Java side. Init
 * subscribes the handlers and reads configId, which both the login form and the purchase's extra
 * text use, so it has to run before either. The uid links the three paths: it goes into the login
 * form, each role report and each purchase.
 */
#include "platform/base/application.h"
#include "platform/base/type_info.h"
#include "sdk/channels/client_order/full_callback_wrappers.h"

namespace game {
namespace {

struct Description {
  const wf::TypeInfo* info = &wf::TypeBuilder<PluginJingqi>("PluginJingqi")
                                  .Base(ChannelWrapper::Type())
                                  .Method<&PluginJingqi::LogoutSuccess>("LogoutSuccess")
                                  .info();
};

}  // namespace

const wf::TypeInfo& PluginJingqi::Type() { return *wf::Lazy<Description>().info; }

void PluginJingqi::Init() {
  Listen<&PluginJingqi::UserPay>("USERPAY", this);
  configId = FirstSdkInfoField();
  Listen<&PluginJingqi::RolelvUpinfo>("CREATEROLE", this);
  Listen<&PluginJingqi::RolelvUpinfo>("ROLEUPGRADE", this);
  Listen<&PluginJingqi::RolelvUpinfo>("ROLEENTERGAME", this);
}

SdkForm PluginJingqi::ReqSDKHttpLogin() {
  SdkForm form = LoginForm({{"token", token}, {"checkID", CheckID()}, {"userType", UserTypeText()}, {"userid", uid}});
  AddConfigId(form, configId);
  return form;
}

// The same report for the three role events: the channel is told no type.
void PluginJingqi::RolelvUpinfo(ZEvent& ev) {
  // When RoleArgs gives nothing, no report is sent. The slots are read back by the constants asked
  // for here, so a new argument needs its constant in both lists.
  if (auto s = RoleArgs(ev, {kServerId, kRoleLv, kRoleName}))
    CallJavaTexts("JingQiRoleInfo", {uid, (*s)[kServerId], (*s)[kRoleLv], (*s)[kRoleName]});
}

void PluginJingqi::Pay(const PayInfo& p) {
  // Five parts joined by colons, so server 3, role 77 and type 1 start the text as "3:77:1:".
  // Whoever splits it relies on this order.
  std::string extra = Extra("{0}:{1}:{2}:{3}:{4}", {p.serverId, p.roleId, p.productType, configId, NotifyValue()});
  CallJavaTexts("PayJingqi", {p.amount, p.productName, p.roleName, p.orderId, uid, p.serverId, extra, p.productName,
                              p.roleLv, p.roleId, p.unionName, p.serverName});
}

}  // namespace game
