/*
 * Supplies one channel's login form and pay call. Init subscribes to USERPAY alone, so this
 * wrapper reports no role events to Java. It also fills configId, which Pay needs as the last part
 * of its text.
 */
#include "platform/base/application.h"
#include "platform/base/type_info.h"
#include "sdk/channels/client_order/full_callback_wrappers.h"

namespace game {
namespace {

struct Description {
  const wf::TypeInfo* info = &wf::TypeBuilder<PluginZhangYu>("PluginZhangYu")
                                  .Base(ChannelWrapper::Type())
                                  .Method<&PluginZhangYu::LogoutSuccess>("LogoutSuccess")
                                  .info();
};

}  // namespace

const wf::TypeInfo& PluginZhangYu::Type() { return *wf::Lazy<Description>().info; }

void PluginZhangYu::Init() {
  Listen<&PluginZhangYu::UserPay>("USERPAY", this);
  configId = FirstSdkInfoField();
}

// configId travels in the extra text only.
SdkForm PluginZhangYu::ReqSDKHttpLogin() {
  return LoginForm({{"token", token}, {"checkID", CheckID()}, {"userType", UserTypeText()}, {"userid", uid}});
}

void PluginZhangYu::Pay(const PayInfo& p) {
  // Server 3, role 77, product type 1 and a configId of "c" give "3:77:1:c"; Java receives this
  // text first, ahead of the amount.
  std::string extra = Extra("{0}:{1}:{2}:{3}", {p.serverId, p.roleId, p.productType, configId});
  CallJavaTexts("PayZhangYu", {extra, p.amount, p.productName});
}

}  // namespace game
