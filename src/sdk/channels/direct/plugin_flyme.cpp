/*
 * Fits the Flyme host to the shared login-manager flow. LoginManagerWrapper cuts the login message
 * and calls Store, and the login form is then built from the stored fields. Pay joins the event's
 * price slots with the cached role, and a logout notice clears both before going back to the login
 * scene.
 */
#include "core/edebug.h"
#include "platform/base/application.h"
#include "platform/base/type_info.h"
#include "sdk/channels/direct/login_manager.h"

namespace game {
namespace {

using F = PluginFlyme;

struct FlymeDescription {
  const wf::TypeInfo* info = &wf::TypeBuilder<F>("PluginFlyme")
                                  .Base(ChannelWrapper::Type())
                                  .Method<&F::onFlymeLoginSuccess>("onFlymeLoginSuccess")
                                  .Method<&F::onFlymeLoginError>("onFlymeLoginError")
                                  .Method<&F::OnPayFlymeSuccess>("OnPayFlymeSuccess")
                                  .Method<&F::OnPayFlymeError>("OnPayFlymeError")
                                  .Method<&F::OnLogoutFlyme>("OnLogoutFlyme")
                                  .Method<&F::LogoutFlymeMgr>("LogoutFlymeMgr")
                                  .info();
};

}  // namespace

// The token is field 1 counted from one, which is fields[0] in Store. Three fields are required
// because Store reads fields[2] without checking the size itself.
PluginFlyme::PluginFlyme() : LoginManagerWrapper({"LoginFlymeMgr", "EnterGameFlymeMgr", 1, 3}) {}

const wf::TypeInfo& PluginFlyme::Type() { return *wf::Lazy<FlymeDescription>().info; }

SdkForm PluginFlyme::ReqSDKHttpLogin() {
  if (!IsSdkLogin()) return {};
  return {{"cmdID", "6007"},    {"token", tokenId},     {"session", session},
          {"userid", userName}, {"checkID", CheckID()}, {"userType", UserTypeText()}};
}

// The first field serves as both token and user name, so the form's "token" and "userid" carry the
// same text. The second field is not kept.
void PluginFlyme::Store(const std::vector<std::string>& fields) {
  tokenId = fields[0];
  userName = fields[0];
  session = fields[2];
}

void PluginFlyme::Clear() {
  LoginManagerWrapper::Clear();
  userName.clear();
  session.clear();
}

// Java takes these arguments by position. The price keeps its unit (factor 1) and travels as text;
// the role parts come from the last enter-game event, not from the pay event.
void PluginFlyme::UserPay(ZEvent& ev) {
  auto slots = Slots(ev, 10, kPriceSlots);
  if (!slots) return;
  auto price = ScaledAmount((*slots)[0], 1);
  if (!price) return;
  const auto& s = *slots;
  std::vector<wf::Value> args{wf::Value(std::to_string(*price))};
  for (auto& part : CachedRole()) args.push_back(part);
  for (const std::string& text : {s[9], s[2]}) args.emplace_back(text);
  args.emplace_back(std::int32_t{1});
  for (const std::string& text : {Extra(s[3]), s[2], PayCallbackUrl(), OrderUrl()}) args.emplace_back(text);
  CallJava("PlayFlymeMgr", args);
}

void PluginFlyme::LogoutFlymeMgr() { CallJava("LogoutFlymeMgr"); }
void PluginFlyme::onFlymeLoginError(const std::string& message) { EDebug::Log("SDK 登录失败！" + message); }
void PluginFlyme::OnPayFlymeSuccess(const std::string&) { RaisePaySuccess(); }
void PluginFlyme::OnPayFlymeError(const std::string&) { RaisePayFail(); }

void PluginFlyme::OnLogoutFlyme(const std::string&) {
  // Clearing comes first because LogoutToLogin may reopen the login straight away, and that login
  // should start without the old session.
  Clear();
  LogoutToLogin();
}

}  // namespace game
