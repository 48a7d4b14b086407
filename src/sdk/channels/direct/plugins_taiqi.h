// The Taiqi channel: a five-part login record sent whole in the login form, role data with numeric type codes,
// and the game's and its vendor's names (settings) in every pay call.
#pragma once

#include <optional>

#include "sdk/channels/direct/direct_pay_wrapper.h"

namespace game {

class PluginsTaiqi : public DirectPayWrapper {
 public:
  class LoginResult {
   public:
    // token*channelId*userId*channelAction*extInfo; none for a message of fewer parts.
    static std::optional<LoginResult> FromMessage(const std::string& message);
    const std::string& getToken() const { return token; }
    const std::string& getChannelId() const { return channelId; }
    const std::string& getUserId() const { return userId; }
    const std::string& getChannelAction() const { return channelAction; }
    const std::string& getExtInfo() const { return extInfo; }
    void Clear();

    std::string token, channelId, userId, channelAction, extInfo;
  };

  static const wf::TypeInfo& Type();
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }

  void Init() override;
  SdkForm ReqSDKHttpLogin() override;
  void OpenUserLogin() override;
  void UserPay(ZEvent& ev) override;
  void RecCreateRole(ZEvent& ev);
  void RecRoleUpLv(ZEvent& ev);
  void RecGotoGame(ZEvent& ev);
  void OnLoginSuccess(const std::string& message) override;
  void OnLoginFail(const std::string& message) override;
  void OnPaySuccess(const std::string& message) override;
  void OnPayFail(const std::string& message) override;
  void OnPayCancel(const std::string& message);
  void OnExitGameSuccess(const std::string& message) override;
  void OnLogoutSuccess(const std::string& message) override;
  void setLogOut(const std::string& message);
  void setLogIn(const std::string& message);

  std::optional<LoginResult> loginResult;

 protected:
  const std::string& LoginField() const override;

 private:
  void ClearRecord();
  static void SumitChannelData(const ZEvent& ev, const char* type);
};

}  // namespace game
