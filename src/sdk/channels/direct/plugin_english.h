// The overseas edition's channel: the host's overseas login also reports the device and advertising ids, pay
// goes through the store, every store purchase is handed to the store-receipt manager, the host is asked at
// growing intervals to look for unfinished purchases, and analytics marks go to the host.
#pragma once

#include <cstdint>
#include <optional>

#include "sdk/channels/common/channel_wrapper.h"

namespace game {

class PluginEnglish : public ChannelWrapper {
 public:
  enum class UserExtraData : std::int32_t { TYPE_CREATE_ROLE = 2, TYPE_LEVEL_UP = 3 };

  static const wf::TypeInfo& Type();
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }

  void Init() override;
  SdkForm ReqSDKHttpLogin() override;
  void OpenUserLogin() override;
  void UserPay(ZEvent& ev) override;
  void RoleEnterGame(ZEvent& ev) override;
  void RoleCollectData(ZEvent& ev);
  void DisconnectEvent(ZEvent& ev);
  void LoginShowEvent(ZEvent& ev);
  void Update() override;

  void OnLoginSuccess(const std::string& message) override;
  void OnLoginFail(const std::string& message) override;
  void LogOut();
  void OnLogoutSuccess(const std::string& message) override;
  void OnGetSystemLanguage(const std::string& message);
  void OnPaySuccess(const std::string& message) override;
  void OnPayFail(const std::string& message) override;
  void OnPayCancel(const std::string& message);
  void OnPayConsumeSuccess(const std::string& message);
  void OnPayQuery(const std::string& message);
  void OnRequestInit();
  // Not this channel's callbacks: the overseas host sends no init, exit or logout failures.
  void OnInitSuccess(const std::string&) override {}
  void OnInitFail(const std::string&) override {}
  void OnExitGameFail(const std::string&) override {}
  void OnLogoutFail(const std::string&) override {}

  // The unfinished-purchase poll's wait: passed when more than requestCount x 15 s went by since requestTime.
  bool CanRequest() const;
  void OnRequest();
  void EventPushCheck();

  std::string uid, Token, deviceIdStr, android_id, appsflyer_UID, adjust_Adid, Gps_adid;
  std::optional<std::string> changeCurrency;
  float requestTime = 0;
  std::uint32_t requestCount = 0;
  bool IsCheckPay = false;
  std::int32_t isLoginShow = -1;

 protected:
  const std::string& LoginField() const override { return Token; }

 private:
  void ClearLogin();
};

}  // namespace game
