#include "sdk/channels/direct/plugin_yiwan.h"

#include "core/edebug.h"
#include "core/krn.h"
#include "platform/base/application.h"
#include "platform/base/type_info.h"
#include "sdk/plugins_sdk_mgr.h"

namespace game {
namespace {

struct Description {
  const wf::TypeInfo* info = &wf::TypeBuilder<PluginYiwan>("PluginYiwan")
                                  .Base(ChannelWrapper::Type())
                                  .Field("uid", &PluginYiwan::uid)
                                  .Field("token", &PluginYiwan::token)
                                  .info();
};

}  // namespace

const wf::TypeInfo& PluginYiwan::Type() { return *wf::Lazy<Description>().info; }

void PluginYiwan::Init() {
  Listen<&PluginYiwan::RecGotoGame>(PluginsSdkMgr::ROLEENTERGAME, this);
  Listen<&PluginYiwan::RecRoleUpLv>(PluginsSdkMgr::ROLEUPGRADE, this);
  Listen<&PluginYiwan::RecCreateRole>(PluginsSdkMgr::CREATEROLE, this);
  Listen<&PluginYiwan::UserPay>(PluginsSdkMgr::USERPAY, this);
}

SdkForm PluginYiwan::ReqSDKHttpLogin() {
  SdkForm form = CommonLoginForm(token);
  if (!form.empty()) form.emplace_back("userId", uid);
  return form;
}

void PluginYiwan::OpenUserLogin() { CallJava("LoginYiwanMgr"); }

void PluginYiwan::UserPay(ZEvent& ev) {
  auto s = Slots(ev, 9);
  if (!s) return;
  const auto& v = *s;
  auto fen = Scaled(v[0], 100);
  auto coins = Scaled(v[0], 10);
  if (!fen || !coins) return;
  LoggedCall("PayYiwanMgr", {{"fen", *fen},
                             {"extra", PayExtra(v[7], v[4], v[3])},
                             {"coins", *coins + "元宝"},
                             {"productName", v[2]},
                             {"serverName", v[8]},
                             {"roleName", v[5]},
                             {"orderId", v[1]}});
}

void PluginYiwan::PostData(const ZEvent& ev, const char* type) {
  auto s = Slots(ev, 6);
  if (!s) return;
  const auto& v = *s;
  LoggedCall("PostData", {{"type", type},
                          {"roleId", v[0]},
                          {"serverName", v[4]},
                          {"roleName", v[1]},
                          {"roleLv", v[2]},
                          {"CreatRoleTime", v[5]}});
}

void PluginYiwan::RecGotoGame(ZEvent& ev) { PostData(ev, "1"); }
void PluginYiwan::RecRoleUpLv(ZEvent& ev) { PostData(ev, "2"); }
void PluginYiwan::RecCreateRole(ZEvent& ev) { PostData(ev, "3"); }

void PluginYiwan::OnLoginSuccess(const std::string& message) {
  auto parts = Parts(message, "*");
  if (parts.size() < 2) {
    EDebug::LogError("Yiwan login message has too few parts, ignored");
    return;
  }
  uid = parts[0];
  token = parts[1];
  PluginsSdkMgr::Instance().ReqSDKHttpLogin();
}

void PluginYiwan::OnLoginFail(const std::string&) { EDebug::Log("Yiwan login failed"); }
void PluginYiwan::OnPaySuccess(const std::string&) { PaidWithText(); }
void PluginYiwan::OnPayFail(const std::string&) { FailedWithText("支付失败"); }

// The uid stays until the next login overwrites it; only the token decides the login.
void PluginYiwan::OnLogoutSuccess(const std::string&) {
  token.clear();
  KRN::Logout([this] { OpenUserLogin(); });
}

void PluginYiwan::OnExitGameSuccess(const std::string&) { EDebug::Log("Yiwan exit"); }

}  // namespace game
