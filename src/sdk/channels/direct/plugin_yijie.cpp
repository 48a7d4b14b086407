#include "sdk/channels/direct/plugin_yijie.h"

#include "core/edebug.h"
#include "core/krn.h"
#include "platform/base/application.h"
#include "platform/base/text.h"
#include "platform/base/type_info.h"
#include "sdk/channels/direct/yijie_library.h"
#include "sdk/plugins_sdk_mgr.h"
#include "startup/version_mgr.h"

namespace game {
namespace {

struct Description {
  const wf::TypeInfo* info = &wf::TypeBuilder<PluginYiJie>("PluginYiJie")
                                  .Base(ChannelWrapper::Type())
                                  .Method<&PluginYiJie::Yj_Login>("Yj_Login")
                                  .Method<&PluginYiJie::InitResponse>("InitResponse")
                                  .Method<&PluginYiJie::LoginResult>("LoginResult")
                                  .Method<&PluginYiJie::PayResult>("PayResult")
                                  .Method<&PluginYiJie::ExitResult>("ExitResult")
                                  .Method<&PluginYiJie::onBackPressed_YJ>("onBackPressed_YJ")
                                  .info();
};

void* ActivityOrFail() {
  wf::JavaRef activity = PluginsSdkMgr::Instance().java();
  if (!activity) throw wf::JavaError("java.lang.IllegalStateException", "no host activity for the YiJie library");
  return activity->nativeReference();
}

}  // namespace

const wf::TypeInfo& PluginYiJie::Type() { return *wf::Lazy<Description>().info; }

void* PluginYiJie::Context() {
  wf::JavaRef activity = PluginsSdkMgr::Instance().java();
  return activity ? activity->nativeReference() : nullptr;
}

const std::string& PluginYiJie::ObjectName() const { return gameObject().name(); }

void PluginYiJie::Init() {
  Listen<&PluginYiJie::RoleEnterGame>(PluginsSdkMgr::ROLEENTERGAME, this);
  Listen<&PluginYiJie::CreatRole>(PluginsSdkMgr::CREATEROLE, this);
  Listen<&PluginYiJie::UserPay>(PluginsSdkMgr::USERPAY, this);
  Listen<&PluginYiJie::RoleUp>(PluginsSdkMgr::ROLEUPGRADE, this);
  if (void* context = Context()) YiJieLibrary::Instance().setLoginListener(context, ObjectName(), "LoginResult");
}

// Before any login result the record's keys go out empty.
SdkForm PluginYiJie::ReqSDKHttpLogin() {
  UserInfo held = userInfo.value_or(UserInfo{});
  SdkForm form = CommonLoginForm(held.token);
  if (form.empty()) return form;
  form.emplace_back("appid", held.productCode);
  form.emplace_back("userid", held.channelUserId);
  form.emplace_back("sdkid", held.channelId);
  return form;
}

bool PluginYiJie::IsLoginSuccess(bool isOpenUseLogin) {
  if (!IsSdkLogin() || userInfo) return true;
  if (isOpenUseLogin) Yj_Login();
  return false;
}

void PluginYiJie::Yj_Login() {
  if (void* context = Context()) YiJieLibrary::Instance().login(context, ObjectName());
}

void PluginYiJie::clear() {
  roleId.clear();
  roleName.clear();
  roleLevel.clear();
  serverId.clear();
  serverName.clear();
  userInfo.reset();
}

void PluginYiJie::Yj_Logout() {
  clear();
  YiJieLibrary::Instance().logout(ActivityOrFail(), "LoginOut");
}

void PluginYiJie::OnLogoutSuccess(const std::string&) {
  Yj_Logout();
  KRN::Logout([this] { Yj_Login(); });
}

void PluginYiJie::UserPay(ZEvent& ev) {
  auto s = Slots(ev, 8);
  if (!s) return;
  const auto& v = *s;
  auto unitPrice = ScaledAmount(v[0], 100);
  if (!unitPrice) return;
  const auto& current = VersionMgr::Instance().currentVS;
  std::string callBackUrl = current ? TextOf(current->paycburl) : std::string();
  std::string callBackInfo = v[7] + ":" + v[4] + ":" + v[3];
  EDebug::Log("YiJie pay: unitPrice=" + std::to_string(*unitPrice) + " unitName=" + v[2] +
              " count=1 callBackInfo=" + callBackInfo);
  YiJieLibrary::Instance().pay(ActivityOrFail(), ObjectName(), *unitPrice, v[2], 1, callBackInfo, callBackUrl,
                               "PayResult");
}

void PluginYiJie::onBackPressed_YJ(const std::string&) {
  YiJieLibrary::Instance().exit(ActivityOrFail(), ObjectName(), "ExitResult");
}

}  // namespace game
