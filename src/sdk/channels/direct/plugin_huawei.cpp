/*
 * Carries a Huawei login from the Java side to the game's HTTP login, and game payments and role
 * events back to Java. OnLoginSuccess splits the callback message into four fields and then asks
 * PluginsSdkMgr for the login, whose form ReqSDKHttpLogin builds from those same fields. Init ties
 * the pay and role events to their handlers. Logout and account switch both end in Relogin, which
 * wipes the fields before a new login opens.
 */
#include "sdk/channels/direct/plugin_huawei.h"

#include "core/edebug.h"
#include "core/krn.h"
#include "platform/base/application.h"
#include "platform/base/type_info.h"
#include "sdk/plugins_sdk_mgr.h"

namespace game {
namespace {

struct Description {
  const wf::TypeInfo* info = &wf::TypeBuilder<PluginHuawei>("PluginHuawei")
                                  .Base(ChannelWrapper::Type())
                                  .Field("gameAuthSign", &PluginHuawei::gameAuthSign)
                                  .Field("playerId", &PluginHuawei::playerId)
                                  .Field("appid", &PluginHuawei::appid)
                                  .Field("ts", &PluginHuawei::ts)
                                  .info();
};

}  // namespace

const wf::TypeInfo& PluginHuawei::Type() { return *wf::Lazy<Description>().info; }

void PluginHuawei::Init() {
  Listen<&PluginHuawei::UserPay>(PluginsSdkMgr::USERPAY, this);
  Listen<&PluginHuawei::RolelvUpinfo>(PluginsSdkMgr::ROLEUPGRADE, this);
  Listen<&PluginHuawei::RolelvUpinfo>(PluginsSdkMgr::ROLEENTERGAME, this);
  Listen<&PluginHuawei::RolelvUpinfo>(PluginsSdkMgr::CREATEROLE, this);
}

SdkForm PluginHuawei::ReqSDKHttpLogin() {
  if (!IsSdkLogin()) return {};
  // The form key is "appId" while the member is appid; the two spellings are separate names, so
  // renaming the member must not change the key.
  return {{"cmdID", "6007"},
          {"checkID", CheckID()},
          {"userType", UserTypeText()},
          {"gameAuthSign", gameAuthSign},
          {"playerId", playerId},
          {"appId", appid},
          {"ts", ts}};
}

void PluginHuawei::OpenUserLogin() {
  CallJava("CheckUpdateHuawei");
  CallJava("LoginHuaweiMgr");
}

void PluginHuawei::UserPay(ZEvent& ev) {
  auto s = Slots(ev, 8);
  if (!s) return;
  const auto& v = *s;
  // The amount is checked before anything goes to Java: if Scaled gives no result, no payment is
  // started. The price is built as text, so "6" goes out as "6.00", and v[0] has to be a whole
  // number.
  auto coins = Scaled(v[0], 10);
  if (!coins) return;
  LoggedCall("PayHuaweiMgr", {{"price", v[0] + ".00"},
                              {"productName", v[2]},
                              {"coins", *coins + "元宝"},
                              {"orderId", v[1]},
                              {"extra", PayExtra(v[7], v[4], v[3])},
                              {"notifyUrl", PayNotifyUrl()}});
}

void PluginHuawei::RolelvUpinfo(ZEvent& ev) {
  auto s = Slots(ev, 10);
  if (!s) return;
  const auto& v = *s;
  PlainCall("UpGameInfoHuawei", {{"roleLv", v[2]}, {"roleName", v[1]}, {"serverName", v[4]}, {"unionName", v[9]}});
}

void PluginHuawei::OnLoginSuccess(const std::string& message) {
  auto parts = Parts(message, "*");
  // Parts beyond the fourth are ignored. A shorter message returns before any assignment, so the
  // fields are never half replaced.
  if (parts.size() < 4) {
    EDebug::LogError("Huawei login message has too few parts, ignored");
    return;
  }
  gameAuthSign = parts[0];
  playerId = parts[1];
  appid = parts[2];
  ts = parts[3];
  PluginsSdkMgr::Instance().ReqSDKHttpLogin();
}

void PluginHuawei::OnLoginFail(const std::string&) { EDebug::Log("Huawei login failed"); }
void PluginHuawei::OnPaySuccess(const std::string&) { PaidWithText(); }
void PluginHuawei::OnPayFail(const std::string& message) { FailedWithText("支付失败" + message); }
void PluginHuawei::OnLogoutFail(const std::string& message) { EDebug::Log("SDK 用户退出失败！" + message); }
void PluginHuawei::OnLogoutSuccess(const std::string&) { Relogin(); }
void PluginHuawei::OnUserSwitchSuccess(const std::string&) { Relogin(); }

// A re-login skips the update check that the first opening makes.
void PluginHuawei::Relogin() {
  // The fields go before the logout starts, so the login that follows cannot pick up the old
  // account's values.
  gameAuthSign.clear();
  playerId.clear();
  appid.clear();
  ts.clear();
  KRN::Logout([] { CallJava("LoginHuaweiMgr"); });
}

}  // namespace game
