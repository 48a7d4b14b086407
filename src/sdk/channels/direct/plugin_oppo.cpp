/*
 * Supplies the OPPO-specific parts of a login flow that its base class runs: which message fields
 * to keep, what the login form holds and what to wipe. Payment callbacks become plain success or
 * failure events, while the enter-game report callbacks write a log line and change nothing else.
 */
#include "core/edebug.h"
#include "platform/base/application.h"
#include "platform/base/type_info.h"
#include "sdk/channels/direct/login_manager.h"

namespace game {
namespace {

using O = PluginOppo;

struct OppoDescription {
  const wf::TypeInfo* info = &wf::TypeBuilder<O>("PluginOppo")
                                  .Base(ChannelWrapper::Type())
                                  .Method<&O::onOppoLoginSuccess>("onOppoLoginSuccess")
                                  .Method<&O::OnPayOppoSuccess>("OnPayOppoSuccess")
                                  .Method<&O::OnPayOppoError>("OnPayOppoError")
                                  .Method<&O::onOppoEnterGameSuccess>("onOppoEnterGameSuccess")
                                  .Method<&O::onOppoEnterGameFailure>("onOppoEnterGameFailure")
                                  .info();
};

}  // namespace

PluginOppo::PluginOppo() : FenPayLoginManager({"LoginOppoMgr", "EnterGameOppoMgr", 1, 2}, "PlayOppoMgr") {}

const wf::TypeInfo& PluginOppo::Type() { return *wf::Lazy<OppoDescription>().info; }

SdkForm PluginOppo::ReqSDKHttpLogin() {
  if (!IsSdkLogin()) return {};
  return {{"cmdID", "6007"},      {"token", tokenId},           {"ssoid", ssoid},
          {"checkID", CheckID()}, {"userType", UserTypeText()}, {"userid", userId}};
}

// Needs at least two fields, since the indexes are not checked here. userId is not touched, so the
// form's "userid" does not come from these fields.
void PluginOppo::Store(const std::vector<std::string>& fields) {
  tokenId = fields[0];
  ssoid = fields[1];
}

void PluginOppo::Clear() {
  // The base's own clearing runs first; ssoid and userId are added here because the login form
  // sends both.
  LoginManagerWrapper::Clear();
  ssoid.clear();
  userId.clear();
}

void PluginOppo::OnPayOppoSuccess(const std::string&) { RaisePaySuccess(); }
void PluginOppo::OnPayOppoError(const std::string&) { RaisePayFail(); }
void PluginOppo::onOppoEnterGameSuccess(const std::string&) { EDebug::Log("oppo 进入游戏上报成功"); }
void PluginOppo::onOppoEnterGameFailure(const std::string&) { EDebug::Log("oppo 进入游戏上报失败"); }

}  // namespace game
