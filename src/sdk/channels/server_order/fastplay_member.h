// The parent of two short-form twins whose login message is username*userid*sessionId; the second one opens its
// login the other way round and adds a pass-back text to its pay call.
#pragma once

#include <string>
#include <vector>

#include "sdk/channels/server_order/order_server_wrapper.h"

namespace game {

class FastPlayMember : public OrderServerWrapper {
 public:
  static const wf::TypeInfo& Type();
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }

  void Init() override;
  SdkForm ReqSDKHttpLogin() override;
  void CreateRole(ZEvent& ev);
  void EnterGame(ZEvent& ev);
  void RoleUpgrade(ZEvent& ev);
  void OnLogoutSuccess(const std::string& message) override;
  void OnLogout(const std::string& message);

  std::string username, userid, sessionId;

 protected:
  const std::string& LoginField() const override { return userid; }
  void OpenChannelLogin() override;
  std::size_t LoginFieldCount() const override { return 3; }
  void TakeLogin(const std::vector<std::string>& fields) override;
  SdkForm BuildOrderParam2WWWForm(const PayInfo& p) override;
  // The ten texts of the plain pay call.
  static std::vector<std::string> PayTexts(const PayInfo& p);
};

}  // namespace game
