// The game's end of the host-app bridge: calls by Java method name on the host activity, and the host's callbacks
// as messages to "sdks".
#include "core/behaviour_util.h"
#include "core/edebug.h"
#include "core/event_bus.h"
#include "core/krn.h"
#include "core/util.h"
#include "fight/time_mgr.h"
#include "platform/base/error.h"
#include "platform/base/system.h"
#include "sdk/google_pay_mgr.h"
#include "sdk/pelko_pay_mgr.h"
#include "sdk/plugins_sdk_mgr.h"
#include "sdk/sdk_escape.h"
#include "startup/path_util.h"

namespace game {

wf::JavaRef PluginsSdkMgr::java() {
  if (!androidJavaObject && wf::Java().HasHost()) androidJavaObject = wf::Java().CurrentActivity();
  return androidJavaObject;
}

void PluginsSdkMgr::LoadLogo() {
  // Without a host app there is no logo to hide: the notice may start its fade at once.
  if (!java()) {
    OnHideedLogo({});
    return;
  }
  wf::Ref<PluginsSdkMgr> self = this;
  BehaviourUtil::DelayCall(0.5f, [self] {
    if (auto* mgr = self.Alive()) mgr->HideLogo();
  });
}

void PluginsSdkMgr::HideLogo() {
  if (auto host = java()) wf::Java().CallVoid(*host, "HideLogo");
}

void PluginsSdkMgr::OnHideedLogo(const std::string&) { ZEventCenter::DispatchEvent(ZEvent(OnHideedLogoEvent)); }

void PluginsSdkMgr::OnKeyCodeBack(const std::string&) {}

void PluginsSdkMgr::OnSDKQuit(const std::string&) { wf::System::Instance().Quit(); }

void PluginsSdkMgr::OnPelkoPaySuccess(const std::string& message) { KRN::PelkoPayMgr()->AddPayInfo(message); }

void PluginsSdkMgr::ShowDialog(const std::string& title, const std::string& content, bool cancelable,
                               const std::string& okText, const std::string& cancelText, Action OnOK, Action OnCancel) {
  onOK_ = std::move(OnOK);
  onCancel_ = std::move(OnCancel);
  auto host = java();
  if (!host) throw wf::Error("no host app to show the dialog \"" + title + "\"");
  wf::Java().CallVoid(
      *host, "MakeDialog",
      {wf::Value(title), wf::Value(content), wf::Value(cancelable ? 1 : 0), wf::Value(okText), wf::Value(cancelText)});
}

// The actions are taken out before one runs, so an action that shows the dialog again keeps its new ones.
void PluginsSdkMgr::OnDialogOK() {
  Action ok = std::move(onOK_);
  onOK_ = nullptr;
  onCancel_ = nullptr;
  if (ok) ok();
}

void PluginsSdkMgr::OnDialogCancel() {
  Action cancel = std::move(onCancel_);
  onOK_ = nullptr;
  onCancel_ = nullptr;
  if (cancel) cancel();
}

void PluginsSdkMgr::StartActivityHelp(const std::string& name, const std::string& serverId, const std::string& userId,
                                      std::uint32_t pay) {
  if (!IsOpenTool) return;
  auto t = static_cast<std::int32_t>(static_cast<std::int64_t>(TimeMgr::Instance().serverTime()));
  std::string time = std::to_string(t);
  std::string cid = channelId();
  // The page checks the sign over the raw values; the query escapes them so that a '&' in a name stays a name.
  std::string sign = Util::MD5Encrypt(name + userId + userId + serverId + time + cid + HELP_APPKEY);
  std::string head = PathUtil::slots().HELP_URL + "uname=" + SdkUrlEscape(name);
  std::string tail = "&time=" + time + "&sid=" + SdkUrlEscape(serverId) + "&uid=" + SdkUrlEscape(userId) +
                     "&openid=" + SdkUrlEscape(userId) + "&cid=" + SdkUrlEscape(cid) +
                     "&ac=1&pay=" + std::to_string(pay);
  EDebug::Log("url========" + head + "&sign=(hidden)" + tail);
  if (auto host = java()) wf::Java().CallVoid(*host, "StartActivityHelp", {wf::Value(head + "&sign=" + sign + tail)});
}

void PluginsSdkMgr::OnGooglePaySuccess(const std::vector<std::string>& msg) {
  if (msg.size() < 2) throw wf::Error("a store purchase needs its texts");
  EDebug::Log("英文支付消耗发起-------OnGooglePaySuccess" + msg[0] + "------" + msg[1]);
  KRN::GooglePayMgr()->Pay2Server(msg);
}

void PluginsSdkMgr::OnGooglePayCallBack(const std::string& productId) {
  EDebug::Log("英文支付回调-------OnGooglePayCallBack----------" + productId);
  if (auto host = java()) wf::Java().CallVoid(*host, "PayComsumeEnglish", {wf::Value(productId)});
}

void PluginsSdkMgr::OnGoogleConsumeSuccess(const std::string& orderID) {
  EDebug::Log("英文支付回调-------OnGoogleConsumeSuccess----------" + orderID);
  KRN::GooglePayMgr()->PayConsume(orderID);
}

void PluginsSdkMgr::OnGoogleBuglyPush(const std::string& eventName, const std::string& message) {
  EDebug::Log("英文支付回调-------OnGoogleBuglyPush----------" + eventName + "--------" + message);
  if (auto host = java()) wf::Java().CallVoid(*host, "BuglyPush", {wf::Value(eventName), wf::Value(message)});
}

}  // namespace game
