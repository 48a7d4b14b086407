// The reference channel: the whole login token in one message, an account switcher of its own, and role data and
// purchases handed to its Java SDK as they come.
#pragma once

#include <string>

#include "platform/base/type_info.h"
#include "sdk/channels/common/channel_wrapper.h"

namespace game {

class PluginVizi : public ChannelWrapper {
 public:
  static const wf::TypeInfo& Type();
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }
  // The description itself, for the script bindings to add the operations whose arguments only they can convert.
  static wf::TypeBuilder<PluginVizi>& Description();

  void Init() override;
  void OnDestory() override;
  SdkForm ReqSDKHttpLogin() override;
  bool IsLoginSuccess(bool isOpenUseLogin) override;
  void OpenUserLogin() override;
  void OpenUserSwitch();
  void UserPay(ZEvent& ev) override;
  void CreatRole(ZEvent& ev);
  void RoleEnterGame(ZEvent& ev) override;
  void RoleUpgrade(ZEvent& ev);

  void OnInitSuccess(const std::string& message) override;
  void OnLoginSuccess(const std::string& message) override;
  void OnLoginFail(const std::string& message) override;
  void OnUserSwitchSuccess(const std::string& message) override;
  void OnUserSwitchFail(const std::string& message) override;
  void OnExitGameSuccess(const std::string& message) override;
  void OnLogoutSuccess(const std::string& message) override;

  std::string tokenId;
  bool isOpenUserSwitch = false;
  float lastSdkLoginOkTime() const { return guard_.lastSdkLoginOkTime; }

 protected:
  const std::string& LoginField() const override { return tokenId; }

 private:
  // The first eleven role slots to the Java method named after the role event.
  void SendRole(const char* method, const ZEvent& ev);
  LoginRepeatGuard guard_;
};

}  // namespace game
