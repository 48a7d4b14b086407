// The client-built order channels that pay straight from the pay event: one Java pay call with the order built on
// the client, login messages taken as "*"-separated fields (or whole), every login message sending the game's HTTP
// login, and the first login opened after a logout only after a short delay. Each class lives in its own file.
#pragma once

#include <cstdint>
#include <string>

#include "sdk/channels/client_order/client_order_wrapper.h"

namespace game {

// Declares ten channel wrappers that differ in the login texts they keep, the callbacks and game
// events they answer, and the text they hand out through LoginField. A purchase takes the same way
// in each: the inherited UserPay reads the event and calls the class's Pay. The inherited isOut
// carries a logout over to the next login opening. Pay results reach only PluginGamecat and
// PluginR2, as the other classes leave the base's empty OnPaySuccess and OnPayFail in place.
class PluginOMi : public ClientOrderWrapper {
 public:
  static const wf::TypeInfo& Type();
  // Type is static and bound at compile time, so each class repeats this override; an inherited
  // one would keep reporting the base's type.
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }
  // The texts start empty. The base's AddConfigId leaves configId out of a form while it is empty.
  std::string userid, token, configId;
  void Init() override;
  SdkForm ReqSDKHttpLogin() override;
  void OpenUserLogin() override;
  void OnLoginSuccess(const std::string& message) override;
  void OnLogoutSuccess(const std::string& message) override;
  void OnLogout(const std::string& message);
  // The role handlers take the event by reference, as UserPay does, which is the form that Listen
  // binds by member pointer.
  void CreateRole(ZEvent& ev);
  void EnterGame(ZEvent& ev);
  void RoleUpgrade(ZEvent& ev);

 protected:
  // This is a reference to the member, not a copy: once token is cleared, the caller sees an empty
  // text.
  const std::string& LoginField() const override { return token; }
  void Pay(const PayInfo& pay) override;
};

// Has the same members as PluginOMi, but LoginField hands out userid instead of token; keep that
// difference if the two are ever merged.
class PluginBoRui : public ClientOrderWrapper {
 public:
  static const wf::TypeInfo& Type();
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }
  std::string userid, token, configId;
  void Init() override;
  SdkForm ReqSDKHttpLogin() override;
  void OpenUserLogin() override;
  void OnLoginSuccess(const std::string& message) override;
  void OnLogoutSuccess(const std::string& message) override;
  void OnLogout(const std::string& message);
  void CreateRole(ZEvent& ev);
  void EnterGame(ZEvent& ev);
  void RoleUpgrade(ZEvent& ev);

 protected:
  const std::string& LoginField() const override { return userid; }
  void Pay(const PayInfo& pay) override;
};

// Has no handler for role creation, but answers one more logout callback than PluginOMi.
class PluginCaoHua : public ClientOrderWrapper {
 public:
  static const wf::TypeInfo& Type();
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }
  std::string Token, UserID, configId;
  void Init() override;
  SdkForm ReqSDKHttpLogin() override;
  void OpenUserLogin() override;
  void OnLoginSuccess(const std::string& message) override;
  void OnLogoutSuccess(const std::string& message) override;
  void OnLogout(const std::string& message);
  // Stands beside OnLogoutSuccess and OnLogout as a name of its own. The names are those the
  // channel sends, so renaming one would leave its message unanswered.
  void OnSDKLogoutSuccess(const std::string& message);
  void EnterGame(ZEvent& ev);
  void RoleUpgrade(ZEvent& ev);

 protected:
  const std::string& LoginField() const override { return Token; }
  void Pay(const PayInfo& pay) override;
};

// Matches PluginCaoHua method for method; the difference in state is the additional userName.
class PluginWanDeLiu : public ClientOrderWrapper {
 public:
  static const wf::TypeInfo& Type();
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }
  std::string Token, UserID, userName, configId;
  void Init() override;
  SdkForm ReqSDKHttpLogin() override;
  void OpenUserLogin() override;
  void OnLoginSuccess(const std::string& message) override;
  void OnLogoutSuccess(const std::string& message) override;
  void OnLogout(const std::string& message);
  void OnSDKLogoutSuccess(const std::string& message);
  void EnterGame(ZEvent& ev);
  void RoleUpgrade(ZEvent& ev);

 protected:
  const std::string& LoginField() const override { return Token; }
  void Pay(const PayInfo& pay) override;
};

// Keeps a single login text and takes role data through one handler, UserInfo, instead of one
// handler for each role event.
class PluginChangku : public ClientOrderWrapper {
 public:
  static const wf::TypeInfo& Type();
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }
  std::string token;
  void Init() override;
  SdkForm ReqSDKHttpLogin() override;
  void OpenUserLogin() override;
  void OnLoginSuccess(const std::string& message) override;
  void OnLogoutSuccess(const std::string& message) override;
  void OnLogout(const std::string& message);
  void UserInfo(ZEvent& ev);

 protected:
  const std::string& LoginField() const override { return token; }
  void Pay(const PayInfo& pay) override;
};

// Answers login failure, account switch and both pay results, which PluginOMi and its like leave
// to their base.
class PluginGamecat : public ClientOrderWrapper {
 public:
  static const wf::TypeInfo& Type();
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }
  std::string openid;
  void Init() override;
  SdkForm ReqSDKHttpLogin() override;
  void OpenUserLogin() override;
  void OnLoginSuccess(const std::string& message) override;
  void OnLoginFail(const std::string& message) override;
  void OnUserSwitchSuccess(const std::string& message) override;
  void OnLogoutSuccess(const std::string& message) override;
  // Without these two overrides the base's empty versions would swallow the pay result.
  void OnPaySuccess(const std::string& message) override;
  void OnPayFail(const std::string& message) override;
  void UserInfo(ZEvent& ev);

 protected:
  const std::string& LoginField() const override { return openid; }
  void Pay(const PayInfo& pay) override;
};

// Declares no role event handlers; beyond login, logout and pay it tracks an account switch.
class PluginMoHe : public ClientOrderWrapper {
 public:
  static const wf::TypeInfo& Type();
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }
  std::string userID, token;
  // Reset it by assigning "0". Clear would leave an empty text, which differs from "0" and so
  // still counts as a switch under way.
  std::string switchAccount = "0";  // any other text: an account switch is under way
  void Init() override;
  SdkForm ReqSDKHttpLogin() override;
  void OpenUserLogin() override;
  void OnLoginSuccess(const std::string& message) override;
  void SwitchAccount(const std::string& message);
  void OnLogoutSuccess(const std::string& message) override;
  void OnLogout(const std::string& message);

 protected:
  const std::string& LoginField() const override { return userID; }
  void Pay(const PayInfo& pay) override;
};

// Keeps the largest login record here: six texts and a number.
class PluginQianYou : public ClientOrderWrapper {
 public:
  static const wf::TypeInfo& Type();
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }
  // As a number it cannot go through the base's Clear, which takes string pointers; it has to be
  // reset separately.
  std::int32_t statusCode = 0;
  std::string userId, platformUserId, platformId, desc, timestamp, sign;
  void Init() override;
  SdkForm ReqSDKHttpLogin() override;
  void OpenUserLogin() override;
  void OnLoginSuccess(const std::string& message) override;
  void OnLogoutSuccess(const std::string& message) override;
  void OnLogout(const std::string& message);
  void CreateRole(ZEvent& ev);
  void EnterGame(ZEvent& ev);
  void RoleUpgrade(ZEvent& ev);

 protected:
  // Hands out userId, not the similarly named platformUserId.
  const std::string& LoginField() const override { return userId; }
  void Pay(const PayInfo& pay) override;

 private:
  void ForgetLogin();
  // Static, so it sees none of the login state: the Java method and type code come from the caller
  // and the role data from the event. The code is an integer here, while CollectDataWrapper uses
  // texts.
  static void Report(const char* java, std::int32_t type, const ZEvent& ev);
};

// Like PluginGamecat it answers both pay results, but its login consists of three texts and its
// one role handler is for level-ups.
class PluginR2 : public ClientOrderWrapper {
 public:
  static const wf::TypeInfo& Type();
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }
  std::string uid, time, sign;
  void Init() override;
  SdkForm ReqSDKHttpLogin() override;
  void OpenUserLogin() override;
  void OnLoginSuccess(const std::string& message) override;
  void OnLoginFail(const std::string& message) override;
  void OnUserSwitchSuccess(const std::string& message) override;
  void OnLogoutSuccess(const std::string& message) override;
  void OnPaySuccess(const std::string& message) override;
  void OnPayFail(const std::string& message) override;
  void RoleUpgrade(ZEvent& ev);

 protected:
  // Of the three login texts uid is the one handed out; time and sign are reached as members.
  const std::string& LoginField() const override { return uid; }
  void Pay(const PayInfo& pay) override;
};

// Keeps only a token, and handles role creation and level-up but not entering the game.
class PluginYouwo : public ClientOrderWrapper {
 public:
  static const wf::TypeInfo& Type();
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }
  std::string token;
  void Init() override;
  SdkForm ReqSDKHttpLogin() override;
  void OpenUserLogin() override;
  void OnLoginSuccess(const std::string& message) override;
  void OnLogoutSuccess(const std::string& message) override;
  void OnLogout(const std::string& message);
  void CreateRole(ZEvent& ev);
  void RoleUpgrade(ZEvent& ev);

 protected:
  const std::string& LoginField() const override { return token; }
  void Pay(const PayInfo& pay) override;
};

}  // namespace game
