// The 360 channel: the whole login message is the token, pay in fen with the app's product name and the coin
// rate, role data under the channel's event names; a switch drops the login and asks again.
#pragma once

#include "sdk/channels/direct/direct_pay_wrapper.h"

namespace game {

class Plugin360 : public DirectPayWrapper {
 public:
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
  // The frame's callbacks this channel's host never sends.
  void OnLogoutFail(const std::string&) override {}
  void OnExitGameFail(const std::string&) override {}
  void OnUserSwitchSuccess(const std::string& message) override;

  std::string token;

 protected:
  const std::string& LoginField() const override { return token; }

 private:
  static void UpGameInfo(const ZEvent& ev, const char* type);
};

}  // namespace game
