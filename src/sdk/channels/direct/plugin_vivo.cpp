/*
 * Supplies the vivo-specific login form, payment results and clearing to a login flow run by its
 * base class. The form is built from tokenId and userId, and both are wiped on logout before the
 * game returns to login.
 */
#include "core/krn.h"
#include "platform/base/application.h"
#include "platform/base/type_info.h"
#include "sdk/channels/direct/login_manager.h"

namespace game {
namespace {

using V = PluginVivo;

struct VivoDescription {
  const wf::TypeInfo* info = &wf::TypeBuilder<V>("PluginVivo")
                                  .Base(ChannelWrapper::Type())
                                  .Method<&V::onVivoAccountLogin>("onVivoAccountLogin")
                                  .Method<&V::OnPayVivoSuccess>("OnPayVivoSuccess")
                                  .Method<&V::OnPayVivoFail>("OnPayVivoFail")
                                  .Method<&V::GetChannelIdSuccess>("GetChannelIdSuccess")
                                  .info();
};

}  // namespace

PluginVivo::PluginVivo() : FenPayLoginManager({"LoginVivoMgr", "EnterGameVivoMgr", 3, 3}, "PlayVivoMgr") {}

const wf::TypeInfo& PluginVivo::Type() { return *wf::Lazy<VivoDescription>().info; }

SdkForm PluginVivo::ReqSDKHttpLogin() {
  SdkForm form = CommonLoginForm(tokenId);
  // The user id is added only to a form that has content, so an empty result stays empty for the
  // caller.
  if (!form.empty()) form.emplace_back("userid", userId);
  return form;
}

void PluginVivo::OnPayVivoSuccess(const std::string&) { RaisePaySuccess(); }
void PluginVivo::OnPayVivoFail(const std::string&) { RaisePayFail(); }

// Clears the two login fields directly instead of through Clear, so the base class's clearing is
// not called from here.
void PluginVivo::OnLogoutSuccess(const std::string&) {
  tokenId.clear();
  userId.clear();
  LogoutToLogin();
}

// Extends the base's clearing with userId, which the login form sends beside the token.
void PluginVivo::Clear() {
  LoginManagerWrapper::Clear();
  userId.clear();
}

}  // namespace game
