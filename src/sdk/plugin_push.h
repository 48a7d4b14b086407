// The push service plug-in: starts the host app's push service, tags the device with the account and channel and
// schedules local notifications of four kinds, each of which the player may switch off per account (kept in the
// preference store under the account followed by the kind's name; 1 is off).
#pragma once

#include <cstdint>
#include <string>

#include "sdk/sdk_records.h"

namespace game {

enum class PushType : std::int32_t { Power = 100, GetPower = 200, Energy = 300, System = 400 };
const char* PushTypeName(PushType type);

class PluginPush : public IPluginSDK {
 public:
  static const wf::TypeInfo& Type();
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }

  void Init() override { RequiredInit(); }
  void RequiredInit();
  void OnDestory() {}
  void PushLogin(const std::string& account);
  void SetAliasAndTags(const std::string& uid, const std::string& channels);
  void SendNotification(const std::string& account, PushType pushType, std::int32_t id, float delay,
                        const std::string& title, const std::string& message, std::int32_t isLoopTimer,
                        const std::string& integralTimes);
  bool GetPushState(const std::string& key);
  bool GetPushState(const std::string& account, PushType pushType);
  bool SettingPushState(const std::string& account, PushType pushType, bool isLoopTimer);
  void StopPush();
  void ResumePush();
};

}  // namespace game
