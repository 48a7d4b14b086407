#include "sdk/plugin_bugly.h"

#include "core/crash_report.h"
#include "core/edebug.h"
#include "core/estring.h"
#include "data/cs_datacfg_manager.h"
#include "data/misc_cfg.h"
#include "platform/base/application.h"
#include "platform/base/settings.h"
#include "platform/base/text.h"
#include "platform/base/type_info.h"
#include "platform/java/java_bridge.h"
#include "platform/scene/preferences.h"
#include "sdk/plugins_sdk_mgr.h"

namespace game {
namespace {

void Static(std::string_view method, std::initializer_list<wf::Value> args) {
  wf::Java().CallStatic(CrashReportAgent::JavaClass(), method, std::span<const wf::Value>(args.begin(), args.size()),
                        wf::JavaType::Void);
}

// Once the agent's handler is on, the game's errors and exceptions are reported through it.
class AgentReporter : public CrashReporter {
 public:
  void ReportException(const std::string& name, const std::string& reason, const std::string& stack) override {
    // A report that fails must not come back as another error to report.
    try {
      Static("ReportException", {wf::Value(name), wf::Value(reason), wf::Value(stack)});
    } catch (const std::exception&) {
    }
  }
};

std::string RowOr(std::int32_t row, const char* setting, const char* fallback) {
  if (auto* cfg = CSDatacfgManager::Instance().GetChannelConfigCfg(row)) return cfg->value;
  return wf::Settings::Instance().TextOr(setting, fallback);
}

struct BuglyDescription {
  const wf::TypeInfo* info = &wf::TypeBuilder<PluginBugly>("PluginBugly")
                                  .Method<&PluginBugly::Init>("Init")
                                  .Method<&PluginBugly::BuglyInit>("BuglyInit")
                                  .Method<&PluginBugly::SetUserTab>("SetUserTab")
                                  .Method<&PluginBugly::OnDestory>("OnDestory")
                                  .info();
};

EventFunc<ZEvent> RoleListener(PluginBugly* self) { return EventFunc<ZEvent>::Bind<&PluginBugly::RoleEnterGame>(self); }

}  // namespace

std::string CrashReportAgent::JavaClass() {
  return wf::Settings::Instance().TextOr("sdk.bugly.agentClass", "com.wavefall.host.CrashAgent");
}
void CrashReportAgent::ConfigDefault(const std::string& channel, const std::string& version, const std::string& user,
                                     std::int32_t delay) {
  Static("ConfigDefault", {wf::Value(channel), wf::Value(version), wf::Value(user), wf::Value(delay)});
}
void CrashReportAgent::InitWithAppId(const std::string& appId) { Static("InitWithAppId", {wf::Value(appId)}); }
void CrashReportAgent::EnableExceptionHandler() {
  Static("EnableExceptionHandler", {});
  EDebug::set_crashReporter(std::make_shared<AgentReporter>());
}
void CrashReportAgent::Log(std::int32_t severity, const std::string& message) {
  Static("Log", {wf::Value(severity), wf::Value(message)});
}
void CrashReportAgent::SetUserId(const std::string& userId) { Static("SetUserId", {wf::Value(userId)}); }

const wf::TypeInfo& PluginBugly::Type() { return *wf::Lazy<BuglyDescription>().info; }

std::string PluginBugly::AppId_Bugly_Android() { return RowOr(2, "sdk.bugly.androidAppId", "wf-crash-android-000000"); }
std::string PluginBugly::AppId_Bugly_IOS() { return RowOr(3, "sdk.bugly.iosAppId", "wf-crash-ios-000000"); }

std::string PluginBugly::VersionText() {
  std::string stored = wf::Preferences::Instance().GetString("CurrentVersion", "");
  std::string version = wf::ReplaceAll(stored, "版本号：", "");
  return version.empty() ? "1.0" : version;
}

void PluginBugly::Init() {
  ZEventCenter::AddEventListener(PluginsSdkMgr::ROLEENTERGAME, RoleListener(this));
  BuglyInit();
}

void PluginBugly::BuglyInit() {
  std::string user = PluginsSdkMgr::Instance().IsLoginClick ? "SDK用户" : "普通用户";
  CrashReportAgent::ConfigDefault("666666", VersionText(), user, 0);
  CrashReportAgent::InitWithAppId(AppId_Bugly_Android());
  CrashReportAgent::EnableExceptionHandler();
  CrashReportAgent::Log(0, "Bugly Start...");
}

void PluginBugly::RoleEnterGame(ZEvent& ev) {
  // The event carries the full role layout; one without a name is not a role to tag reports with.
  if (!ev.args || ev.args->size() < 2) return;
  SetUserTab((*ev.args)[0].ToText(), (*ev.args)[1].ToText());
}

void PluginBugly::SetUserTab(const std::string& userId, const std::string& userName) {
  CrashReportAgent::SetUserId(EString::EFormat("{0}_{1}", wf::Value(userId), wf::Value(userName)));
}

void PluginBugly::OnDestory() { ZEventCenter::RemoveEventListener(PluginsSdkMgr::ROLEENTERGAME, RoleListener(this)); }

}  // namespace game
