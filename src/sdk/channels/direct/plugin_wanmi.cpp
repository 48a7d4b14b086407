/*
 * Accepts a three-part login message, keeps its fields and asks PluginsSdkMgr for the HTTP login,
 * whose form carries the token and the user id. Logout wipes the three fields.
 */
#include "core/edebug.h"
#include "core/krn.h"
#include "platform/base/application.h"
#include "platform/base/type_info.h"
#include "sdk/channels/direct/minimal_wrappers.h"
#include "sdk/plugins_sdk_mgr.h"

namespace game {
namespace {

using W = PluginWanmi;

struct WanmiDescription {
  const wf::TypeInfo* info = &wf::TypeBuilder<W>("PluginWanmi").Base(ChannelWrapper::Type()).info();
};

}  // namespace

const wf::TypeInfo& PluginWanmi::Type() { return *wf::Lazy<WanmiDescription>().info; }

void PluginWanmi::Init() {
  Listen<&W::UserPay>(PluginsSdkMgr::USERPAY, this);
  Listen<&W::LoginUpinfo>(PluginsSdkMgr::ROLEENTERGAME, this);
  Listen<&W::RolelvUpinfo>(PluginsSdkMgr::ROLEUPGRADE, this);
}

SdkForm PluginWanmi::ReqSDKHttpLogin() {
  SdkForm form = CommonLoginForm(usertoken);
  // The user id joins only a form that already has content; an empty one is returned as it is.
  if (!form.empty()) form.emplace_back("userid", userid);
  return form;
}

// The login server checks the token; the client lets every login through.
bool PluginWanmi::IsLoginSuccess(bool) { return true; }

void PluginWanmi::UserPay(ZEvent&) {}
void PluginWanmi::LoginUpinfo(ZEvent&) {}
void PluginWanmi::RolelvUpinfo(ZEvent&) {}

void PluginWanmi::OnLoginSuccess(const std::string& message) {
  EDebug::Log("SDK登录成功！！");
  auto fields = Parts(message, "*");
  // "7*Ann*t1" gives userid "7", nickname "Ann" and usertoken "t1"; further parts are ignored. A
  // shorter message leaves the stored fields as they were and sends no login request.
  if (fields.size() < 3) {
    EDebug::LogError("SDK login message with too few parts, ignored");
    return;
  }
  userid = fields[0];
  nickname = fields[1];
  usertoken = fields[2];
  PluginsSdkMgr::Instance().ReqSDKHttpLogin();
}

void PluginWanmi::OnLogoutSuccess(const std::string&) {
  userid.clear();
  nickname.clear();
  usertoken.clear();
  // The callback is empty, so this handler does not open a new login itself.
  KRN::Logout([] {});
}

}  // namespace game
