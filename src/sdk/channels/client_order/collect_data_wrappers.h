// The collect-data channels: all role data goes through one Java method with a type code, the login opens at once,
// and the end of a login comes as three callbacks (a logout in the channel, the channel's answer to a switch the
// game asked for, a switch the channel made itself). A purchase is one Java pay call built on the client; several
// of these channels take it as an item count and an item name from the product-name rule.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "sdk/channels/client_order/client_order_wrapper.h"
#include "sdk/channels/common/product_name_rule.h"

namespace game {

// The frame, with the whole behaviour of the reference channel; members change what their channel does otherwise.
class CollectDataWrapper : public ClientOrderWrapper {
 public:
  std::string openid, token, sign;

  void Init() override;
  SdkForm ReqSDKHttpLogin() override;
  void OpenUserLogin() override;
  void OnLoginSuccess(const std::string& message) override;
  void OnEnterGame(ZEvent& ev);
  void OnLevelUp(ZEvent& ev);
  void OnCreatRole(ZEvent& ev);
  // The one role report of the channel: nine texts to its collect-data method.
  void ClollectData(const std::string& type, const std::string& serverid, const std::string& servername,
                    const std::string& roleid, const std::string& rolename, const std::string& rolelevel,
                    const std::string& roleGold, const std::string& VIPLv, const std::string& GameName);
  // Clears the login; back to the login scene, where the channel is asked to switch accounts.
  void OnLogoutSuccess(const std::string& message) override;
  // Both clear the login; back to the login scene, where the login opens again.
  void OnSDKLogout(const std::string& message);
  void OnGameSwitchSuccess(const std::string& message);
  void OnPaySuccess(const std::string& message) override;
  // A failure with a text is the channel's pay exception: the game is not told.
  void OnPayFail(const std::string& message) override;

 protected:
  struct Names {
    const char* login;
    const char* collect;
    const char* pay;
    const char* switchAccount;
  };
  struct Codes {
    const char* enter;
    const char* create;
    const char* levelUp;
  };
  virtual Names JavaNames() const = 0;
  virtual Codes TypeCodes() const { return {"1", "2", "3"}; }
  const std::string& LoginField() const override { return token; }

  virtual void Report(const ZEvent& ev, const char* type);
  void Pay(const PayInfo& pay) override;
  void ForgetLogin() { Clear({&openid, &token, &sign}); }
  // The handlers' debug lines; a member whose channel writes none turns them off.
  virtual bool WritesDebugLines() const { return true; }
  void Debug(const std::string& text) const;
  // The item count and name of a purchase; none for an amount that is not a whole number of yuan.
  static std::optional<ProductNameResult> Items(const PayInfo& pay, ProductKeywords list);
};

class PluginSongShu : public CollectDataWrapper {
 public:
  static const wf::TypeInfo& Type();
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }
  static constexpr const char* COLLECT_DATA_TYPE_LOGIN_ROLE = "1";
  static constexpr const char* COLLECT_DATA_TYPE_CREATE_ROLE = "2";
  static constexpr const char* COLLECT_DATA_TYPE_LEVEL_UP = "3";
  static constexpr const char* COLLECT_DATA_TYPE_EXIT_ROLE = "4";

 protected:
  Names JavaNames() const override { return {"UserLoginSongSu", "collectDataSongSu", "PaySongSu", "SwitchAccSongSu"}; }
};

class PluginInFox : public CollectDataWrapper {
 public:
  static const wf::TypeInfo& Type();
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }
  static constexpr const char* COLLECT_DATA_TYPE_LOGIN_ROLE = "1";
  static constexpr const char* COLLECT_DATA_TYPE_CREATE_ROLE = "2";
  static constexpr const char* COLLECT_DATA_TYPE_LEVEL_UP = "3";
  static constexpr const char* COLLECT_DATA_TYPE_EXIT_ROLE = "4";

 protected:
  Names JavaNames() const override { return {"UserLoginInFox", "collectDataInFox", "PayInFox", "SwitchAccInFox"}; }
};

class PluginJuLiu : public CollectDataWrapper {
 public:
  static const wf::TypeInfo& Type();
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }
  static constexpr const char* COLLECT_DATA_TYPE_LOGIN_ROLE = "1";
  static constexpr const char* COLLECT_DATA_TYPE_CREATE_ROLE = "2";
  static constexpr const char* COLLECT_DATA_TYPE_LEVEL_UP = "3";
  void OnLoginSuccess(const std::string& message) override;
  void OnLogoutSuccess(const std::string& message) override;
  void OnPayFail(const std::string& message) override;

 protected:
  Names JavaNames() const override { return {"UserLoginJuLiu", "collectDataJuLiu", "PayJuLiu", "SwitchAccJuLiu"}; }
  void Report(const ZEvent& ev, const char* type) override;
  void Pay(const PayInfo& pay) override;
};

class PluginDianZhi : public CollectDataWrapper {
 public:
  static const wf::TypeInfo& Type();
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }
  static constexpr const char* COLLECT_DATA_TYPE_LOGIN_ROLE = "1";
  static constexpr const char* COLLECT_DATA_TYPE_CREATE_ROLE = "3";
  static constexpr const char* COLLECT_DATA_TYPE_LEVEL_UP = "2";
  static constexpr const char* COLLECT_DATA_TYPE_PAY = "4";
  static constexpr const char* COLLECT_DATA_TYPE_SWITCHACC = "5";
  // The last role data reported, sent again when the account leaves.
  std::string serverid, servername, roleid, rolename, rolelevel, CreatRoleTime, gold, VipLevel;

  void ClollectData(const std::string& type, const std::string& serverid, const std::string& servername,
                    const std::string& roleid, const std::string& rolename, const std::string& rolelevel,
                    const std::string& roleGold, const std::string& VIPLv, const std::string& CreatRoleTime);
  void OnLogoutSuccess(const std::string& message) override;
  void ResLogoutSuccess(const std::string& message);
  void OnPayFail(const std::string& message) override;

 protected:
  Names JavaNames() const override {
    return {"UserLoginDianZhi", "collectDataDianZhi", "PayDianZhi", "SwitchAccDianZhi"};
  }
  Codes TypeCodes() const override { return {"1", "3", "2"}; }
  bool WritesDebugLines() const override { return false; }
  void Report(const ZEvent& ev, const char* type) override;
  void Pay(const PayInfo& pay) override;
};

class PluginYiwanSuper : public CollectDataWrapper {
 public:
  static const wf::TypeInfo& Type();
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }
  static constexpr const char* COLLECT_DATA_TYPE_LOGIN_ROLE = "1";
  static constexpr const char* COLLECT_DATA_TYPE_CREATE_ROLE = "2";
  static constexpr const char* COLLECT_DATA_TYPE_LEVEL_UP = "3";
  static constexpr const char* COLLECT_DATA_TYPE_EXIT_ROLE = "4";
  void OnLoginSuccess(const std::string& message) override;
  void OnLoginFail(const std::string&) override {}
  void OnLoginCancel(const std::string&) {}
  void OnLogoutSuccess(const std::string& message) override;
  void OnUserSwitchSuccess(const std::string& message) override;
  void OnPayFail(const std::string& message) override;

 protected:
  Names JavaNames() const override {
    return {"UserLoginYiwanSuper", "collectDataYiwanSuper", "PayYiwanSuper", "SwitchAccYiwanSuper"};
  }
  const std::string& LoginField() const override { return openid; }
  bool WritesDebugLines() const override { return false; }
  void Report(const ZEvent& ev, const char* type) override;
  void Pay(const PayInfo& pay) override;
};

}  // namespace game
