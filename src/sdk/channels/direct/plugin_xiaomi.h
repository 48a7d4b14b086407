// The Xiaomi channel: login message uid*session, pay in yuan as the text came, a floating text for every pay
// answer, a cancel counted as a failure.
#pragma once

#include "sdk/channels/direct/direct_pay_wrapper.h"

namespace game {

class PluginXiaomi : public DirectPayWrapper {
 public:
  static const wf::TypeInfo& Type();
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }

  void Init() override;
  SdkForm ReqSDKHttpLogin() override;
  void OpenUserLogin() override;
  void UserPay(ZEvent& ev) override;
  void OnLoginSuccess(const std::string& message) override;
  void OnLoginFail(const std::string& message) override;
  void OnPaySuccess(const std::string& message) override;
  void OnPayFail(const std::string& message) override;
  // The frame's callbacks this channel's host never sends.
  void OnLogoutFail(const std::string&) override {}
  void OnExitGameFail(const std::string&) override {}
  void OnPayCancel(const std::string& message);
  void OnLogoutSuccess(const std::string& message) override;

  std::string uid, session;

 protected:
  const std::string& LoginField() const override { return session; }
};

}  // namespace game
