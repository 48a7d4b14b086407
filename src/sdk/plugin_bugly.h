// The crash-report service plug-in: configures and starts the host app's in-process crash-report agent, turns on
// its handler for uncaught exceptions (the game's errors and exceptions then reach it too) and tags reports with
// the role that entered the game.
#pragma once

#include <string>

#include "sdk/sdk_records.h"

namespace game {

// The agent as the game reaches it: static calls on its Java class (the setting "sdk.bugly.agentClass").
class CrashReportAgent {
 public:
  static std::string JavaClass();
  static void ConfigDefault(const std::string& channel, const std::string& version, const std::string& user,
                            std::int32_t delay);
  static void InitWithAppId(const std::string& appId);
  static void EnableExceptionHandler();
  // Severity 0 error, 1 warning, 2 info.
  static void Log(std::int32_t severity, const std::string& message);
  static void SetUserId(const std::string& userId);
};

class PluginBugly : public IPluginSDK {
 public:
  static const wf::TypeInfo& Type();
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }

  static std::string AppId_Bugly_Android();
  static std::string AppId_Bugly_IOS();
  // The content version the start-up stored, without its "版本号：" label; "1.0" before the first check.
  static std::string VersionText();

  void Init() override;
  void BuglyInit();
  void RoleEnterGame(ZEvent& ev);
  void SetUserTab(const std::string& userId, const std::string& userName);
  void OnDestory();
};

}  // namespace game
