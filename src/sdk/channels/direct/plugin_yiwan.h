// The Yiwan channel: login message uid*token, pay in fen with a coin text, role data with type codes 1 to 3.
#pragma once

#include "sdk/channels/direct/direct_pay_wrapper.h"

namespace game {

class PluginYiwan : public DirectPayWrapper {
 public:
  static const wf::TypeInfo& Type();
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }

  void Init() override;
  SdkForm ReqSDKHttpLogin() override;
  void OpenUserLogin() override;
  void UserPay(ZEvent& ev) override;
  void RecGotoGame(ZEvent& ev);
  void RecRoleUpLv(ZEvent& ev);
  void RecCreateRole(ZEvent& ev);
  void OnInitSuccess(const std::string&) override {}
  void OnInitFail(const std::string&) override {}
  void OnLoginSuccess(const std::string& message) override;
  void OnLoginFail(const std::string& message) override;
  void OnPaySuccess(const std::string& message) override;
  void OnPayFail(const std::string& message) override;
  // The frame's callbacks this channel's host never sends.
  void OnLogoutFail(const std::string&) override {}
  void OnExitGameFail(const std::string&) override {}
  void OnLogoutSuccess(const std::string& message) override;
  void OnExitGameSuccess(const std::string& message) override;

  std::string uid, token;

 protected:
  const std::string& LoginField() const override { return token; }

 private:
  static void PostData(const ZEvent& ev, const char* type);
};

}  // namespace game
