// The analytics service plug-in: starts the three products of the host app's analytics SDK that the edition has
// keys for and forwards events, economy and quest records and registrations to them by static Java calls.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "sdk/sdk_records.h"

namespace game {

enum class QuestStatus : std::int32_t { reyun_start = 0, reyun_done = 1, reyun_fail = 2 };

class PluginReYun : public IPluginSDK {
 public:
  static constexpr const char* kGameClass = "com.reyun.sdk.ReYunGame";
  static constexpr const char* kTrackClass = "com.reyun.sdk.ReYunTrack";
  static constexpr const char* kTrackingIOClass = "com.reyun.sdk.TrackingIO";

  static const wf::TypeInfo& Type();
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }

  static std::string APPKEY();
  static std::string TRACK_APPKEY();
  static std::string TRACKINGIO_APPKEY();
  static std::string channelId();

  void Init() override;
  void OnDestory();
  void CreatRole(ZEvent& ev) { (void)ev; }

  void Game_Init(const std::string& appId, const std::string& channel);
  void Game_SetEconomy(const std::string& itemName, std::int32_t itemAmount, float itemTotalPrice);
  void Game_Quest(const std::string& questId, std::int32_t questStatu, const std::string& questType);
  void Game_SetEvent(const std::string& eventName, const std::optional<std::map<std::string, std::string>>& dict);
  static std::string GetDeviceId();
  std::string Game_getDeviceId() { return GetDeviceId(); }
  void Track_Init(const std::string& appKey, const std::string& channel);
  void Track_Register(const std::string& account);
  void Track_Login(const std::string& account);
  void Track_SetEvent(const std::string& eventName);
  std::string Track_getDeviceId();
  void TrackingIO_Init(const std::string& appKey, const std::string& channel);
  void TrackingIO_Register(const std::string& account);
  void TrackingIO_Login(const std::string& account);
  void TrackingIO_SetEvent(const std::string& eventName);
  std::string TrackingIO_getDeviceId();
  // The analytics SDK keeps these to itself: they do nothing.
  void Game_Register(const std::string&, std::int32_t, const std::string&, const std::string&, std::int32_t,
                     const std::string&) {}
  void Game_Login(const std::string&, std::int32_t, const std::string&, const std::string&, std::int32_t,
                  const std::string&) {}
  void Game_setPrintLog(bool) {}
  void Track_setPrintLog(bool) {}
  void TrackingIO_setPrintLog(bool) {}

  bool needTrack = false;
  bool needTrackingIO = false;
};

}  // namespace game
