// The SDK layer as scripts reach it: the manager on "sdks" with its switches, plug-in references and operations,
// the plug-ins' own operations and voice chat's event handlers, the publisher reports they may create, and the
// login and help addresses.
#include <map>

#include "bindings/bindings.h"
#include "bindings/locator_manager.h"
#include "platform/base/type_info.h"
#include "platform/script/script_collections.h"
#include "sdk/channels/direct/plugin_vizi.h"
#include "sdk/google_pay_mgr.h"
#include "sdk/pelko_pay_mgr.h"
#include "sdk/plugin_bugly.h"
#include "sdk/plugin_pelko.h"
#include "sdk/plugin_push.h"
#include "sdk/plugin_reyun.h"
#include "sdk/plugin_tlog.h"
#include "sdk/plugin_xunfei.h"
#include "sdk/plugins_sdk_mgr.h"
#include "sdk/ruz_odo_yysdk.h"
#include "startup/path_util.h"

namespace game::bindings {

namespace {

struct SdkApi {};

wf::Value Instance() { return wf::Value(&PluginsSdkMgr::Instance()); }

std::map<std::string, std::string> TextMap(const wf::Value& dict) {
  std::map<std::string, std::string> out;
  if (auto* map = dict.As<wf::ValueMap>())
    for (const auto& [key, value] : map->entries) out[key] = value.ToText();
  return out;
}

void SetEvent(std::string eventName, wf::Value dict) {
  PluginsSdkMgr::Instance().Game_SetEvent(eventName, TextMap(dict));
}

void SetLoginUrl(std::string url) { PathUtil::slots().LOGIN_URL = std::move(url); }
void SetHelpUrl(std::string url) { PathUtil::slots().HELP_URL = std::move(url); }
std::string LoginUrl() { return PathUtil::slots().LOGIN_URL; }

// The reference channel's login form as a script dictionary.
wf::Value ViziLoginForm(PluginVizi* self) {
  auto dict = std::make_shared<wf::ValueMap>();
  for (const auto& [key, value] : self->ReqSDKHttpLogin()) dict->entries[key] = wf::Value(value);
  return wf::Value(std::static_pointer_cast<wf::Object>(dict));
}
void ViziUserPay(PluginVizi* self, wf::Value ev) { self->UserPay(ScriptEventOf(ev)); }
void ViziCreatRole(PluginVizi* self, wf::Value ev) { self->CreatRole(ScriptEventOf(ev)); }
void ViziRoleEnterGame(PluginVizi* self, wf::Value ev) { self->RoleEnterGame(ScriptEventOf(ev)); }
void ViziRoleUpgrade(PluginVizi* self, wf::Value ev) { self->RoleUpgrade(ScriptEventOf(ev)); }

void RegisterVizi() {
  if (PluginVizi::Type().FindMethod("ReqSDKHttpLogin")) return;  // bound once per game
  PluginVizi::Description()
      .MethodOf<&ViziLoginForm>("ReqSDKHttpLogin")
      .MethodOf<&ViziUserPay>("UserPay")
      .MethodOf<&ViziCreatRole>("CreatRole")
      .MethodOf<&ViziRoleEnterGame>("RoleEnterGame")
      .MethodOf<&ViziRoleUpgrade>("RoleUpgrade");
}

void VoiceRoleEnterGame(PluginXunFei* self, wf::Value ev) { self->RoleEnterGame(ScriptEventOf(ev)); }
void VoiceCreateGroup(PluginXunFei* self, wf::Value ev) { self->CreateGroup(ScriptEventOf(ev)); }
void VoiceJoinChat(PluginXunFei* self, wf::Value ev) { self->JoinChat(ScriptEventOf(ev)); }
void VoiceQuitChat(PluginXunFei* self, wf::Value ev) { self->QuitChat(ScriptEventOf(ev)); }

void RegisterVoiceChat() {
  if (PluginXunFei::Type().FindMethod("RoleEnterGame")) return;  // bound once per game
  PluginXunFei::Description()
      .MethodOf<&VoiceRoleEnterGame>("RoleEnterGame")
      .MethodOf<&VoiceCreateGroup>("CreateGroup")
      .MethodOf<&VoiceJoinChat>("JoinChat")
      .MethodOf<&VoiceQuitChat>("QuitChat");
}

}  // namespace

void RegisterSdk() {
  IPluginGameSDK::Type();
  PluginsSdkMgr::Type();
  PluginPush::Type();
  PluginReYun::Type();
  PluginBugly::Type();
  PluginTlog::Type();
  PluginPelko::Type();
  RuzOdoYYSDK::Type();
  RegisterVizi();
  RegisterVoiceChat();
  wf::TypeBuilder<SdkApi>("SdkApi", wf::TypeKind::Static)
      .Method<&Instance>("PluginsSdkMgr")
      .Method<&SetEvent>("Game_SetEvent")
      .Method<&SetLoginUrl>("SetLoginUrl")
      .Method<&SetHelpUrl>("SetHelpUrl")
      .Method<&LoginUrl>("LoginUrl");
  // The product table and the two receipt queues: scripts hold them through the locator and call none of their
  // members.
  wf::TypeBuilder<LocatorManager<ProductsCfgMgr>>("ProductsCfgMgr");
  wf::TypeBuilder<LocatorManager<PelkoPayMgr>>("PelkoPayMgr");
  wf::TypeBuilder<LocatorManager<GooglePayMgr>>("GooglePayMgr");
}

}  // namespace game::bindings
