/*
 * Fits the HongYou host to the shared login-manager flow and passes the channel id from the login
 * message on to VersionMgr. Logging out takes two steps: the host's notice is answered with a
 * logout call, and the confirmation clears the data and returns to the login scene.
 */
#include "core/edebug.h"
#include "platform/base/application.h"
#include "platform/base/type_info.h"
#include "sdk/channels/direct/login_manager.h"
#include "startup/version_mgr.h"

namespace game {
namespace {

using H = PluginHongYou;

struct HongYouDescription {
  const wf::TypeInfo* info = &wf::TypeBuilder<H>("PluginHongYou")
                                  .Base(ChannelWrapper::Type())
                                  .Method<&H::OnLoginHgSuccess>("OnLoginHgSuccess")
                                  .Method<&H::OnPayHgSuccess>("OnPayHgSuccess")
                                  .Method<&H::OnPayHgFail>("OnPayHgFail")
                                  .Method<&H::OnLogoutHgSuccess>("OnLogoutHgSuccess")
                                  .Method<&H::GetChannelIdSuccess>("GetChannelIdSuccess")
                                  .Method<&H::Hg_GetChannelId>("Hg_GetChannelId")
                                  .Method<&H::Hg_Exit>("Hg_Exit")
                                  .info();
};

}  // namespace

// The token is the second field, fields[1] in Store. Two fields are enough, since the channel id
// in third place is optional.
PluginHongYou::PluginHongYou() : LoginManagerWrapper({"LoginHgMgr", "EnterGameHgMgr", 2, 2}) {}

const wf::TypeInfo& PluginHongYou::Type() { return *wf::Lazy<HongYouDescription>().info; }

SdkForm PluginHongYou::ReqSDKHttpLogin() {
  SdkForm form = CommonLoginForm(tokenId);
  if (!form.empty()) form.emplace_back("userid", userId);
  return form;
}

void PluginHongYou::Store(const std::vector<std::string>& fields) {
  userId = fields[0];
  tokenId = fields[1];
  // With a two-field message channelId keeps its earlier value, or stays empty after a Clear, and
  // that value is what VersionMgr receives.
  if (fields.size() >= 3) channelId = fields[2];
  VersionMgr::Instance().cch_id = channelId;
  EDebug::Log("登录成功====渠道ID:" + channelId);
}

// The base call empties the role cache, token and guard time; the member's own ids follow. The
// cch_id already given to VersionMgr is left as it is.
void PluginHongYou::Clear() {
  LoginManagerWrapper::Clear();
  userId.clear();
  channelId.clear();
}

// The argument order matches Flyme's up to the count of 1, but the price goes as a number instead
// of text. The product type closes the list, with no extra text or addresses after it.
void PluginHongYou::UserPay(ZEvent& ev) {
  auto slots = Slots(ev, 10, kPriceSlots);
  if (!slots) return;
  auto price = ScaledAmount((*slots)[0], 1);
  if (!price) return;
  const auto& s = *slots;
  std::vector<wf::Value> args{wf::Value(*price)};
  for (auto& part : CachedRole()) args.push_back(part);
  for (const std::string& text : {s[9], s[2]}) args.emplace_back(text);
  args.emplace_back(std::int32_t{1});
  args.emplace_back(s[3]);
  CallJava("PlayHgMgr", args);
}

void PluginHongYou::Hg_GetChannelId() { CallJava("GetChannelIdHgMgr"); }
void PluginHongYou::Hg_Exit() { CallJava("ExitHgMgr"); }
void PluginHongYou::OnPayHgSuccess(const std::string&) { RaisePaySuccess(); }
void PluginHongYou::OnPayHgFail(const std::string&) { RaisePayFail(); }

// Replaces the shared exit: the token is dropped, while the role cache and ids stay and no quit is
// started here.
void PluginHongYou::OnExitGameSuccess(const std::string&) { tokenId.clear(); }

// The channel's logout notice only asks it to log out; its confirmation does the rest.
void PluginHongYou::OnLogoutSuccess(const std::string&) { CallJava("LogoutHgMgr"); }

void PluginHongYou::OnLogoutHgSuccess(const std::string&) {
  Clear();
  LogoutToLogin();
}

}  // namespace game
