// Channels whose SDK is reached by nothing but their callbacks: a "*"-separated login message turned into the game's
// HTTP login, a logout back to the login scene, and the pay callbacks turned into the pay result events. They send
// nothing to Java; purchases and role events leave them unmoved.
#pragma once

#include <string>

#include "sdk/channels/common/channel_wrapper.h"

namespace game {

// Anqu and Xuegao: a user id and a session; the login test never opens a login.
class SessionLoginWrapper : public ChannelWrapper {
 public:
  SdkForm ReqSDKHttpLogin() override;
  bool IsLoginSuccess(bool isOpenUseLogin) override;
  void UserPay(ZEvent& ev) override;
  void OnLoginSuccess(const std::string& message) override;
  void OnLoginFail(const std::string& message) override;
  void OnExitGameSuccess(const std::string& message) override;
  void OnLogoutSuccess(const std::string& message) override;

  std::string userId, sessiond;

 protected:
  const std::string& LoginField() const override { return sessiond; }
  void Clear();
};

class PluginAnqu : public SessionLoginWrapper {
 public:
  static const wf::TypeInfo& Type();
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }
  void Init() override;
  void RoleEnterGame(ZEvent& ev) override;
};

class PluginXuegao : public SessionLoginWrapper {
 public:
  static const wf::TypeInfo& Type();
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }
  void Init() override;
};

// Wanmi: the login server is the only check, so its login test always passes.
class PluginWanmi : public ChannelWrapper {
 public:
  static const wf::TypeInfo& Type();
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }
  void Init() override;
  SdkForm ReqSDKHttpLogin() override;
  bool IsLoginSuccess(bool isOpenUseLogin) override;
  void UserPay(ZEvent& ev) override;
  void LoginUpinfo(ZEvent& ev);
  void RolelvUpinfo(ZEvent& ev);
  void OnLoginSuccess(const std::string& message) override;
  void OnLogoutSuccess(const std::string& message) override;

  std::string userid, nickname, usertoken;

 protected:
  const std::string& LoginField() const override { return usertoken; }
};

}  // namespace game
