// The parent of three app-order-form twins whose login message is username*userid*token: the same login form,
// order form and logout, told apart by their Java names, their opening delays and their pay and role calls.
#pragma once

#include <string>
#include <vector>

#include "sdk/channels/server_order/order_server_wrapper.h"

namespace game {

class UserTokenMember : public OrderServerWrapper {
 public:
  static const wf::TypeInfo& Type();
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }

  SdkForm ReqSDKHttpLogin() override;
  // Back to the login scene with an HTTP login, then the channel's logout.
  void OnLogoutSuccess(const std::string& message) override;
  // The same without the channel's logout.
  void OnLogout(const std::string& message);

  std::string username, userid, token;

 protected:
  UserTokenMember(const char* loginMethod, const char* logoutMethod)
      : loginMethod_(loginMethod), logoutMethod_(logoutMethod) {}

  const std::string& LoginField() const override { return userid; }
  void OpenChannelLogin() override;
  std::size_t LoginFieldCount() const override { return 3; }
  void TakeLogin(const std::vector<std::string>& fields) override;
  SdkForm BuildOrderParam2WWWForm(const PayInfo& p) override;
  // The order extra: serverId:roleId:productType:configId.
  std::string OrderExtra(const PayInfo& p) const;

 private:
  const char* loginMethod_;
  const char* logoutMethod_;
};

}  // namespace game
