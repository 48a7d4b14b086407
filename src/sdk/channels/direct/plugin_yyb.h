// The YSDK store channel: login message pf*openKey*openId, the platform held for the whole class, and the read of
// the YSDK login record that the receipt queue posts with each YSDK receipt.
#pragma once

#include "sdk/channels/direct/direct_pay_wrapper.h"

namespace game {

class PluginYyb : public DirectPayWrapper {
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
  void OnLogoutSuccess(const std::string& message) override;

  // The open id, the pay token ("qq") or access token (other platforms), the platform and its key, as the YSDK
  // login record holds them now; as far as it got when the record cannot be read (logged).
  static std::vector<std::string> GetPayargs();
  // The platform of the current login ("qq", "wx"); a logout keeps it.
  static std::string& pf();

  std::string openId, openKey;

 protected:
  const std::string& LoginField() const override { return openId; }
};

}  // namespace game
