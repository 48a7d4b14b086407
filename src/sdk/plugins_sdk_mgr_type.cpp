// How scripts and the host app see the manager: its operations and callbacks by name, one switch and one plug-in
#include "platform/base/application.h"
// reference per table row, and the switch enumeration.
#include "platform/base/type_info.h"
#include "sdk/plugin_bugly.h"
#include "sdk/plugin_pelko.h"
#include "sdk/plugin_push.h"
#include "sdk/plugin_reyun.h"
#include "sdk/plugin_table.h"
#include "sdk/plugin_tlog.h"
#include "sdk/plugin_xunfei.h"
#include "sdk/plugins_sdk_mgr.h"

namespace game {
namespace {

bool GetPushStateOf(PluginsSdkMgr* mgr, std::string account, PushType type) { return mgr->GetPushState(account, type); }
std::string SdkVersion(PluginsSdkMgr* mgr, std::int32_t sdk) { return mgr->GetSdkVSNum(sdk); }
std::string DeviceIdOf(PluginsSdkMgr* mgr) { return mgr->DeviceID(); }
std::string ChannelIdOf(PluginsSdkMgr* mgr) { return mgr->channelId(); }

void AddRowMembers(wf::TypeBuilder<PluginsSdkMgr>& b) {
  auto rows = PluginRows();
  for (std::size_t row = 0; row < rows.size(); ++row) {
    wf::FieldInfo on;
    on.name = rows[row].switchName;
    on.kind = wf::ValueKind::Bool;
    on.get = [row](const void* self) { return wf::Value(static_cast<const PluginsSdkMgr*>(self)->IsOpenRow(row)); };
    on.set = [row](void* self, const wf::Value& v) { static_cast<PluginsSdkMgr*>(self)->SetOpenRow(row, v.AsBool()); };
    b.CustomField(std::move(on));
    wf::FieldInfo ref;
    ref.name = rows[row].referenceName;
    ref.kind = wf::ValueKind::Object;
    ref.get = [row](const void* self) {
      IPluginSDK* plugin = static_cast<const PluginsSdkMgr*>(self)->PluginAt(row);
      return plugin ? wf::Value(plugin) : wf::Value();
    };
    ref.set = [row](void* self, const wf::Value& v) {
      static_cast<PluginsSdkMgr*>(self)->SetPluginAt(row, dynamic_cast<IPluginSDK*>(v.AsObject()));
    };
    b.CustomField(std::move(ref));
  }
}

struct SdkMgrDescription {
  const wf::TypeInfo* info;
  SdkMgrDescription() {
    wf::TypeBuilder<PluginsSdkMgr> b("PluginsSdkMgr");
    b.Method<&PluginsSdkMgr::Init>("Init")
        .MethodOf<&SdkVersion>("GetSdkVSNum")
        .MethodOf<&DeviceIdOf>("get_DeviceID")
        .MethodOf<&ChannelIdOf>("get_channelId")
        .Method<&PluginsSdkMgr::OnDestory>("OnDestory")
        .MethodOf<&GetPushStateOf>("GetPushState")
        .Method<&PluginsSdkMgr::SettingPushState>("SettingPushState")
        .Method<&PluginsSdkMgr::SendNotification>("SendNotification")
        .Method<&PluginsSdkMgr::Game_Login>("Game_Login")
        .Method<&PluginsSdkMgr::Game_getDeviceId>("Game_getDeviceId")
        .Method<&PluginsSdkMgr::changeCurrency>("changeCurrency")
        .Method<&PluginsSdkMgr::Kochava_getAndroidId>("Kochava_getAndroidId")
        .Method<&PluginsSdkMgr::Kochava_getDeviceId>("Kochava_getDeviceId")
        .Method<&PluginsSdkMgr::AppsFlyer_getKey>("AppsFlyer_getKey")
        .Method<&PluginsSdkMgr::Adjust_getKey>("Adjust_getKey")
        .Method<&PluginsSdkMgr::AppsFlyer_getUID>("AppsFlyer_getUID")
        .Method<&PluginsSdkMgr::Adjust_getAdid>("Adjust_getAdid")
        .Method<&PluginsSdkMgr::Getgps_adid>("Getgps_adid")
        .Method<static_cast<void (PluginsSdkMgr::*)()>(&PluginsSdkMgr::ReqSDKHttpLogin)>("ReqSDKHttpLogin")
        .Method<&PluginsSdkMgr::IsLoginSuccess>("IsLoginSuccess")
        .Method<&PluginsSdkMgr::OpenUserLogin>("OpenUserLogin")
        .Method<&PluginsSdkMgr::isAutoRelogin>("isAutoRelogin")
        .Method<&PluginsSdkMgr::ReqHttpLogin>("ReqHttpLogin")
        .Method<&PluginsSdkMgr::ReqHttpRegister>("ReqHttpRegister")
        .Method<&PluginsSdkMgr::LoadLogo>("LoadLogo")
        .Method<&PluginsSdkMgr::HideLogo>("HideLogo")
        .Method<&PluginsSdkMgr::StartActivityHelp>("StartActivityHelp")
        .Method<&PluginsSdkMgr::OnGooglePayCallBack>("OnGooglePayCallBack")
        .Method<&PluginsSdkMgr::OnGoogleConsumeSuccess>("OnGoogleConsumeSuccess")
        .Method<&PluginsSdkMgr::OnGoogleBuglyPush>("OnGoogleBuglyPush")
        .Method<&PluginsSdkMgr::OnHideedLogo>("OnHideedLogo")
        .Method<&PluginsSdkMgr::OnKeyCodeBack>("OnKeyCodeBack")
        .Method<&PluginsSdkMgr::OnSDKQuit>("OnSDKQuit")
        .Method<&PluginsSdkMgr::OnPelkoPaySuccess>("OnPelkoPaySuccess")
        .Method<&PluginsSdkMgr::OnDialogOK>("OnDialogOK")
        .Method<&PluginsSdkMgr::OnDialogCancel>("OnDialogCancel")
        .Field("HELP_APPKEY", &PluginsSdkMgr::HELP_APPKEY)
        .Field("IsOpenTool", &PluginsSdkMgr::IsOpenTool)
        .Field("isHideOldSever", &PluginsSdkMgr::isHideOldSever)
        .Field("IsLoginClick", &PluginsSdkMgr::IsLoginClick)
        .Field("username", &PluginsSdkMgr::username);
    AddRowMembers(b);
    info = &b.info();
    wf::EnumBuilder sdk("SDK");
    for (const PluginRow& r : PluginRows()) sdk.Entry(r.key, r.value);
    for (const SdkMember& m : ExtraSdkMembers()) sdk.Entry(m.key, m.value);
    wf::EnumBuilder("PushType").Entry("Power", 100).Entry("GetPower", 200).Entry("Energy", 300).Entry("System", 400);
  }
};

}  // namespace

const wf::TypeInfo& PluginsSdkMgr::Type() { return *wf::Lazy<SdkMgrDescription>().info; }

void RegisterServicePlugins(PluginMakers& makers) {
  makers.Add<PluginPush>("PluginPush");
  makers.Add<PluginReYun>("PluginReYun");
  makers.Add<PluginBugly>("PluginBugly");
  makers.Add<PluginTlog>("PluginTlog");
  makers.Add<PluginPelko>("PluginPelko");
  makers.Add<PluginXunFei>("PluginXunFei");
}

}  // namespace game
