#include "sdk/channels/direct/plugins_taiqi.h"

#include "core/edebug.h"
#include "core/krn.h"
#include "platform/base/application.h"
#include "platform/base/system.h"
#include "platform/base/type_info.h"
#include "sdk/plugins_sdk_mgr.h"

namespace game {
namespace {

struct Description {
  const wf::TypeInfo* info = &wf::TypeBuilder<PluginsTaiqi>("PluginsTaiqi")
                                  .Base(ChannelWrapper::Type())
                                  .Method<&PluginsTaiqi::OnPayCancel>("OnPayCancel")
                                  .Method<&PluginsTaiqi::setLogOut>("setLogOut")
                                  .Method<&PluginsTaiqi::setLogIn>("setLogIn")
                                  .info();
};

constexpr std::size_t kOpenIdSlot = 13;

// The open id is optional in the pay event: the channel takes the word "null" for a missing one.
std::string OpenIdOf(const ZEvent& ev) {
  if (!ev.args || ev.args->size() <= kOpenIdSlot || (*ev.args)[kOpenIdSlot].IsNone()) return "null";
  return (*ev.args)[kOpenIdSlot].ToText();
}

}  // namespace

std::optional<PluginsTaiqi::LoginResult> PluginsTaiqi::LoginResult::FromMessage(const std::string& message) {
  auto parts = Parts(message, "*");
  if (parts.size() < 5) return std::nullopt;
  return LoginResult{parts[0], parts[1], parts[2], parts[3], parts[4]};
}

void PluginsTaiqi::LoginResult::Clear() {
  token.clear();
  channelId.clear();
  userId.clear();
  channelAction.clear();
  extInfo.clear();
}

const wf::TypeInfo& PluginsTaiqi::Type() { return *wf::Lazy<Description>().info; }

void PluginsTaiqi::Init() {
  Listen<&PluginsTaiqi::RecCreateRole>(PluginsSdkMgr::CREATEROLE, this);
  Listen<&PluginsTaiqi::RecRoleUpLv>(PluginsSdkMgr::ROLEUPGRADE, this);
  Listen<&PluginsTaiqi::RecGotoGame>(PluginsSdkMgr::ROLEENTERGAME, this);
  Listen<&PluginsTaiqi::UserPay>(PluginsSdkMgr::USERPAY, this);
}

const std::string& PluginsTaiqi::LoginField() const {
  static const std::string kNone;
  return loginResult ? loginResult->token : kNone;
}

// Before any login the record's keys go out empty.
SdkForm PluginsTaiqi::ReqSDKHttpLogin() {
  LoginResult held = loginResult.value_or(LoginResult{});
  SdkForm form = CommonLoginForm(held.getToken());
  if (form.empty()) return form;
  form.emplace_back("channelId", held.getChannelId());
  form.emplace_back("userId", held.getUserId());
  form.emplace_back("channelAction", held.getChannelAction());
  form.emplace_back("extInfo", held.getExtInfo());
  return form;
}

void PluginsTaiqi::OpenUserLogin() { CallJava("LoginTqMgr"); }

void PluginsTaiqi::UserPay(ZEvent& ev) {
  auto s = Slots(ev, 10);
  if (!s) return;
  const auto& v = *s;
  auto coins = Scaled(v[0], 10);
  if (!coins) return;
  LoggedCall("PayTqMgr", {{"tempId", v[9]},
                          {"coins", *coins + "元宝"},
                          {"openId", OpenIdOf(ev)},
                          {"gameName", ChannelSetting("taiqi", "gameName")},
                          {"vendorName", ChannelSetting("taiqi", "vendorName")},
                          {"", ""},
                          {"", ""},
                          {"productName", v[2]},
                          {"extra", PayExtra(v[7], v[4], v[3])},
                          {"amount", v[0]},
                          {"notifyUrl", PayNotifyUrl()}});
}

void PluginsTaiqi::SumitChannelData(const ZEvent& ev, const char* type) {
  auto s = Slots(ev, 10);
  if (!s) return;
  const auto& v = *s;
  PlainCall("SumitChannelData", {{"type", type},
                                 {"roleId", v[0]},
                                 {"roleName", v[1]},
                                 {"roleLv", v[2]},
                                 {"serverId", v[3]},
                                 {"serverName", v[4]},
                                 {"Balance", v[7]},
                                 {"unionName", v[9]},
                                 {"VipLevel", v[8]},
                                 {"CreatRoleTime", v[5]}});
}

void PluginsTaiqi::RecCreateRole(ZEvent& ev) { SumitChannelData(ev, "0"); }
void PluginsTaiqi::RecGotoGame(ZEvent& ev) { SumitChannelData(ev, "1"); }
void PluginsTaiqi::RecRoleUpLv(ZEvent& ev) { SumitChannelData(ev, "3"); }

void PluginsTaiqi::OnLoginSuccess(const std::string& message) {
  auto record = LoginResult::FromMessage(message);
  if (!record) {
    EDebug::LogError("Taiqi login message has too few parts, ignored");
    return;
  }
  loginResult = std::move(record);
  PluginsSdkMgr::Instance().ReqSDKHttpLogin();
}

void PluginsTaiqi::ClearRecord() {
  if (loginResult) loginResult->Clear();
}

void PluginsTaiqi::OnLoginFail(const std::string&) {
  ClearRecord();
  EDebug::Log("Taiqi login failed");
}

void PluginsTaiqi::OnPaySuccess(const std::string&) { PaidWithText(); }
void PluginsTaiqi::OnPayFail(const std::string&) { FailedWithText("支付失败"); }
void PluginsTaiqi::OnPayCancel(const std::string&) { FailedWithText("支付取消"); }

void PluginsTaiqi::OnExitGameSuccess(const std::string&) {
  ClearRecord();
  wf::System::Instance().Quit();
}

void PluginsTaiqi::OnLogoutSuccess(const std::string&) {
  ClearRecord();
  KRN::Logout([] { CallJava("LoginTqMgr"); });
}

void PluginsTaiqi::setLogOut(const std::string& message) { OnLogoutSuccess(message); }
void PluginsTaiqi::setLogIn(const std::string&) { CallJava("LoginTqMgr"); }

}  // namespace game
