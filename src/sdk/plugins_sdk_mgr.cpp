#include "sdk/plugins_sdk_mgr.h"
#include "data/misc_cfg.h"

#include <nlohmann/json.hpp>

#include "core/edebug.h"
#include "data/cs_datacfg_manager.h"
#include "platform/assets/asset_bundle.h"
#include "platform/base/application.h"
#include "platform/base/device.h"
#include "platform/base/error.h"
#include "platform/base/settings.h"
#include "sdk/plugin_push.h"
#include "sdk/plugin_reyun.h"
#include "sdk/plugin_table.h"
#include "startup/version_mgr.h"

namespace game {
namespace {

constexpr const char* kObjectName = "sdks";

struct InstanceSlot {
  wf::Ref<PluginsSdkMgr> mgr;
};

// "sdk_switch" as pairs of key and value text; empty text is an empty object, other text that is no JSON object
// throws.
std::vector<std::pair<std::string, std::string>> ReadSwitches(const std::string& text) {
  std::vector<std::pair<std::string, std::string>> out;
  if (text.empty()) return out;
  auto json = nlohmann::ordered_json::parse(text);
  if (!json.is_object()) throw wf::Error("sdk_switch is not a JSON object");
  for (const auto& [key, value] : json.items())
    out.emplace_back(key, value.is_string() ? value.get<std::string>() : value.dump());
  return out;
}

}  // namespace

PluginsSdkMgr& PluginsSdkMgr::Instance() {
  auto& slot = wf::Lazy<InstanceSlot>();
  if (auto* mgr = slot.mgr.Alive()) return *mgr;
  wf::SceneObject* holder = wf::SceneObject::Find(kObjectName);
  if (!holder) holder = wf::SceneObject::Create(kObjectName);
  auto* mgr = holder->GetComponent<PluginsSdkMgr>();
  if (!mgr) mgr = holder->AddComponent<PluginsSdkMgr>();
  slot.mgr = mgr;
  return *mgr;
}

void PluginsSdkMgr::Awake() {
  wf::DontDestroyOnLoad(&gameObject());
  HELP_APPKEY = wf::Settings::Instance().TextOr("sdk.helpAppKey", "wavefall-help-key-000000000000");
}

bool PluginsSdkMgr::GetSdkStatus(const char* key) const {
  if (!sdkObj) return false;
  for (const auto& [k, v] : *sdkObj)
    if (k == key) return true;
  return false;
}

bool PluginsSdkMgr::GetMainSdkStatus(SDK value, const char* key) const {
  const auto& current = VersionMgr::Instance().currentVS;
  if (!current) throw wf::Error("the SDK switches need the chosen version entry");
  if (current->sdk >= 1) return current->sdk == value;
  return GetSdkStatus(key);
}

void PluginsSdkMgr::Init() {
  auto* resource = wf::Resources::Load<wf::TextAsset>("sdk_switch");
  auto rows = PluginRows();
  if (resource) {
    sdkObj = ReadSwitches(resource->text());
    for (std::size_t row = 0; row < rows.size(); ++row) {
      const PluginRow& r = rows[row];
      switch (r.kind) {
        case PluginKind::Channel: switches_[row] = GetMainSdkStatus(r.value, r.key); break;
        case PluginKind::Service: switches_[row] = GetSdkStatus(r.key); break;
        case PluginKind::AlwaysOff: switches_[row] = false; break;
      }
    }
    IsOpenTool = GetSdkStatus("help");
  } else {
    bool on = !wf::Device::Instance().isEditor();
    for (const char* key : {"vizi", "push", "reyun", "bugly"}) switches_[*RowOfKey(key)] = on;
  }
  CreatePlugins();
}

void PluginsSdkMgr::CreatePlugins() {
  auto rows = PluginRows();
  for (std::size_t row = 0; row < rows.size(); ++row) {
    if (!switches_[row]) continue;
    const PluginRow& r = rows[row];
    IPluginSDK* plugin = PluginAt(row);
    if (!plugin) {
      const PluginMakers::Maker* make = PluginMakers::Instance().Find(r.className);
      if (!make) {
        EDebug::LogError(std::string("no plug-in ") + r.className + " in this build for the switch " + r.switchName);
        continue;
      }
      plugin = (*make)(gameObject());
      plugins_[row] = plugin;
    }
    if (std::string_view(r.key) != "push") {
      plugin->Init();
      continue;
    }
    // Push is the one plug-in whose failure leaves the rest of the start-up alone.
    try {
      plugin->Init();
    } catch (const std::exception& ex) {
      EDebug::LogError(ex.what());
      switches_[row] = false;
      wf::Destroy(plugin);
      plugins_[row] = {};
    }
  }
}

IPluginSDK* PluginsSdkMgr::PluginAt(std::size_t row) const { return plugins_.at(row).Alive(); }

void PluginsSdkMgr::SetPluginAt(std::size_t row, IPluginSDK* plugin) { plugins_.at(row) = plugin; }

bool PluginsSdkMgr::IsOpen(std::string_view key) const {
  auto row = RowOfKey(key);
  return row && switches_[*row];
}

std::string PluginsSdkMgr::GetSdkVSNum(SDK sdk) const {
  for (const PluginRow& r : PluginRows())
    if (r.value == sdk) return GetSdkVSNum(r.key);
  for (const SdkMember& m : ExtraSdkMembers())
    if (m.value == sdk) return GetSdkVSNum(m.key);
  return "1.0.0";
}

std::string PluginsSdkMgr::GetSdkVSNum(std::string_view key) const {
  if (sdkObj)
    for (const auto& [k, v] : *sdkObj)
      if (k == key && v.find('.') != std::string::npos) return v;
  return "1.0.0";
}

std::string PluginsSdkMgr::DeviceID() const { return wf::Device::Instance().deviceUniqueIdentifier(); }

std::string PluginsSdkMgr::channelId() const {
  const std::string& edition = VersionMgr::Instance().cch_id;
  if (!edition.empty()) return edition;
  if (auto* row = CSDatacfgManager::Instance().GetChannelConfigCfg(4)) return row->value;
  return "channelId";
}

void PluginsSdkMgr::OnDestory() {
  for (std::size_t row = 0; row < kPluginCount; ++row) {
    if (auto* plugin = PluginAt(row)) wf::Destroy(plugin);
    plugins_[row] = {};
  }
}

bool PluginsSdkMgr::GetPushState(const std::string& account, PushType pushType) {
  if (!IsOpen("push")) return false;
  auto* push = Plugin<PluginPush>("push");
  if (!push) {
    EDebug::LogError("the push switch is on without its plug-in");
    return false;
  }
  return push->GetPushState(account, pushType);
}

bool PluginsSdkMgr::SettingPushState(const std::string& account, PushType pushType, bool isLoopTimer) {
  if (!IsOpen("push")) return false;
  auto* push = Plugin<PluginPush>("push");
  if (!push) {
    EDebug::LogError("the push switch is on without its plug-in");
    return false;
  }
  return push->SettingPushState(account, pushType, isLoopTimer);
}

void PluginsSdkMgr::SendNotification(const std::string& account, PushType pushType, std::int32_t id, float delay,
                                     const std::string& title, const std::string& message, bool isLoopTimer,
                                     const std::string& integralTimes) {
  if (!IsOpen("push")) return;
  if (auto* push = Plugin<PluginPush>("push"))
    push->SendNotification(account, pushType, id, delay, title, message, isLoopTimer ? 1 : 0, integralTimes);
  else
    EDebug::LogError("the push switch is on without its plug-in");
}

void PluginsSdkMgr::Game_Login(const std::string& account, std::int32_t genders, const std::string& age,
                               const std::string& serverId, std::int32_t level, const std::string& rolename) {
  if (IsOpen("push")) {
    if (auto* push = Plugin<PluginPush>("push"))
      push->PushLogin(account);
    else
      EDebug::LogError("the push switch is on without its plug-in");
  }
  if (IsOpen("reyun")) {
    if (auto* reyun = Plugin<PluginReYun>("reyun"))
      reyun->Game_Login(account, genders, age, serverId, level, rolename);
    else
      EDebug::LogError("the analytics switch is on without its plug-in");
  }
}

void PluginsSdkMgr::Game_SetEvent(const std::string& eventName, const std::map<std::string, std::string>& dict) {
  if (!IsOpen("reyun")) return;
  if (auto* reyun = Plugin<PluginReYun>("reyun"))
    reyun->Game_SetEvent(eventName, dict);
  else
    EDebug::LogError("the analytics switch is on without its plug-in");
}

std::string PluginsSdkMgr::Game_getDeviceId() {
  if (!IsOpen("reyun")) return "unknown";
  if (!Plugin<PluginReYun>("reyun")) {
    EDebug::LogError("the analytics switch is on without its plug-in");
    return "unknown";
  }
  return PluginReYun::GetDeviceId();
}

// The overseas plug-in's values are read through its description, so the manager needs no header of the wrapper.
std::string EnglishValue(const PluginsSdkMgr& mgr, const char* field, bool emptyIsUnknown) {
  if (!mgr.IsOpenEnglish()) return "unknown";
  const auto row = RowOfKey("faldorunembix");
  IPluginSDK* english = row ? mgr.PluginAt(*row) : nullptr;
  const wf::FieldInfo* info = english ? english->GetTypeInfo()->FindField(field) : nullptr;
  if (!info) {
    EDebug::LogError(std::string("the overseas plug-in gives no ") + field);
    return "unknown";
  }
  std::string text = info->get(english).ToText();
  return emptyIsUnknown && text.empty() ? "unknown" : text;
}

std::string PluginsSdkMgr::changeCurrency() const {
  return IsOpenEnglish() ? EnglishValue(*this, "changeCurrency", false) : "GB";
}
std::string PluginsSdkMgr::Kochava_getAndroidId() const { return EnglishValue(*this, "android_id", false); }
std::string PluginsSdkMgr::Kochava_getDeviceId() const { return EnglishValue(*this, "deviceIdStr", false); }
std::string PluginsSdkMgr::AppsFlyer_getKey() const {
  return IsOpenEnglish() ? TextOf(VersionMgr::Instance().appsFlyeGUID) : "unknown";
}
std::string PluginsSdkMgr::Adjust_getKey() const {
  return IsOpenEnglish() ? TextOf(VersionMgr::Instance().adjustGUID) : "unknown";
}
std::string PluginsSdkMgr::AppsFlyer_getUID() const { return EnglishValue(*this, "appsflyer_UID", true); }
std::string PluginsSdkMgr::Adjust_getAdid() const { return EnglishValue(*this, "adjust_Adid", true); }
std::string PluginsSdkMgr::Getgps_adid() const { return EnglishValue(*this, "Gps_adid", true); }

}  // namespace game
