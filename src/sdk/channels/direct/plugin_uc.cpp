/*
 * Runs login, signed payment and role reporting for the UC channel. onLoginSucc keeps the whole
 * message as sid and asks PluginsSdkMgr for the HTTP login, whose form carries that sid. UserPay
 * reads the signing key, signs five parameters with GetSign and passes the same values to Java
 * with the sign. Logout and account switch both clear sid and open the login again.
 */
#include "sdk/channels/direct/plugin_uc.h"

#include "core/edebug.h"
#include "core/krn.h"
#include "platform/base/application.h"
#include "platform/base/system.h"
#include "platform/base/text.h"
#include "platform/base/type_info.h"
#include "sdk/plugins_sdk_mgr.h"
#include "startup/file_info.h"

namespace game {
namespace {

struct Description {
  const wf::TypeInfo* info = &wf::TypeBuilder<PluginUC>("PluginUC")
                                  .Base(ChannelWrapper::Type())
                                  .Field("sid", &PluginUC::sid)
                                  .Method<&PluginUC::onInitSucc>("onInitSucc")
                                  .Method<&PluginUC::onInitFailed>("onInitFailed")
                                  .Method<&PluginUC::onLoginSucc>("onLoginSucc")
                                  .Method<&PluginUC::onLoginFailed>("onLoginFailed")
                                  .Method<&PluginUC::onLogoutFailed>("onLogoutFailed")
                                  .Method<&PluginUC::onExitSucc>("onExitSucc")
                                  .Method<&PluginUC::onExitCanceled>("onExitCanceled")
                                  .Method<&PluginUC::onCreateOrderSucc>("onCreateOrderSucc")
                                  .Method<&PluginUC::onPayUserExit>("onPayUserExit")
                                  .info();
};

}  // namespace

const wf::TypeInfo& PluginUC::Type() { return *wf::Lazy<Description>().info; }

void PluginUC::Init() {
  Listen<&PluginUC::UserPay>(PluginsSdkMgr::USERPAY, this);
  Listen<&PluginUC::UpGameInfo>(PluginsSdkMgr::ROLEUPGRADE, this);
}

SdkForm PluginUC::ReqSDKHttpLogin() {
  if (!IsSdkLogin()) return {};
  return {{"cmdID", "6007"}, {"checkID", CheckID()}, {"userType", UserTypeText()}, {"sid", sid}};
}

void PluginUC::OpenUserLogin() { CallJava("LoginUCMgr"); }

// With accountId "9", amount "6", cpOrderId "A1" and key "k", the hashed text is
// "accountId=9amount=6cpOrderId=A1k". No separator stands between pairs. The order is by character
// code, so upper-case letters sort before lower-case ones, and the order in which a caller lists
// the parameters does not matter.
std::string PluginUC::GetSign(const std::map<std::string, std::optional<std::string>>& parameters,
                              const std::string& key) {
  std::string text;
  for (const auto& [name, value] : parameters) {  // std::map walks names in ordinal order
    // The sign cannot cover itself, and the name match is case-sensitive. An absent value drops
    // the whole pair, whereas an empty string still adds "name=".
    if (name == "sign" || name == "signType" || !value) continue;
    text += name + "=" + *value;
  }
  text += key;
  // The "&" removal runs after the key is appended, so it also affects values and the key. The
  // values handed to Java keep their "&".
  return wf::ToLowerAscii(VSTools::GetMD5(wf::ReplaceAll(text, "&", "")));
}

void PluginUC::UserPay(ZEvent& ev) {
  auto s = Slots(ev, 14);
  if (!s) return;
  const auto& v = *s;
  // The key is looked up on each payment, and an empty one stops here, before any call to Java.
  std::string key = ChannelSetting("uc", "paySignKey");
  if (key.empty()) {
    EDebug::LogError("UC pay: the channel's pay-sign key is not set, nothing paid");
    return;
  }
  // The extra text and the address are built once and used for both the sign and the call, because
  // the sign holds only for exactly the values that are sent.
  std::string extra = PayExtra(v[7], v[4], v[3]);
  std::string notifyUrl = PayNotifyUrl();
  std::string sign = GetSign(
      {{"callbackInfo", extra}, {"amount", v[0]}, {"notifyUrl", notifyUrl}, {"cpOrderId", v[1]}, {"accountId", v[13]}},
      key);
  // The sign is not logged: with the parameters beside it, it would let anyone check guesses at the key.
  EDebug::Log("PayUCMgr: callbackInfo=" + extra + " amount=" + v[0] + " notifyUrl=" + notifyUrl + " cpOrderId=" + v[1] +
              " accountId=" + v[13] + " signType=MD5");
  // The arguments go by position, in an order unrelated to the sorted one used for signing. "MD5"
  // is sent but is not part of the signed text.
  CallJava("PayUCMgr", std::vector<std::string>{extra, v[0], notifyUrl, v[1], v[13], "MD5", sign});
}

void PluginUC::UpGameInfo(ZEvent& ev) {
  auto s = Slots(ev, 6);
  if (!s) return;
  const auto& v = *s;
  LoggedCall("UpGameInfoUC", {{"roleId", v[0]},
                              {"roleName", v[1]},
                              {"roleLv", v[2]},
                              {"CreatRoleTime", v[5]},
                              {"serverId", v[3]},
                              {"serverName", v[4]}});
}

void PluginUC::onInitSucc() { EDebug::Log("UC 初始化成功"); }
void PluginUC::onInitFailed(const std::string& message) { EDebug::Log("SDK 初始化失败！" + message); }

void PluginUC::onLoginSucc(const std::string& message) {
  sid = message;
  PluginsSdkMgr::Instance().ReqSDKHttpLogin();
}

void PluginUC::onLoginFailed(const std::string&) { EDebug::Log("UC login failed"); }
void PluginUC::OnLogoutSuccess(const std::string&) { Relogin(); }
void PluginUC::onLogoutFailed(const std::string& message) { EDebug::Log("SDK 用户退出失败！" + message); }
void PluginUC::onExitSucc() { wf::System::Instance().Quit(); }
void PluginUC::onExitCanceled(const std::string&) { EDebug::Log("UC exit cancelled"); }
// For this channel the order-created callback is what raises pay success, and leaving the pay
// screen raises pay failure; the inherited OnPaySuccess and OnPayFail are overridden to do
// nothing.
void PluginUC::onCreateOrderSucc(const std::string&) { RaisePaySuccess(); }
void PluginUC::onPayUserExit(const std::string&) { RaisePayFail(); }
void PluginUC::OnUserSwitchSuccess(const std::string&) { Relogin(); }

void PluginUC::Relogin() {
  sid.clear();
  // The callback captures this, so the plugin has to be alive whenever it runs.
  KRN::Logout([this] { OpenUserLogin(); });
}

}  // namespace game
