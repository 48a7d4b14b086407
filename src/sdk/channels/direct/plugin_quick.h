// The Quick aggregator: one channel SDK in front of many stores. Its OPPO and vivo sub-channels report a
// sub-channel id and an ad id with the login, which go to the script layer.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "sdk/channels/common/channel_wrapper.h"

namespace game {

class PluginQuick : public ChannelWrapper {
 public:
  static constexpr const char* OPPOLOGIN = "OPPOLOGIN";

  static const wf::TypeInfo& Type();
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }

  void Init() override;
  SdkForm ReqSDKHttpLogin() override;
  void OpenUserLogin() override;
  void CreatRole(ZEvent& ev);
  void RoleEnterGame(ZEvent& ev) override;
  void RoleUpgrade(ZEvent& ev);
  void UserPay(ZEvent& ev) override;
  void OpenOPPOCommUnity(ZEvent& ev);
  void Quick_Exit();

  void OnLoginSuccess(const std::string& message) override;
  void VivoLoginSuccess(const std::string& message);
  void OnLoginFail(const std::string& message) override;
  void OnUserSwitchSuccess(const std::string& message) override;
  void VivoUserSwitchSuccess(const std::string& message);
  void OnUserSwitchFail(const std::string& message) override;
  void OnLogoutSuccess(const std::string& message) override;
  void OnPayCancel(const std::string& message);
  void OnExitGameSuccess(const std::string& message) override;

  std::string uid, session, channel, adid;

  // How a script function is called with one text (the script layer's API object; a test may listen in).
  static std::function<void(const std::string& function, const std::string& text)>& CallScript();

 protected:
  const std::string& LoginField() const override { return session; }

 private:
  void SendRole(const ZEvent& ev, const char* isCreate);
  // A plain or OPPO login message; an OPPO one is announced only when it is not a switch.
  void TakeLogin(const std::string& message, bool announceOppo);
  void TakeVivoLogin(const std::string& message);
  void Forget();
};

}  // namespace game
