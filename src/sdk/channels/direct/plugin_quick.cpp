/*
 * Links the game to the Quick SDK: login messages become stored fields and a login request, and
 * game events become Java calls with fixed argument positions. Plain and OPPO logins share
 * TakeLogin, vivo ones use TakeVivoLogin, and both store the fields before requesting the HTTP
 * login that reads them. An account switch first logs the game out and then follows the same path.
 * Logout forgets the stored fields and hands over a callback that opens the login again.
 */
#include "sdk/channels/direct/plugin_quick.h"

#include "core/edebug.h"
#include "core/krn.h"
#include "platform/base/application.h"
#include "platform/base/device.h"
#include "platform/base/system.h"
#include "platform/base/type_info.h"
#include "sdk/plugins_sdk_mgr.h"
#include "startup/call_js_api.h"

namespace game {
namespace {

using Q = PluginQuick;

struct QuickDescription {
  const wf::TypeInfo* info = &wf::TypeBuilder<Q>("PluginQuick")
                                  .Base(ChannelWrapper::Type())
                                  .Method<&Q::VivoLoginSuccess>("VivoLoginSuccess")
                                  .Method<&Q::VivoUserSwitchSuccess>("VivoUserSwitchSuccess")
                                  .Method<&Q::OnPayCancel>("OnPayCancel")
                                  .Method<&Q::Quick_Exit>("Quick_Exit")
                                  .info();
};

// Package identifiers whose Quick build must be told of a logout itself.
bool TellsQuickOfLogout() {
  // The first identifier must stand at the start of the package name, while the second may appear
  // anywhere in it.
  std::string package = wf::Device::Instance().applicationIdentifier();
  return package.starts_with("com.tencent") || package.find("com.vmk.ribet.baidu") != std::string::npos;
}

struct ScriptSlot {
  std::function<void(const std::string&, const std::string&)> call =
      [](const std::string& function, const std::string& text) { CallJSApi::CallJsFun(function, {wf::Value(text)}); };
};

void OppoData(const std::string& text) { PluginQuick::CallScript()("OppoData", text); }

}  // namespace

const wf::TypeInfo& PluginQuick::Type() { return *wf::Lazy<QuickDescription>().info; }

// Returns a reference to the shared slot, so assigning to it replaces the script call for every
// later OppoData.
std::function<void(const std::string&, const std::string&)>& PluginQuick::CallScript() {
  return wf::Lazy<ScriptSlot>().call;
}

void PluginQuick::Init() {
  Listen<&Q::RoleEnterGame>(PluginsSdkMgr::ROLEENTERGAME, this);
  Listen<&Q::CreatRole>(PluginsSdkMgr::CREATEROLE, this);
  Listen<&Q::RoleUpgrade>(PluginsSdkMgr::ROLEUPGRADE, this);
  Listen<&Q::UserPay>(PluginsSdkMgr::USERPAY, this);
  Listen<&Q::OpenOPPOCommUnity>("OPEN_OPPO_COMMUNITY", this);
}

SdkForm PluginQuick::ReqSDKHttpLogin() {
  SdkForm form = CommonLoginForm(session);
  // An empty form stays empty; adding the user id regardless would turn it into a form with one
  // lone field.
  if (!form.empty()) form.emplace_back("userid", uid);
  return form;
}

void PluginQuick::OpenUserLogin() { CallJava("LoginQuickMgr"); }

void PluginQuick::SendRole(const ZEvent& ev, const char* isCreate) {
  // The index list names exactly the slots read below, with slot 6 left out. Code that reads
  // another slot has to add it here too.
  auto slots = Slots(ev, 15, {0, 1, 2, 3, 4, 5, 7, 8, 9, 14});
  if (!slots) return;
  const auto& s = *slots;
  std::vector<std::string> args{s[3], s[4], s[1], s[0], s[7], s[8], s[2], s[9], s[5], s[14]};
  // Ten values are padded with seven empty strings to seventeen, which puts isCreate in position
  // eighteen. If a value is added above, the padding shrinks and the flag stays in place.
  args.resize(17);
  args.emplace_back(isCreate);
  CallJava("SetGameRoleInfoQuickMgr", args);
}

void PluginQuick::CreatRole(ZEvent& ev) { SendRole(ev, "1"); }
void PluginQuick::RoleEnterGame(ZEvent& ev) { SendRole(ev, "0"); }
void PluginQuick::RoleUpgrade(ZEvent& ev) { SendRole(ev, "0"); }

void PluginQuick::UserPay(ZEvent& ev) {
  // The product name and coin count ride in two slots beyond the pay record; a shorter event sends the record's own.
  bool extended = ev.args && ev.args->size() >= 17;
  // Each layout lists just the slots it reads: the long one leaves out 2, 13 and 14, the short one
  // 13. An event of 16 arguments still counts as short, because slot 16 is needed as well as 15.
  auto slots = extended ? Slots(ev, 17, {0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 15, 16})
                        : Slots(ev, 15, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14});
  if (!slots) return;
  const auto& s = *slots;
  // The name and the coins must come from the same layout: slots 15 and 16 together, or 2 and 14.
  const std::string& productName = extended ? s[15] : s[2];
  const std::string& coins = extended ? s[16] : s[14];
  // Fourteen arguments by position. The last joins three slots, so s[7]="5", s[4]="88" and
  // s[3]="2" give "5:88:2".
  CallJava("PayQuickMgr", std::vector<std::string>{s[7], s[8], s[5], s[4], s[6], s[11], s[12], s[10], s[1], productName,
                                                   coins, s[0], s[9], s[7] + ":" + s[4] + ":" + s[3]});
}

void PluginQuick::OpenOPPOCommUnity(ZEvent&) { CallJava("OPPOCommUnity"); }
void PluginQuick::Quick_Exit() { CallJava("Override_onBackPressed"); }

void PluginQuick::TakeLogin(const std::string& message, bool announceOppo) {
  auto fields = Parts(message, "*");
  // Exactly two or four parts are accepted. "u1*s1" sets uid and session; "u1*s1*7*a9" also sets
  // channel and adid and sends "oppo_quick:7:a9" to the script. Three parts fit neither form and
  // are dropped before any field changes.
  if (fields.size() != 2 && fields.size() != 4) {
    // Logging in with what the last account left would sign the new player in as the old one.
    EDebug::LogError("Quick login message of " + std::to_string(fields.size()) + " parts, ignored");
    return;
  }
  uid = fields[0];
  session = fields[1];
  if (fields.size() == 4) {
    channel = fields[2];
    adid = fields[3];
    OppoData("oppo_quick:" + channel + ":" + adid);
    if (announceOppo) ZEventCenter::DispatchEvent(ZEvent(OPPOLOGIN, wf::Value("1")));
  }
  PluginsSdkMgr::Instance().ReqSDKHttpLogin();
}

void PluginQuick::TakeVivoLogin(const std::string& message) {
  auto fields = Parts(message, "*");
  // Five parts are required although the first four are the ones used, so a four-part message,
  // valid in TakeLogin, is refused here.
  if (fields.size() < 5) {
    EDebug::LogError("Quick vivo login message of " + std::to_string(fields.size()) + " parts, ignored");
    return;
  }
  uid = fields[0];
  session = fields[1];
  channel = fields[2];
  adid = fields[3];
  OppoData("vivo_quick:" + channel + ":" + adid);
  PluginsSdkMgr::Instance().ReqSDKHttpLogin();
}

void PluginQuick::OnLoginSuccess(const std::string& message) {
  EDebug::Log("Quick 登录成功 " + std::to_string(RealTime()));
  TakeLogin(message, true);
}

void PluginQuick::VivoLoginSuccess(const std::string& message) {
  EDebug::Log("Quick vivo 登录成功 " + std::to_string(RealTime()));
  TakeVivoLogin(message);
}

void PluginQuick::OnUserSwitchSuccess(const std::string& message) {
  EDebug::Log("Quick 切换账号成功 " + std::to_string(RealTime()));
  // The logout comes before the new fields are stored and the login is requested; the other way
  // round it would follow the new account's login request. It runs whatever the message holds.
  KRN::Logout();
  TakeLogin(message, false);
}

void PluginQuick::VivoUserSwitchSuccess(const std::string& message) {
  EDebug::Log("Quick vivo 切换账号成功 " + std::to_string(RealTime()));
  KRN::Logout();
  TakeVivoLogin(message);
}

void PluginQuick::Forget() {
  for (std::string* field : {&uid, &session, &channel, &adid}) field->clear();
}

void PluginQuick::OnLoginFail(const std::string&) { Forget(); }
// A failed switch drops the session but keeps uid, channel and adid, unlike a failed login, which
// forgets all four.
void PluginQuick::OnUserSwitchFail(const std::string&) { session.clear(); }

void PluginQuick::OnLogoutSuccess(const std::string&) {
  EDebug::Log("Quick 用户退出成功 " + std::to_string(RealTime()));
  // The old account's fields are gone before either logout call, and the login screen is opened
  // from the callback given to KRN::Logout, not directly.
  Forget();
  if (TellsQuickOfLogout()) CallJava("LogoutQuickMgr");
  KRN::Logout([] { CallJava("LoginQuickMgr"); });
}

// A cancelled payment takes the same path as a failed one.
void PluginQuick::OnPayCancel(const std::string& message) { OnPayFail(message); }

void PluginQuick::OnExitGameSuccess(const std::string&) {
  session.clear();
  wf::System::Instance().Quit();
}

}  // namespace game
