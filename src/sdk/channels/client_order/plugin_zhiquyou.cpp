/*
 * Bridges a channel that logs in by user id and tells the player how a payment ended. Entering the
 * game and levelling up send a role report, while creating a role does not. Pay results show a
 * floating text and then go through the shared handling. A logout forgets the login and leads back
 * to the login screen.
 */
#include "core/edebug.h"
#include "core/krn.h"
#include "platform/base/application.h"
#include "platform/base/type_info.h"
#include "sdk/channels/client_order/full_callback_wrappers.h"
#include "ui/float_text_mgr.h"

namespace game {
namespace {

struct Description {
  const wf::TypeInfo* info = &wf::TypeBuilder<PluginZhiquyou>("PluginZhiquyou").Base(ChannelWrapper::Type()).info();
};

// The player's short message over the screen, also kept in the log.
void Float(const std::string& text) {
  EDebug::Log("Float_normal: " + text);
  // Without a text manager the message is still in the log, since that line ran first.
  if (FloatTextMgr* floats = KRN::FloatTextMgr()) floats->FloatText(FLOAT_TEXT_ID::Float_normal, 0, {wf::Value(text)});
}

}  // namespace

const wf::TypeInfo& PluginZhiquyou::Type() { return *wf::Lazy<Description>().info; }

void PluginZhiquyou::Init() {
  Listen<&PluginZhiquyou::UserPay>("USERPAY", this);
  Listen<&PluginZhiquyou::RolelvUpinfo>("ROLEENTERGAME", this);
  Listen<&PluginZhiquyou::RolelvUpinfo>("ROLEUPGRADE", this);
}

// The login server checks this channel by user id; "token" is the word itself.
SdkForm PluginZhiquyou::ReqSDKHttpLogin() {
  return LoginForm({{"token", "token"}, {"checkID", CheckID()}, {"userType", UserTypeText()}, {"userid", user_id}});
}

// The login stays held through a failed login and an exit.
void PluginZhiquyou::OnLoginFail(const std::string&) { EDebug::Log("SDK login fail"); }
void PluginZhiquyou::OnExitGameSuccess(const std::string&) {}
// Left empty: a failed logout writes no line here and keeps the held login.
void PluginZhiquyou::OnLogoutFail(const std::string&) {}

void PluginZhiquyou::OnLogoutSuccess(const std::string&) {
  // The login is forgotten before the login screen is asked for, so the old one is no longer held
  // when it opens.
  ForgetLogin();
  isOut = true;
  BackToLogin([this] { OpenUserLogin(); });
}

void PluginZhiquyou::OnPaySuccess(const std::string& message) {
  Float("支付成功");
  FullCallbackWrapper::OnPaySuccess(message);
}

void PluginZhiquyou::OnPayFail(const std::string& message) {
  // The host's message is appended as it comes; when empty, the player sees just the fixed words.
  Float("支付失败" + message);
  FullCallbackWrapper::OnPayFail(message);
}

void PluginZhiquyou::RolelvUpinfo(ZEvent& ev) {
  auto s = RoleArgs(ev, {kRoleName, kRoleLv, kServerId, kServerName, kCurGlodNum, kWelcomeAddress, kVipLevel});
  // An event refused by RoleArgs makes no Java call.
  if (!s) return;
  const auto& r = *s;
  CallJavaTexts("UpGameInfoZhiquyou", {r[kRoleName], r[kRoleLv], r[kServerId], r[kServerName], r[kCurGlodNum],
                                       r[kWelcomeAddress], r[kVipLevel]});
}

void PluginZhiquyou::Pay(const PayInfo& p) {
  std::string extra = Extra("{0}:{1}:{2}", {p.serverId, p.roleId, p.productType});
  // An empty VIP level goes out as "0", so this position never carries an empty text. The extra
  // for server 3, role 77 and type 1 is "3:77:1".
  CallJavaTexts("PayZhiquyou", {p.curGlod, p.vipLv.empty() ? "0" : p.vipLv, p.tempId, p.productName, p.amount, extra});
}

}  // namespace game
