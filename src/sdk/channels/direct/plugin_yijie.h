// The YiJie aggregator: no Java calls by name but C functions of the host's native library, which answers with
// JSON messages to "sdks" under the listener names the wrapper gives it.
#pragma once

#include <cstdint>
#include <optional>

#include "sdk/channels/common/channel_wrapper.h"

namespace game {

class PluginYiJie : public ChannelWrapper {
 public:
  static constexpr const char* dllImportName = "gangaOnlineHelper";

  struct UserInfo {
    std::int64_t id = 0;
    std::string channelId, channelUserId, userName, token, productCode;
  };

  static const wf::TypeInfo& Type();
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }

  void Init() override;
  SdkForm ReqSDKHttpLogin() override;
  bool IsLoginSuccess(bool isOpenUseLogin) override;
  void Yj_Login();
  // The manager opens every channel's login by this name; here it is the aggregator's login.
  void OpenUserLogin() override { Yj_Login(); }
  void Yj_Logout();
  void UserPay(ZEvent& ev) override;
  void CreatRole(ZEvent& ev);
  void RoleUp(ZEvent& ev);
  void RoleEnterGame(ZEvent& ev) override;

  void InitResponse(const std::string& message);
  void LoginResult(const std::string& message);
  void PayResult(const std::string& message);
  void ExitResult(const std::string& message);
  void OnLogoutSuccess(const std::string& message) override;
  void onBackPressed_YJ(const std::string& message);
  // Not this channel's callbacks.
  void OnInitSuccess(const std::string&) override {}
  void OnInitFail(const std::string&) override {}
  void OnPaySuccess(const std::string&) override {}
  void OnPayFail(const std::string&) override {}
  void OnExitGameFail(const std::string&) override {}

  std::string roleId, roleName, roleLevel, serverId, serverName;
  std::optional<UserInfo> userInfo;

 private:
  void clear();
  // The host activity as the library takes it; null without a host.
  static void* Context();
  const std::string& ObjectName() const;
  void StoreRole(const std::vector<std::string>& slots);
};

}  // namespace game
