/*
 * Passes game events to the Java SDK nearly unchanged and keeps one login token from its
 * callbacks. A login message that is not a repeat becomes tokenId and triggers the HTTP login,
 * whose form is built from it. isOpenUserSwitch links OpenUserSwitch to the callback that answers
 * it, telling a switch opened here from one made on the channel's own screen. Most steps log the
 * time since startup.
 */
#include "sdk/channels/direct/plugin_vizi.h"

#include "core/edebug.h"
#include "core/krn.h"
#include "platform/base/application.h"
#include "platform/base/clock.h"
#include "platform/base/type_info.h"
#include "sdk/plugins_sdk_mgr.h"

namespace game {
namespace {

using P = PluginVizi;

// The contract's callback names (OnLoginSuccess ...) come with the base description; the operations whose
// arguments only scripts can hand over are added by the script bindings.
struct ViziDescription {
  // The builder itself is kept, not just its result, so that Description can hand it out for
  // additions; Type reads from the same builder.
  wf::TypeBuilder<P> builder = wf::TypeBuilder<P>("PluginVizi")
                                   .Base(ChannelWrapper::Type())
                                   .Field("tokenId", &P::tokenId)
                                   .Method<&P::OnDestory>("OnDestory")
                                   .Method<&P::OpenUserSwitch>("OpenUserSwitch");
};

std::string Now() { return " " + std::to_string(wf::Clock::Instance().realtimeSinceStartup()); }

}  // namespace

const wf::TypeInfo& PluginVizi::Type() { return wf::Lazy<ViziDescription>().builder.info(); }

wf::TypeBuilder<PluginVizi>& PluginVizi::Description() { return wf::Lazy<ViziDescription>().builder; }

void PluginVizi::Init() {
  EDebug::Log("PluginVizi Init" + Now());
  Listen<&P::RoleEnterGame>(PluginsSdkMgr::ROLEENTERGAME, this);
  Listen<&P::CreatRole>(PluginsSdkMgr::CREATEROLE, this);
  Listen<&P::RoleUpgrade>(PluginsSdkMgr::ROLEUPGRADE, this);
  Listen<&P::UserPay>(PluginsSdkMgr::USERPAY, this);
}

void PluginVizi::OnDestory() {
  EDebug::Log("PluginVizi OnDestory" + Now());
  ChannelWrapper::OnDestory();
}

bool PluginVizi::IsLoginSuccess(bool isOpenUseLogin) {
  EDebug::Log("PluginVizi IsLoginSuccess" + Now());
  return ChannelWrapper::IsLoginSuccess(isOpenUseLogin);
}

SdkForm PluginVizi::ReqSDKHttpLogin() {
  EDebug::Log("PluginVizi ReqSDKHttpLogin" + Now());
  return CommonLoginForm(tokenId);
}

void PluginVizi::OpenUserLogin() {
  EDebug::Log("PluginVizi OpenUserLogin" + Now());
  CallJava("openUserLogin");
}

void PluginVizi::OpenUserSwitch() {
  EDebug::Log("PluginVizi OpenUserSwitch" + Now());
  // The flag is raised before the Java call, so a callback that comes back at once already sees
  // it.
  isOpenUserSwitch = true;
  CallJava("openUserSwitch");
}

void PluginVizi::UserPay(ZEvent& ev) {
  EDebug::Log("PluginVizi UserPay" + Now());
  // Needs nine slots, passed on as one list; without them nothing reaches Java.
  if (auto slots = Slots(ev, 9)) CallJava("UserPay", *slots);
}

// The one name serves as both log text and Java method, so renaming it in a caller changes which
// Java method is called.
void PluginVizi::SendRole(const char* method, const ZEvent& ev) {
  EDebug::Log(std::string("PluginVizi ") + method + Now());
  if (auto slots = Slots(ev, 11)) CallJava(method, *slots);
}

void PluginVizi::CreatRole(ZEvent& ev) { SendRole("CreatRole", ev); }
void PluginVizi::RoleEnterGame(ZEvent& ev) { SendRole("RoleEnterGame", ev); }
void PluginVizi::RoleUpgrade(ZEvent& ev) { SendRole("RoleUpgrade", ev); }

void PluginVizi::OnInitSuccess(const std::string&) { EDebug::Log("SDK 初始化成功" + Now()); }

void PluginVizi::OnLoginSuccess(const std::string& message) {
  // The check has to come before tokenId is overwritten, since it compares the message with the
  // token already held. A repeat returns here and sends no second login request.
  if (guard_.IsRepeat(message, tokenId)) {
    EDebug::Log("登录回调return");
    return;
  }
  EDebug::Log("SDK 登录成功" + Now());
  tokenId = message;
  // The guard is told of a login only once it has passed the check and its token is stored.
  guard_.Accept();
  PluginsSdkMgr::Instance().ReqSDKHttpLogin();
}

void PluginVizi::OnLoginFail(const std::string&) {
  EDebug::Log("SDK 登录失败" + Now());
  tokenId.clear();
}

void PluginVizi::OnUserSwitchSuccess(const std::string& message) {
  EDebug::Log("SDK 切换账号成功" + Now());
  // A switch the wrapper did not open was made on the channel's own screen: the game leaves for the login scene.
  if (!isOpenUserSwitch) KRN::Logout();
  // Lowered only after the test above has read it. After a logout, OpenUserSwitch raises the flag,
  // so the success that follows does not log out again; the next switch made on the channel's
  // screen does.
  isOpenUserSwitch = false;
  tokenId = message;
}

void PluginVizi::OnUserSwitchFail(const std::string&) {
  EDebug::Log("SDK 切换账号失败" + Now());
  // If the flag stayed up after a failure, a later switch made on the channel's own screen would
  // be taken for one opened here, and the logout would be skipped.
  isOpenUserSwitch = false;
  tokenId.clear();
}

void PluginVizi::OnExitGameSuccess(const std::string&) {
  EDebug::Log("SDK 退出游戏成功" + Now());
  tokenId.clear();
}

void PluginVizi::OnLogoutSuccess(const std::string&) {
  EDebug::Log("SDK 用户退出成功" + Now());
  tokenId.clear();
  // Run inline only at the login scene; in game the callback is dropped and the login scene asks again.
  KRN::Logout([this] { OpenUserSwitch(); });
}

}  // namespace game
