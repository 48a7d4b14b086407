/*
 * Turns the channel's login, account switch and logout messages into game logins, and sends role
 * data and purchases back to its Java side. Login and switch fill the same three fields, openid,
 * token and sign, from which the game then logs in. They differ in the way there: a login is sent
 * at once, a switch goes through the login scene first.
 */
#include "platform/base/application.h"
#include "platform/base/type_info.h"
#include "sdk/channels/client_order/collect_data_wrappers.h"

namespace game {
namespace {

struct Description {
  const wf::TypeInfo* info = &wf::TypeBuilder<PluginYiwanSuper>("PluginYiwanSuper")
                                  .Base(ChannelWrapper::Type())
                                  .Method<&PluginYiwanSuper::OnLoginCancel>("OnLoginCancel")
                                  .Method<&PluginYiwanSuper::OnGameSwitchSuccess>("OnGameSwitchSuccess")
                                  .info();
};

// The channel's answer when it has no account switch.
constexpr const char* kNoSwitch = "没有切换账号功能";

}  // namespace

const wf::TypeInfo& PluginYiwanSuper::Type() { return *wf::Lazy<Description>().info; }

void PluginYiwanSuper::OnLoginSuccess(const std::string& message) {
  if (TakeFields(message, {&openid, &token, &sign})) SendLogin();
}

void PluginYiwanSuper::OnLogoutSuccess(const std::string& message) {
  // The answer is compared as a whole text, so it has to match the constant exactly. On that
  // answer nothing is called, as there is no switch to open.
  if (message != kNoSwitch) CallJava("SwitchAccYiwanSuper");
}

// The channel switched to another account and logged it in: the game logs in with it from its login scene.
void PluginYiwanSuper::OnUserSwitchSuccess(const std::string& message) {
  if (TakeFields(message, {&openid, &token, &sign}, "account switch")) BackToLogin(SendLogin);
}

void PluginYiwanSuper::OnPayFail(const std::string&) { RaisePayFail(); }

void PluginYiwanSuper::Report(const ZEvent& ev, const char* type) {
  auto s = Slots(ev, 5);
  if (!s) return;
  const auto& r = *s;
  // The event's slots are reordered for the Java method: slots 3 and 4 come right after the type,
  // then 0, 1 and 2.
  CallJavaTexts("collectDataYiwanSuper", {type, r[3], r[4], r[0], r[1], r[2], ""});
}

void PluginYiwanSuper::Pay(const PayInfo& p) {
  // An amount of 6 gives 60 coins. The channel receives both the amount and the coins, and no
  // purchase is sent when the amount cannot be scaled.
  auto coins = ScaledAmount(p.amount, 10);
  if (!coins) return;
  std::string extra = Extra("{0}:{1}:{2}:{3}", {p.serverId, p.roleId, p.productType, p.orderId});
  CallJavaTexts("PayYiwanSuper", {p.amount, p.serverId, std::to_string(*coins), p.productName, extra});
}

}  // namespace game
