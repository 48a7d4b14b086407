#include "platform/base/application.h"
#include "platform/base/type_info.h"
#include "sdk/channels/client_order/full_callback_wrappers.h"

namespace game {
namespace {

struct Description {
  const wf::TypeInfo* info = &wf::TypeBuilder<PluginIqiyi>("PluginIqiyi")
                                  .Base(ChannelWrapper::Type())
                                  .Method<&PluginIqiyi::LogoutSuccess>("LogoutSuccess")
                                  .info();
};

}  // namespace

const wf::TypeInfo& PluginIqiyi::Type() { return *wf::Lazy<Description>().info; }

void PluginIqiyi::Init() {
  Listen<&PluginIqiyi::UserPay>("USERPAY", this);
  Listen<&PluginIqiyi::OnEnterGame>("ROLEENTERGAME", this);
  Listen<&PluginIqiyi::OnCreateRole>("CREATEROLE", this);
}

// The login server checks this channel by user id; "token" is the word itself.
SdkForm PluginIqiyi::ReqSDKHttpLogin() {
  return LoginForm({{"token", "token"}, {"checkID", CheckID()}, {"userType", UserTypeText()}, {"userid", uid}});
}

void PluginIqiyi::OnLoginFail(const std::string&) { uid.clear(); }
void PluginIqiyi::OnExitGameSuccess(const std::string&) { uid.clear(); }

void PluginIqiyi::OnUserSwitchSuccess(const std::string& message) {
  if (!TakeFields(message, LoginTexts(), "account switch")) return;
  isOut = true;
  BackToLogin(SendLogin);
}

void PluginIqiyi::LogoutSuccess(const std::string&) { isOut = true; }

// The login stays held: the channel reports the next account through its own callbacks.
void PluginIqiyi::OnLogoutSuccess(const std::string&) {
  isOut = true;
  CallJava("UserLogoutIqiyi");
}

void PluginIqiyi::OnEnterGame(ZEvent& ev) {
  if (auto s = RoleArgs(ev, {kServerId})) CallJavaTexts("EnterGameIqiyi", {(*s)[kServerId]});
}
void PluginIqiyi::OnCreateRole(ZEvent& ev) {
  if (auto s = RoleArgs(ev, {kServerId})) CallJavaTexts("CreateRoleIqiyi", {(*s)[kServerId]});
}

void PluginIqiyi::Pay(const PayInfo& p) {
  std::string extra = Extra("{0}:{1}:{2}:{3}:{4}", {p.serverId, p.roleId, p.productType, "", gameid});
  CallJavaTexts("PayIqiyi", {p.amount, p.roleId, p.serverId, extra});
}

}  // namespace game
