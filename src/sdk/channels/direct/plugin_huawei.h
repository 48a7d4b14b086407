// The Huawei channel: login message gameAuthSign*playerId*appid*ts, no "token" in the form, a price with two
// decimals, one role call for all three role events; its first login checks for an update first.
#pragma once

#include "sdk/channels/direct/direct_pay_wrapper.h"

namespace game {

class PluginHuawei : public DirectPayWrapper {
 public:
  static const wf::TypeInfo& Type();
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }

  void Init() override;
  SdkForm ReqSDKHttpLogin() override;
  void OpenUserLogin() override;
  void UserPay(ZEvent& ev) override;
  void RolelvUpinfo(ZEvent& ev);
  void OnLoginSuccess(const std::string& message) override;
  void OnLoginFail(const std::string& message) override;
  void OnPaySuccess(const std::string& message) override;
  void OnPayFail(const std::string& message) override;
  // The frame's callbacks this channel's host never sends.
  void OnExitGameFail(const std::string&) override {}
  void OnLogoutSuccess(const std::string& message) override;
  void OnLogoutFail(const std::string& message) override;
  void OnUserSwitchSuccess(const std::string& message) override;

  std::string gameAuthSign, playerId, appid, ts;

 protected:
  const std::string& LoginField() const override { return playerId; }

 private:
  void Relogin();
};

}  // namespace game
