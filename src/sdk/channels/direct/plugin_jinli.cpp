/*
 * Turns JinLi login fields into a login form and a pay event into one positional Java call. Store
 * fills the three identity fields that ReqSDKHttpLogin later sends, and Clear wipes them again on
 * logout. Payment results are passed on as plain success or failure, without the message text.
 */
#include "core/edebug.h"
#include "platform/base/application.h"
#include "platform/base/type_info.h"
#include "sdk/channels/direct/login_manager.h"

namespace game {
namespace {

using J = PluginJinLi;

struct JinLiDescription {
  const wf::TypeInfo* info = &wf::TypeBuilder<J>("PluginJinLi")
                                  .Base(ChannelWrapper::Type())
                                  .Method<&J::onJinLiLoginSuccess>("onJinLiLoginSuccess")
                                  .Method<&J::onJinLiLoginError>("onJinLiLoginError")
                                  .Method<&J::OnPayJinLiSuccess>("OnPayJinLiSuccess")
                                  .Method<&J::OnPayJinLiError>("OnPayJinLiError")
                                  .Method<&J::OnLogoutFlyme>("OnLogoutFlyme")
                                  .info();
};

}  // namespace

// JinLi keeps the entering role but reports it to no one.
PluginJinLi::PluginJinLi() : LoginManagerWrapper({"LoginJinLiMgr", nullptr, 2, 3}) {}

const wf::TypeInfo& PluginJinLi::Type() { return *wf::Lazy<JinLiDescription>().info; }

SdkForm PluginJinLi::ReqSDKHttpLogin() {
  if (!IsSdkLogin()) return {};
  // The login server reads the user id under both spellings.
  return {{"cmdID", "6007"},      {"token", tokenId},           {"userId", userId}, {"playerId", playerId},
          {"checkID", CheckID()}, {"userType", UserTypeText()}, {"userid", userId}};
}

// The indexes are not checked here, so the caller must pass at least three fields, in the order
// player id, token, user id.
void PluginJinLi::Store(const std::vector<std::string>& fields) {
  playerId = fields[0];
  tokenId = fields[1];
  userId = fields[2];
}

void PluginJinLi::Clear() {
  LoginManagerWrapper::Clear();
  playerId.clear();
  userId.clear();
}

void PluginJinLi::UserPay(ZEvent& ev) {
  auto pay = PayOf(ev);
  if (!pay) return;
  const PayInfo& p = *pay;
  // The list holds wf::Value rather than strings because the ninth argument is a 32-bit integer
  // between texts. Java gets thirteen arguments by position: eight texts, the integer, then four
  // texts, so inserting one shifts the rest.
  std::vector<wf::Value> args;
  for (const std::string& text :
       {p.amount, p.roleId, p.roleName, p.roleLv, p.serverId, p.serverName, p.tempId, p.productName})
    args.emplace_back(text);
  args.emplace_back(std::int32_t{1});
  // The first of these joins three values with colons: server "3", role "1001" and product type
  // "2" give "3:1001:2". The product name is sent a second time after it.
  for (const std::string& text :
       {p.serverId + ":" + p.roleId + ":" + p.productType, p.productName, PayCallbackUrl(), OrderUrl()})
    args.emplace_back(text);
  CallJava("PlayJinLiMgr", args);
}

void PluginJinLi::onJinLiLoginError(const std::string& message) { EDebug::Log("SDK 登录失败！" + message); }
void PluginJinLi::OnPayJinLiSuccess(const std::string&) { RaisePaySuccess(); }
void PluginJinLi::OnPayJinLiError(const std::string&) { RaisePayFail(); }

void PluginJinLi::OnLogoutFlyme(const std::string&) {
  // The stored login is wiped before the game is sent back to login, so that step starts without
  // the old account.
  Clear();
  LogoutToLogin();
}
void PluginJinLi::OnLogoutSuccess(const std::string& message) { OnLogoutFlyme(message); }

}  // namespace game
