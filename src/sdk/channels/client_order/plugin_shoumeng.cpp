/*
 * Runs login, logout, role reports and purchases for a channel whose Java calls depend on its SDK
 * version. Opening the login is a chain of delayed steps steered by isOut, loginAccount and a
 * marker saved in the preferences. The logout handlers set isOut and forget the account before the
 * chain starts again. Init has to run before a login or purchase, since both use configId.
 */
#include "core/edebug.h"
#include "core/estring.h"
#include "platform/base/application.h"
#include "platform/base/type_info.h"
#include "platform/scene/preferences.h"
#include "sdk/channels/client_order/full_callback_wrappers.h"
#include "sdk/plugins_sdk_mgr.h"

namespace game {
namespace {

struct Description {
  const wf::TypeInfo* info = &wf::TypeBuilder<PluginShoumeng>("PluginShoumeng")
                                  .Base(ChannelWrapper::Type())
                                  .Method<&PluginShoumeng::LogoutSuccess>("LogoutSuccess")
                                  .info();
};

// Only the presence of this key is tested, so the number stored under it does not matter here.
constexpr const char* kFirstIn = "isFirstIn";

}  // namespace

const wf::TypeInfo& PluginShoumeng::Type() { return *wf::Lazy<Description>().info; }

void PluginShoumeng::Init() {
  configId = FirstSdkInfoField();
  Listen<&PluginShoumeng::UserPay>("USERPAY", this);
  Listen<&PluginShoumeng::RolelvUpinfo>("CREATEROLE", this);
  Listen<&PluginShoumeng::RolelvUpinfo>("ROLEENTERGAME", this);
  Listen<&PluginShoumeng::RolelvUpinfo>("ROLEUPGRADE", this);
}

SdkForm PluginShoumeng::ReqSDKHttpLogin() {
  SdkForm form = LoginForm(
      {{"sessiond", sessiond}, {"checkID", CheckID()}, {"userType", UserTypeText()}, {"loginAccount", loginAccount}});
  AddConfigId(form, configId);
  return form;
}

// Versions before 1.0.2 of the channel SDK pay and log out the old way.
bool PluginShoumeng::IsOldSdk() {
  // Version 1.0.2 itself gives 0 and so counts as new.
  return EString::ECompareOrdinal(PluginsSdkMgr::Instance().GetSdkVSNum("shoumeng"), "1.0.2", ".") < 0;
}

void PluginShoumeng::OpenUserLogin() {
  EDebug::Log("open the channel login " + std::to_string(RealTime()));
  // A first opening waits 0.1 and then 0.6 seconds, about 0.7 in all, before the channel is
  // called.
  DelayCall(0.1f, [this] { OpeningStep(); });
}

// After a logout the login opens at once only for a player who has logged in on this device before and holds no
// account now; the first opening of a run waits longer for the channel to be ready.
void PluginShoumeng::OpeningStep() {
  // The flag is copied and cleared at once, so one logout affects one opening only; the next
  // opening takes the longer path unless another logout sets it again.
  bool afterLogout = isOut;
  isOut = false;
  if (afterLogout) {
    if (wf::Preferences::Instance().HasKey(kFirstIn) && loginAccount.empty()) CallJava("LoginShoumeng");
    return;
  }
  DelayCall(0.6f, [this] { FirstLogin(); });
}

void PluginShoumeng::FirstLogin() {
  CallJava("LoginShoumeng");
  auto& prefs = wf::Preferences::Instance();
  prefs.SetInt(kFirstIn, 10);
  prefs.Save();  // the marker outlives the run
}

// Here the game itself goes back to the login, whatever the SDK version. isOut has to be set
// before OpenUserLogin, because OpeningStep reads it to choose its path.
void PluginShoumeng::LogoutSuccess() {
  isOut = true;
  ForgetLogin();
  BackToLoginAfter(0.1f, [this] { OpenUserLogin(); });
}

// An old SDK gets the same return to the login as in LogoutSuccess. A new one is only told to log
// out, and the game stays in its scene for now.
void PluginShoumeng::OnLogoutSuccess(const std::string&) {
  isOut = true;
  ForgetLogin();
  if (IsOldSdk())
    BackToLoginAfter(0.1f, [this] { OpenUserLogin(); });
  else
    CallJava("LogoutShoumeng");
}

void PluginShoumeng::OnExitGameSuccess(const std::string&) {
  ForgetLogin();
  auto& prefs = wf::Preferences::Instance();
  // Without the marker, an opening that follows a logout no longer calls the channel; FirstLogin
  // has to write it again.
  prefs.DeleteKey(kFirstIn);
  prefs.Save();
}

void PluginShoumeng::RolelvUpinfo(ZEvent& ev) {
  auto s = RoleArgs(ev, {kVipLevel, kRoleLv, kRoleName, kRoleId, kServerId, kServerName, kUnionName, kCreatRoleTime});
  if (!s) return;
  const auto& r = *s;
  // The type code stands between the union name and the creation time, so the arguments do not
  // simply follow the order asked for above.
  CallJavaTexts("collectDataShoumeng", {r[kVipLevel], r[kRoleLv], r[kRoleName], r[kRoleId], r[kServerId],
                                        r[kServerName], r[kUnionName], TypeCode(ev), r[kCreatRoleTime]});
}

void PluginShoumeng::Pay(const PayInfo& p) {
  std::string extra =
      Extra("{0}:{1}:{2}:{3}:{4}:{5}", {p.serverId, p.roleId, p.productType, p.orderId, NotifyValue(), configId});
  // The new Java method takes the same three texts plus tempId.
  if (IsOldSdk())
    CallJavaTexts("PayShoumeng", {p.serverId, extra, p.amount});
  else
    CallJavaTexts("PayShoumengNew", {p.serverId, extra, p.amount, p.tempId});
}

}  // namespace game
