// The UC channel: the login message is the session id, and each pay call carries an MD5 sign made on the client
// over the sorted pay parameters and the channel account's key (a setting; without it nothing is paid).
#pragma once

#include <map>
#include <optional>

#include "sdk/channels/direct/direct_pay_wrapper.h"

namespace game {

class PluginUC : public DirectPayWrapper {
 public:
  static const wf::TypeInfo& Type();
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }

  void Init() override;
  SdkForm ReqSDKHttpLogin() override;
  void OpenUserLogin() override;
  void UserPay(ZEvent& ev) override;
  void UpGameInfo(ZEvent& ev);

  // The channel's own callback names; the frame's pay callbacks are not this channel's.
  void onInitSucc();
  void onInitFailed(const std::string& message);
  void onLoginSucc(const std::string& message);
  void onLoginFailed(const std::string& message);
  void OnLogoutSuccess(const std::string& message) override;
  void onLogoutFailed(const std::string& message);
  void onExitSucc();
  void onExitCanceled(const std::string& message);
  void onCreateOrderSucc(const std::string& message);
  void onPayUserExit(const std::string& message);
  void OnUserSwitchSuccess(const std::string& message) override;
  void OnPaySuccess(const std::string&) override {}
  void OnPayFail(const std::string&) override {}
  void OnInitSuccess(const std::string&) override {}
  void OnInitFail(const std::string&) override {}
  void OnExitGameFail(const std::string&) override {}
  void OnLogoutFail(const std::string&) override {}

  // Name=value pairs in name order, run together, then the key, with every "&" removed, as lower-case MD5.
  // A "sign" or "signType" parameter and an absent value are left out.
  static std::string GetSign(const std::map<std::string, std::optional<std::string>>& parameters,
                             const std::string& key);

  std::string sid;

 protected:
  const std::string& LoginField() const override { return sid; }

 private:
  void Relogin();
};

}  // namespace game
