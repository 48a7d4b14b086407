/*
 * Feeds the host app's analytics SDK through static Java calls on three classes, one for each
 * product. Init reads the keys, sets needTrack and needTrackingIO from them, listens for role
 * creation and starts the products: the Game product without a condition, the other two when their
 * key is not "-1". The forwarding methods run through the helper Static and do not test the two
 * flags themselves, so the flags are there for the caller to consult. OnDestory takes the listener
 * off again.
 */
#include "sdk/plugin_reyun.h"
#include "data/misc_cfg.h"
#include "platform/base/application.h"
#include "platform/base/log.h"

#include "data/cs_datacfg_manager.h"
#include "platform/base/settings.h"
#include "platform/base/type_info.h"
#include "platform/java/java_bridge.h"
#include "sdk/plugins_sdk_mgr.h"
#include "startup/version_mgr.h"

namespace game {
namespace {

// Each call takes its own class handle, which the bridge releases when the call returns.
void Static(const char* javaClass, std::string_view method, std::initializer_list<wf::Value> args) {
  // The span views the caller's braced list without copying it. That list lives until the calling
  // expression ends, so it outlasts this call, but the span must not be kept beyond it.
  wf::Java().CallStatic(javaClass, method, std::span<const wf::Value>(args.begin(), args.size()), wf::JavaType::Void);
}

// Called while the argument list of an init call is being built, so without a host app the
// exception comes before the SDK class is reached.
wf::JavaRef ApplicationContext() {
  auto activity = PluginsSdkMgr::Instance().java();
  if (!activity) throw wf::Error("no host app for the analytics SDK");
  return wf::JavaBridge::AsJava(wf::Java().Call(*activity, "getApplicationContext", {}, wf::JavaType::Object));
}

// A key that is absent and a key that is present but empty both give the fallback.
std::string KeyOr(const std::optional<std::string>& key, const char* fallback) {
  return key && !key->empty() ? *key : fallback;
}

// The numbers mirror QuestStatus in the header, so both have to change together. Another status,
// such as 3, throws while Game_Quest is still building its arguments, and nothing is sent.
const char* QuestName(std::int32_t status) {
  switch (status) {
    case 0: return "reyun_start";
    case 1: return "reyun_done";
    case 2: return "reyun_fail";
  }
  throw wf::Error("no quest status " + std::to_string(status));
}

// The strings are the names under which reflection finds the members. Game_getDeviceId is listed
// in place of the static GetDeviceId it wraps.
struct ReYunDescription {
  const wf::TypeInfo* info = &wf::TypeBuilder<PluginReYun>("PluginReYun")
                                  .Method<&PluginReYun::Init>("Init")
                                  .Method<&PluginReYun::OnDestory>("OnDestory")
                                  .Method<&PluginReYun::Game_SetEconomy>("Game_SetEconomy")
                                  .Method<&PluginReYun::Game_Quest>("Game_Quest")
                                  .Method<&PluginReYun::Game_getDeviceId>("Game_getDeviceId")
                                  .Method<&PluginReYun::Track_Register>("Track_Register")
                                  .Method<&PluginReYun::Track_Login>("Track_Login")
                                  .Method<&PluginReYun::Track_SetEvent>("Track_SetEvent")
                                  .Method<&PluginReYun::Track_getDeviceId>("Track_getDeviceId")
                                  .Method<&PluginReYun::TrackingIO_Register>("TrackingIO_Register")
                                  .Method<&PluginReYun::TrackingIO_Login>("TrackingIO_Login")
                                  .Method<&PluginReYun::TrackingIO_SetEvent>("TrackingIO_SetEvent")
                                  .Method<&PluginReYun::TrackingIO_getDeviceId>("TrackingIO_getDeviceId")
                                  .Field("needTrack", &PluginReYun::needTrack)
                                  .Field("needTrackingIO", &PluginReYun::needTrackingIO)
                                  .info();
};

}  // namespace

const wf::TypeInfo& PluginReYun::Type() { return *wf::Lazy<ReYunDescription>().info; }

// The search goes from the edition's own key to row 1 of the channel configuration and then to the
// setting. An empty edition key counts as missing, but a row that exists ends the search whatever
// its value.
std::string PluginReYun::APPKEY() {
  const auto& edition = VersionMgr::Instance().reyun_app_id;
  if (edition && !edition->empty()) return *edition;
  if (auto* row = CSDatacfgManager::Instance().GetChannelConfigCfg(1)) return row->value;
  return wf::Settings::Instance().TextOr("sdk.reyun.defaultKey", "a7e31f08c4b2d96e0f5a1b7c3e8d2f46");
}

// "-1" means that the edition has no key. Init compares with the same text, so the fallback and
// that test must stay alike.
std::string PluginReYun::TRACK_APPKEY() { return KeyOr(VersionMgr::Instance().reyun_track_app_id, "-1"); }
std::string PluginReYun::TRACKINGIO_APPKEY() { return KeyOr(VersionMgr::Instance().reyun_trackingIO_app_id, "-1"); }
std::string PluginReYun::channelId() { return PluginsSdkMgr::Instance().channelId(); }

void PluginReYun::Init() {
  needTrack = TRACK_APPKEY() != "-1";
  needTrackingIO = TRACKINGIO_APPKEY() != "-1";
  // OnDestory builds this binding a second time to remove it, so both places must name the same
  // event, method and object.
  ZEventCenter::AddEventListener(PluginsSdkMgr::CREATEROLE, EventFunc<ZEvent>::Bind<&PluginReYun::CreatRole>(this));
  Game_Init(APPKEY(), channelId());
  if (needTrack) Track_Init(TRACK_APPKEY(), channelId());
  if (needTrackingIO) TrackingIO_Init(TRACKINGIO_APPKEY(), channelId());
}

void PluginReYun::OnDestory() {
  ZEventCenter::RemoveEventListener(PluginsSdkMgr::CREATEROLE, EventFunc<ZEvent>::Bind<&PluginReYun::CreatRole>(this));
}

void PluginReYun::Game_Init(const std::string& appId, const std::string& channel) {
  Static(kGameClass, "initWithKeyAndChannelId",
         {wf::Value(ApplicationContext()), wf::Value(appId), wf::Value(channel)});
}

void PluginReYun::Game_SetEconomy(const std::string& itemName, std::int32_t itemAmount, float itemTotalPrice) {
  Static(kGameClass, "setEconomy", {wf::Value(itemName), wf::Value(itemAmount), wf::Value(itemTotalPrice)});
}

void PluginReYun::Game_Quest(const std::string& questId, std::int32_t questStatu, const std::string& questType) {
  Static(kGameClass, "setNQuest", {wf::Value(questId), wf::Value(QuestName(questStatu)), wf::Value(questType)});
}

void PluginReYun::Game_SetEvent(const std::string& eventName,
                                const std::optional<std::map<std::string, std::string>>& dict) {
  // No map and an empty map differ: the first passes an empty Value to setEvent, the second an
  // empty HashMap.
  if (!dict) {
    Static(kGameClass, "setEvent", {wf::Value(eventName), wf::Value()});
    return;
  }
  wf::JavaRef map = wf::Java().New("java.util.HashMap", {});
  // The keys of a std::map are unique, so no put replaces an earlier entry. put answers with an
  // object, hence the Object return type, and the answer is dropped.
  for (const auto& [key, value] : *dict) {
    wf::Value pair[] = {wf::Value(key), wf::Value(value)};
    wf::Java().Call(*map, "put", pair, wf::JavaType::Object);
  }
  Static(kGameClass, "setEvent", {wf::Value(eventName), wf::Value(map)});
}

std::string PluginReYun::GetDeviceId() { return wf::Java().CallStaticText(kGameClass, "getDeviceId"); }

void PluginReYun::Track_Init(const std::string& appKey, const std::string& channel) {
  Static(kTrackClass, "initWithKeyAndChannelId",
         {wf::Value(ApplicationContext()), wf::Value(appKey), wf::Value(channel)});
}
void PluginReYun::Track_Register(const std::string& account) {
  Static(kTrackClass, "setRegisterWithAccountID", {wf::Value(account)});
}
void PluginReYun::Track_Login(const std::string& account) {
  Static(kTrackClass, "setLoginSuccessBusiness", {wf::Value(account)});
}
void PluginReYun::Track_SetEvent(const std::string& eventName) {
  Static(kTrackClass, "setEvent", {wf::Value(eventName)});
}
std::string PluginReYun::Track_getDeviceId() { return wf::Java().CallStaticText(kTrackClass, "getDeviceId"); }

void PluginReYun::TrackingIO_Init(const std::string& appKey, const std::string& channel) {
  wf::AppLog::Instance().Info("TrackingIO_Init start");
  Static(kTrackingIOClass, "initWithKeyAndChannelId",
         {wf::Value(ApplicationContext()), wf::Value(appKey), wf::Value(channel)});
  // Reached when the Java call has returned without an exception, so a "start" line with no
  // "success" line after it in the log points to the context lookup or the init call.
  wf::AppLog::Instance().Info("TrackingIO_Init success");
}
void PluginReYun::TrackingIO_Register(const std::string& account) {
  Static(kTrackingIOClass, "setRegisterWithAccountID", {wf::Value(account)});
}
void PluginReYun::TrackingIO_Login(const std::string& account) {
  Static(kTrackingIOClass, "setLoginSuccessBusiness", {wf::Value(account)});
}
void PluginReYun::TrackingIO_SetEvent(const std::string& eventName) {
  Static(kTrackingIOClass, "setEvent", {wf::Value(eventName)});
}
std::string PluginReYun::TrackingIO_getDeviceId() { return wf::Java().CallStaticText(kTrackingIOClass, "getDeviceId"); }

}  // namespace game
