/*
 * Joins the 360 channel's host to the game's events and its HTTP login. Init subscribes to the pay
 * and role events, whose text slots are repacked as named values for Java. A login message becomes
 * the token and at once starts the HTTP login, whose form is built from that same token. A user
 * switch empties the token, logs the game out and opens the channel's login again.
 */
#include "sdk/channels/direct/plugin_360.h"

#include "core/edebug.h"
#include "core/krn.h"
#include "platform/base/application.h"
#include "platform/base/device.h"
#include "platform/base/type_info.h"
#include "sdk/plugins_sdk_mgr.h"

namespace game {
namespace {

struct Description {
  const wf::TypeInfo* info =
      &wf::TypeBuilder<Plugin360>("Plugin360").Base(ChannelWrapper::Type()).Field("token", &Plugin360::token).info();
};

}  // namespace

const wf::TypeInfo& Plugin360::Type() { return *wf::Lazy<Description>().info; }

void Plugin360::Init() {
  Listen<&Plugin360::UserPay>(PluginsSdkMgr::USERPAY, this);
  Listen<&Plugin360::RecCreateRole>(PluginsSdkMgr::CREATEROLE, this);
  Listen<&Plugin360::RecRoleUpLv>(PluginsSdkMgr::ROLEUPGRADE, this);
  Listen<&Plugin360::RecGotoGame>(PluginsSdkMgr::ROLEENTERGAME, this);
}

SdkForm Plugin360::ReqSDKHttpLogin() { return CommonLoginForm(token); }

void Plugin360::OpenUserLogin() { CallJava("Login360Mgr"); }

// Slot 13 is the highest one read, hence the request for 14. Without the slots, or when the amount
// can't be scaled, the method returns before calling Java, so no purchase is opened with a missing
// price.
void Plugin360::UserPay(ZEvent& ev) {
  auto s = Slots(ev, 14);
  if (!s) return;
  const auto& v = *s;
  // The event's amount is multiplied by 100 to give fen: an amount of 6 goes out as 600.
  auto fen = Scaled(v[0], 100);
  if (!fen) return;
  LoggedCall("Pay360Mgr", {{"fen", *fen},
                           {"productName", v[2]},
                           {"tempId", v[9]},
                           {"notifyUrl", PayNotifyUrl()},
                           {"appName", wf::Device::Instance().productName()},
                           {"roleName", v[5]},
                           {"roleId", v[4]},
                           {"extra", PayExtra(v[7], v[4], v[3])},
                           {"orderId", v[1]},
                           {"serverId", v[7]},
                           {"serverName", v[8]},
                           {"rate", "10"},
                           {"coinName", "元宝"},
                           {"roleLv", v[6]},
                           {"curGlod", v[12]},
                           {"vipLv", v[11]},
                           {"unionName", v[10]},
                           {"openId", v[13]}});
}

// The three role handlers share this body and differ in the type text alone. These events order
// their slots differently from the pay event: the role id is in slot 0 and the server id in slot
// 3, where UserPay reads them from slots 4 and 7. Indexes can't be copied from one method to the
// other.
void Plugin360::UpGameInfo(const ZEvent& ev, const char* type) {
  auto s = Slots(ev, 16);
  if (!s) return;
  const auto& v = *s;
  LoggedCall("UpGameInfo360", {{"type", type},
                               {"BuddyListToJson_360", v[15]},
                               {"GoldID", v[11]},
                               {"curGlodNum", v[12]},
                               {"serverId", v[3]},
                               {"serverName", v[4]},
                               {"roleId", v[0]},
                               {"roleName", v[1]},
                               {"", "无"},
                               {"roleLv", v[2]},
                               {"Power", v[13]},
                               {"VipLevel", v[8]},
                               {"UnionID", v[14]},
                               {"unionName", v[9]},
                               {"", "无"}});
}

void Plugin360::RecCreateRole(ZEvent& ev) { UpGameInfo(ev, "createRole"); }
void Plugin360::RecRoleUpLv(ZEvent& ev) { UpGameInfo(ev, "levelUp"); }
void Plugin360::RecGotoGame(ZEvent& ev) { UpGameInfo(ev, "enterServer"); }

// The channel's token has no parts: a message holding "*" is still one token.
void Plugin360::OnLoginSuccess(const std::string& message) {
  // The token has to be stored before the request, because the login form is made from it.
  token = message;
  PluginsSdkMgr::Instance().ReqSDKHttpLogin();
}

void Plugin360::OnLoginFail(const std::string&) { EDebug::Log("360 login failed"); }
void Plugin360::OnPaySuccess(const std::string&) { PaidWithText(); }
void Plugin360::OnPayFail(const std::string& message) { FailedWithText("支付失败" + message); }

void Plugin360::OnUserSwitchSuccess(const std::string&) {
  // Emptied before the logout starts, so the old account's token is gone by the time the callback
  // opens the login again.
  token.clear();
  KRN::Logout([this] { OpenUserLogin(); });
}

}  // namespace game
