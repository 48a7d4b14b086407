// The login-manager channels: Java methods named "...Mgr", a ";"-separated login message taken with the repeat
// guard, the role of the last enter-game event kept for the long pay call, and an exit that quits the app.
#pragma once

#include <string>
#include <vector>

#include "sdk/channels/common/channel_wrapper.h"

namespace game {

class LoginManagerWrapper : public ChannelWrapper {
 public:
  // How one member differs in its login: the Java method that opens it, the one that reports the entering role
  // (none: the role is only kept), and the 1-based field of the login message that holds the token.
  struct Shape {
    const char* openLogin;
    const char* enterGame;
    std::size_t tokenField;
    std::size_t fieldsNeeded;
  };
  explicit LoginManagerWrapper(const Shape& shape) : shape_(shape) {}

  void Init() override;
  void OpenUserLogin() override { OpenLogin(); }
  void RoleEnterGame(ZEvent& ev) override;
  // These channels report pay under names of their own; the plain names change nothing.
  void OnPaySuccess(const std::string&) override {}
  void OnPayFail(const std::string&) override {}

  std::string roleId, roleName, roleLevel, serverId, serverName;
  std::string tokenId;
  float lastSdkLoginOkTime() const { return guard_.lastSdkLoginOkTime; }

 protected:
  const std::string& LoginField() const override { return tokenId; }
  void OpenLogin();
  // The login callback: cut at ";", the repeat guard on the token field, Store, then the game's HTTP login.
  void TakeLogin(const std::string& message);
  virtual void Store(const std::vector<std::string>& fields) = 0;
  // Empties the role cache, the token, the member's further fields and the guard's time.
  virtual void Clear();
  // Clear, back to the login scene (reopening the login there when asked), then quit the app.
  void ExitWithQuit(bool reopen);
  // Back to the login scene, reopening the login when the game is already there.
  void LogoutToLogin();

  // The pay call's shared pieces.
  std::vector<wf::Value> CachedRole() const;
  std::string Extra(const std::string& productType) const { return serverId + ":" + roleId + ":" + productType; }
  static std::string PayCallbackUrl();
  static std::string OrderUrl();
  // The pay event slots the long pay calls read: amount, product name and type, template id.
  static constexpr std::initializer_list<std::size_t> kPriceSlots = {0, 2, 3, 9};

 private:
  Shape shape_;
  LoginRepeatGuard guard_;
};

// Vivo and Oppo pay alike: the price in fen and the notify address.
class FenPayLoginManager : public LoginManagerWrapper {
 public:
  FenPayLoginManager(const Shape& shape, const char* payMethod) : LoginManagerWrapper(shape), payMethod_(payMethod) {}
  void UserPay(ZEvent& ev) override;

 private:
  const char* payMethod_;
};

class PluginVivo : public FenPayLoginManager {
 public:
  PluginVivo();
  static const wf::TypeInfo& Type();
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }
  SdkForm ReqSDKHttpLogin() override;
  void LoginVivoMgr() { OpenLogin(); }
  void onVivoAccountLogin(const std::string& message) { TakeLogin(message); }
  void OnPayVivoSuccess(const std::string&);
  void OnPayVivoFail(const std::string&);
  void OnExitGameSuccess(const std::string&) override { ExitWithQuit(false); }
  void OnLogoutSuccess(const std::string&) override;
  void GetChannelIdSuccess(const std::string&) {}

  std::string userId;

 protected:
  void Store(const std::vector<std::string>& fields) override { tokenId = fields[2]; }
  void Clear() override;
};

class PluginOppo : public FenPayLoginManager {
 public:
  PluginOppo();
  static const wf::TypeInfo& Type();
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }
  SdkForm ReqSDKHttpLogin() override;
  void LoginOppoMgr() { OpenLogin(); }
  void onOppoLoginSuccess(const std::string& message) { TakeLogin(message); }
  void OnPayOppoSuccess(const std::string&);
  void OnPayOppoError(const std::string&);
  void onOppoEnterGameSuccess(const std::string&);
  void onOppoEnterGameFailure(const std::string&);
  void OnExitGameSuccess(const std::string&) override { ExitWithQuit(true); }

  std::string ssoid, userId;

 protected:
  void Store(const std::vector<std::string>& fields) override;
  void Clear() override;
};

class PluginFlyme : public LoginManagerWrapper {
 public:
  PluginFlyme();
  static const wf::TypeInfo& Type();
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }
  SdkForm ReqSDKHttpLogin() override;
  void UserPay(ZEvent& ev) override;
  void LoginFlymeMgr() { OpenLogin(); }
  void LogoutFlymeMgr();
  void onFlymeLoginSuccess(const std::string& message) { TakeLogin(message); }
  void onFlymeLoginError(const std::string& message);
  void OnPayFlymeSuccess(const std::string&);
  void OnPayFlymeError(const std::string&);
  void OnExitGameSuccess(const std::string&) override { ExitWithQuit(true); }
  void OnLogoutFlyme(const std::string&);

  std::string userName, session;

 protected:
  void Store(const std::vector<std::string>& fields) override;
  void Clear() override;
};

class PluginJinLi : public LoginManagerWrapper {
 public:
  PluginJinLi();
  static const wf::TypeInfo& Type();
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }
  SdkForm ReqSDKHttpLogin() override;
  void UserPay(ZEvent& ev) override;
  void LoginJinLiMgr() { OpenLogin(); }
  void onJinLiLoginSuccess(const std::string& message) { TakeLogin(message); }
  void onJinLiLoginError(const std::string& message);
  void OnPayJinLiSuccess(const std::string&);
  void OnPayJinLiError(const std::string&);
  void OnExitGameSuccess(const std::string&) override { ExitWithQuit(true); }
  void OnLogoutFlyme(const std::string&);
  void OnLogoutSuccess(const std::string&) override;

  std::string playerId, userId;

 protected:
  void Store(const std::vector<std::string>& fields) override;
  void Clear() override;
};

class PluginHongYou : public LoginManagerWrapper {
 public:
  PluginHongYou();
  static const wf::TypeInfo& Type();
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }
  SdkForm ReqSDKHttpLogin() override;
  void UserPay(ZEvent& ev) override;
  void Hg_Login() { OpenLogin(); }
  void Hg_GetChannelId();
  void Hg_Exit();
  void OnLoginHgSuccess(const std::string& message) { TakeLogin(message); }
  void OnPayHgSuccess(const std::string&);
  void OnPayHgFail(const std::string&);
  void OnExitGameSuccess(const std::string&) override;
  void OnLogoutSuccess(const std::string&) override;
  void OnLogoutHgSuccess(const std::string&);
  void GetChannelIdSuccess(const std::string&) {}

  std::string userId, channelId;

 protected:
  void Store(const std::vector<std::string>& fields) override;
  void Clear() override;
};

}  // namespace game
