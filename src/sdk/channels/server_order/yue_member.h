// The parent of two twins whose channel login gives an authorisation code; the token, user id and name come from
// the game's login reply and go back to the channel. One order at a time; the pay call carries fen.
#pragma once

#include <string>
#include <vector>

#include "sdk/channels/server_order/order_server_wrapper.h"

namespace game {

class YueMember : public OrderServerWrapper {
 public:
  static const wf::TypeInfo& Type();
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }

  SdkForm ReqSDKHttpLogin() override;
  void GameLoginSuccess(ZEvent& ev);
  void OnLoginFail(const std::string& message) override;
  void OnUserSwitchSuccess(const std::string& message) override;
  void OnPaySuccess(const std::string& message) override;
  void OnPayFail(const std::string& message) override;
  void OnLogoutSuccess(const std::string& message) override;

  std::string authroizeCode, CheckID, uid, userName, token;

 protected:
  struct Names {
    const char* login;
    const char* userInfo;
    const char* pay;
    const char* logout;
  };
  explicit YueMember(Names names) : names_(names) { oneOrderAtATime = true; }

  const std::string& LoginField() const override { return token; }
  void OpenChannelLogin() override;
  std::size_t LoginFieldCount() const override { return 2; }
  void TakeLogin(const std::vector<std::string>& fields) override;
  bool PrepareOrder(PayInfo& info) override;
  SdkForm BuildOrderParam2WWWForm(const PayInfo& p) override;
  void PayOnCode0(const PayInfo& p, const nlohmann::ordered_json& reply) override;

 private:
  void ClearLogin();
  Names names_;
};

}  // namespace game
