#include "sdk/plugin_push.h"
#include "platform/base/application.h"

#include "core/util.h"
#include "platform/base/device.h"
#include "platform/base/text.h"
#include "platform/base/type_info.h"
#include "platform/scene/preferences.h"
#include "sdk/plugins_sdk_mgr.h"

namespace game {
namespace {

void CallHost(std::string_view method, std::initializer_list<wf::Value> args = {}) {
  auto host = PluginsSdkMgr::Instance().java();
  if (!host) throw wf::Error("no host app for " + std::string(method));
  wf::Java().CallVoid(*host, method, args);
}

std::string KeyOf(const std::string& account, PushType type) { return account + PushTypeName(type); }

std::string WithAppName(const std::string& text) {
  return wf::ReplaceAll(text, "@appname", wf::Device::Instance().productName());
}

bool PushStateOf(const std::string& key) { return wf::Preferences::Instance().GetInt(key, 0) == 0; }
bool PushStateOfKind(PluginPush* self, const std::string& account, PushType type) {
  return self->GetPushState(account, type);
}

struct PushDescription {
  const wf::TypeInfo* info = &wf::TypeBuilder<PluginPush>("PluginPush")
                                  .Method<&PluginPush::Init>("Init")
                                  .Method<&PluginPush::RequiredInit>("RequiredInit")
                                  .Method<&PluginPush::OnDestory>("OnDestory")
                                  .Method<&PluginPush::PushLogin>("PushLogin")
                                  .Method<&PluginPush::SetAliasAndTags>("SetAliasAndTags")
                                  .Method<&PluginPush::SendNotification>("SendNotification")
                                  .MethodOf<&PushStateOfKind>("GetPushState")
                                  .Method<&PluginPush::SettingPushState>("SettingPushState")
                                  .Method<&PluginPush::StopPush>("StopPush")
                                  .Method<&PluginPush::ResumePush>("ResumePush")
                                  .info();
};

}  // namespace

const char* PushTypeName(PushType type) {
  switch (type) {
    case PushType::Power: return "Power";
    case PushType::GetPower: return "GetPower";
    case PushType::Energy: return "Energy";
    case PushType::System: return "System";
  }
  throw wf::Error("no push kind " + std::to_string(static_cast<std::int32_t>(type)));
}

const wf::TypeInfo& PluginPush::Type() { return *wf::Lazy<PushDescription>().info; }

void PluginPush::RequiredInit() { CallHost("RequiredInit"); }

void PluginPush::PushLogin(const std::string& account) {
  SetAliasAndTags(account, PluginsSdkMgr::Instance().channelId());
  SendNotification(account, PushType::GetPower, 200, 0, Util::FormatUIString(50092), Util::FormatUIString(50090), 1,
                   Util::FormatUIString(50095));
}

void PluginPush::SetAliasAndTags(const std::string& uid, const std::string& channels) {
  CallHost("SetAliasAndTags", {wf::Value(uid), wf::Value(channels)});
}

void PluginPush::SendNotification(const std::string& account, PushType pushType, std::int32_t id, float delay,
                                  const std::string& title, const std::string& message, std::int32_t isLoopTimer,
                                  const std::string& integralTimes) {
  std::string t = WithAppName(title), m = WithAppName(message);
  std::int32_t off = GetPushState(account, pushType) ? 0 : 1;
  CallHost("OpenPushNotification",
           {wf::Value(PushTypeName(pushType)), wf::Value(id), wf::Value(delay), wf::Value(t), wf::Value(m),
            wf::Value(m), wf::Value(off), wf::Value(isLoopTimer), wf::Value(integralTimes)});
}

bool PluginPush::GetPushState(const std::string& key) { return PushStateOf(key); }

bool PluginPush::GetPushState(const std::string& account, PushType pushType) {
  return PushStateOf(KeyOf(account, pushType));
}

bool PluginPush::SettingPushState(const std::string& account, PushType pushType, bool isLoopTimer) {
  std::string key = KeyOf(account, pushType);
  auto& prefs = wf::Preferences::Instance();
  std::int32_t next = prefs.GetInt(key, 0) == 0 ? 1 : 0;
  prefs.SetInt(key, next);
  CallHost("ClosePushNotification",
           {wf::Value(PushTypeName(pushType)), wf::Value(next), wf::Value(isLoopTimer ? 1 : 0)});
  return next == 0;
}

void PluginPush::StopPush() { CallHost("StopPush"); }
void PluginPush::ResumePush() { CallHost("ResumePush"); }

}  // namespace game
