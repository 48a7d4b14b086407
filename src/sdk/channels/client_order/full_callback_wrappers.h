// The full-callback channels: each class states only how it differs from the frame; its behaviour lives in its
// own file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sdk/channels/client_order/full_callback_wrapper.h"

namespace game {

class PluginJingqi : public FullCallbackWrapper {
 public:
  static const wf::TypeInfo& Type();
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }
  std::string uid, token, configId;
  void Init() override;
  SdkForm ReqSDKHttpLogin() override;
  void RolelvUpinfo(ZEvent& ev);

 protected:
  const std::string& LoginField() const override { return uid; }
  Opening LoginOpening() const override { return {"LoginJingqi", 0.3f, 0.3f}; }
  std::vector<std::string*> LoginTexts() override { return {&uid, &token}; }
  void Pay(const PayInfo& pay) override;
};

class PluginJuliang : public FullCallbackWrapper {
 public:
  static const wf::TypeInfo& Type();
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }
  std::string uid, username, token, configId;
  void Init() override;
  SdkForm ReqSDKHttpLogin() override;
  void OnLevelUp(ZEvent& ev);
  void OnEnterGame(ZEvent& ev);

 protected:
  const std::string& LoginField() const override { return uid; }
  Opening LoginOpening() const override { return {"LoginJuliang", 0.3f, 0.3f}; }
  std::vector<std::string*> LoginTexts() override { return {&uid, &username, &token}; }
  void Pay(const PayInfo& pay) override;

 private:
  static void Collect(const ZEvent& ev, const char* type);
};

class PluginMiquwan : public FullCallbackWrapper {
 public:
  static const wf::TypeInfo& Type();
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }
  std::string userId, accountName, phoneNumber;
  void Init() override;
  SdkForm ReqSDKHttpLogin() override;
  void OnLoginFail(const std::string& message) override;
  void RolelvUpinfo(ZEvent& ev);

 protected:
  const std::string& LoginField() const override { return userId; }
  Opening LoginOpening() const override { return {"LoginMiquwan", 0.5f, 0.3f}; }
  Taking LoginTaking() const override { return Taking::StoredThenSent; }
  std::vector<std::string*> LoginTexts() override { return {&userId, &accountName, &phoneNumber}; }
  void Pay(const PayInfo& pay) override;
};

class PluginDiYibo : public FullCallbackWrapper {
 public:
  static const wf::TypeInfo& Type();
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }
  static constexpr const char* LOGIN_BY_QQ = "LOGIN_BY_QQ";
  std::string user_id, account, configId;
  void Init() override;
  SdkForm ReqSDKHttpLogin() override;
  void OnLoginFail(const std::string& message) override;
  void OnLogoutSuccess(const std::string& message) override;
  void OnLoginByQQ(const std::string& message);
  void OpenLuxurycanary(ZEvent& ev);
  void RolelvUpinfo(ZEvent& ev);

 protected:
  const std::string& LoginField() const override { return user_id; }
  Opening LoginOpening() const override { return {"LoginDiyibo", 0, 0.3f}; }
  Taking LoginTaking() const override { return Taking::StoredThenSent; }
  std::vector<std::string*> LoginTexts() override {
    return {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &user_id, nullptr, &account};
  }
  void Pay(const PayInfo& pay) override;
};

class PluginWanqu : public FullCallbackWrapper {
 public:
  static const wf::TypeInfo& Type();
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }
  // The type codes of the role report.
  enum class UserExtraData : std::int32_t {
    TYPE_SELECT_SERVER = 1,
    TYPE_CREATE_ROLE = 2,
    TYPE_ENTER_GAME = 3,
    TYPE_LEVEL_UP = 4,
    TYPE_EXIT_GAME = 5,
  };
  std::string uid, platform, token, appid, username, configId;
  void Init() override;
  SdkForm ReqSDKHttpLogin() override;
  void RolelvUpinfo(ZEvent& ev);

 protected:
  const std::string& LoginField() const override { return uid; }
  Opening LoginOpening() const override { return {"LoginWanqu", 0.3f, 0.3f}; }
  Taking LoginTaking() const override { return Taking::AtOnce; }
  std::vector<std::string*> LoginTexts() override { return {&uid, &platform, &token, &appid, &username}; }
  void Pay(const PayInfo& pay) override;
};

class PluginZhangYu : public FullCallbackWrapper {
 public:
  static const wf::TypeInfo& Type();
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }
  std::string uid, token, configId;
  void Init() override;
  SdkForm ReqSDKHttpLogin() override;

 protected:
  const std::string& LoginField() const override { return uid; }
  Opening LoginOpening() const override { return {"LoginZhangYu", 0.3f, 0.3f}; }
  Taking LoginTaking() const override { return Taking::AtOnce; }
  std::vector<std::string*> LoginTexts() override { return {&uid, nullptr, &token}; }
  void Pay(const PayInfo& pay) override;
};

class PluginIqiyi : public FullCallbackWrapper {
 public:
  static const wf::TypeInfo& Type();
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }
  std::string uid, gameid;
  void Init() override;
  SdkForm ReqSDKHttpLogin() override;
  void OnLoginFail(const std::string& message) override;
  void OnExitGameSuccess(const std::string& message) override;
  void OnUserSwitchSuccess(const std::string& message) override;
  void LogoutSuccess(const std::string& message);
  void OnLogoutSuccess(const std::string& message) override;
  void OnEnterGame(ZEvent& ev);
  void OnCreateRole(ZEvent& ev);

 protected:
  const std::string& LoginField() const override { return uid; }
  Opening LoginOpening() const override { return {"UserLoginIqiyi", 0, 0.3f}; }
  Taking LoginTaking() const override { return Taking::AtOnce; }
  std::vector<std::string*> LoginTexts() override { return {&uid, nullptr, nullptr, &gameid}; }
  void Pay(const PayInfo& pay) override;
};

class PluginJingang : public FullCallbackWrapper {
 public:
  static const wf::TypeInfo& Type();
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }
  std::string userId, account, sessiond;
  void Init() override;
  SdkForm ReqSDKHttpLogin() override;
  void OnLoginFail(const std::string& message) override;
  void OnLogoutSuccess(const std::string& message) override;

 protected:
  const std::string& LoginField() const override { return sessiond; }
  Opening LoginOpening() const override { return {"LoginJingang", 0, 0.3f}; }
  Taking LoginTaking() const override { return Taking::AtOnce; }
  std::vector<std::string*> LoginTexts() override { return {&userId, &account, &sessiond}; }
  void Pay(const PayInfo& pay) override;
};

class PluginZhiquyou : public FullCallbackWrapper {
 public:
  static const wf::TypeInfo& Type();
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }
  std::string user_id, account;
  void Init() override;
  SdkForm ReqSDKHttpLogin() override;
  void OnLoginFail(const std::string& message) override;
  void OnExitGameSuccess(const std::string& message) override;
  void OnLogoutSuccess(const std::string& message) override;
  void OnPaySuccess(const std::string& message) override;
  void OnPayFail(const std::string& message) override;
  void OnLogoutFail(const std::string& message) override;
  void RolelvUpinfo(ZEvent& ev);

 protected:
  const std::string& LoginField() const override { return user_id; }
  Opening LoginOpening() const override { return {"LoginZhiquyou", 0, 0.3f}; }
  Taking LoginTaking() const override { return Taking::AtOnce; }
  std::vector<std::string*> LoginTexts() override { return {&user_id, &account}; }
  void Pay(const PayInfo& pay) override;
};

// The short-delay channels: every login and logout delay is 0.1 s, the login message is stored and sent at once,
// and a channel logout returns to the login scene with the login reopened rather than an HTTP login.
class ShortDelayWrapper : public FullCallbackWrapper {
 protected:
  Taking LoginTaking() const override { return Taking::AtOnce; }
  float LogoutDelay() const override { return 0.1f; }
  // The type code of a role event by its name: create 1, enter 2, level up 3.
  static std::string TypeCode(const ZEvent& ev);
};

class PluginDuokemeng : public ShortDelayWrapper {
 public:
  static const wf::TypeInfo& Type();
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }
  // The type codes of the role report.
  enum class UserExtraData : std::int32_t { TYPE_CREATE_ROLE = 1, TYPE_ENTER_GAME = 2, TYPE_LEVEL_UP = 3 };
  std::string userID, token, configId;
  void Init() override;
  SdkForm ReqSDKHttpLogin() override;
  void RolelvUpinfo(ZEvent& ev);
  void OnLogoutSuccess(const std::string& message) override;

 protected:
  const std::string& LoginField() const override { return userID; }
  Opening LoginOpening() const override { return {"LoginDuokemeng", 0.1f, 0.1f}; }
  std::vector<std::string*> LoginTexts() override { return {&userID, &token}; }
  void Pay(const PayInfo& pay) override;
};

class PluginXiongmaowan : public ShortDelayWrapper {
 public:
  static const wf::TypeInfo& Type();
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }
  std::string userName, sessionId, configId;
  void Init() override;
  SdkForm ReqSDKHttpLogin() override;
  void RolelvUpinfo(ZEvent& ev);
  void OnLogoutSuccess(const std::string& message) override;

 protected:
  const std::string& LoginField() const override { return userName; }
  Opening LoginOpening() const override { return {"LoginXiongmaowan", 0.1f, 0.1f}; }
  std::vector<std::string*> LoginTexts() override { return {&userName, &sessionId}; }
  void Pay(const PayInfo& pay) override;
};

class PluginYouxiang : public ShortDelayWrapper {
 public:
  static const wf::TypeInfo& Type();
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }
  // The type codes of the role report.
  enum class UserExtraData : std::int32_t { TYPE_CREATE_ROLE = 1, TYPE_ENTER_GAME = 2, TYPE_LEVEL_UP = 3 };
  std::string token, gid, ptid, configId;
  void Init() override;
  SdkForm ReqSDKHttpLogin() override;
  void RolelvUpinfo(ZEvent& ev);
  void OnLogoutSuccess(const std::string& message) override;

 protected:
  const std::string& LoginField() const override { return gid; }
  Opening LoginOpening() const override { return {"LoginYouxiang", 0.1f, 0.1f}; }
  std::vector<std::string*> LoginTexts() override { return {&token, &gid, &ptid}; }
  void Pay(const PayInfo& pay) override;
};

class PluginShoumeng : public ShortDelayWrapper {
 public:
  static const wf::TypeInfo& Type();
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }
  // The type codes of the role report.
  enum class UserExtraData : std::int32_t { TYPE_CREATE_ROLE = 1, TYPE_ENTER_GAME = 2, TYPE_LEVEL_UP = 3 };
  std::string loginAccount, sessiond, configId;
  void Init() override;
  SdkForm ReqSDKHttpLogin() override;
  void RolelvUpinfo(ZEvent& ev);
  void OpenUserLogin() override;
  void LogoutSuccess();
  void OnLogoutSuccess(const std::string& message) override;
  void OnExitGameSuccess(const std::string& message) override;

 protected:
  const std::string& LoginField() const override { return loginAccount; }
  Opening LoginOpening() const override { return {"LoginShoumeng", 0.1f, 0}; }
  std::vector<std::string*> LoginTexts() override { return {&loginAccount, &sessiond}; }
  void Pay(const PayInfo& pay) override;

 private:
  static bool IsOldSdk();
  void OpeningStep();
  void FirstLogin();
};

}  // namespace game
