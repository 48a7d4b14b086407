#include "sdk/channels/server_order/yue_member.h"

#include <nlohmann/json.hpp>

#include "core/edebug.h"
#include "platform/base/application.h"
#include "platform/base/type_info.h"
#include "sdk/channels/server_order/login_reply.h"

namespace game {
namespace {

struct YueDescription {
  const wf::TypeInfo* info = &wf::TypeBuilder<YueMember>("YueMember").Base(OrderServerWrapper::Type()).info();
};

}  // namespace

const wf::TypeInfo& YueMember::Type() { return *wf::Lazy<YueDescription>().info; }

SdkForm YueMember::ReqSDKHttpLogin() {
  // The login server checks the authorisation code; the token is what its reply gives.
  SdkForm form = LoginForm({{"cmdID", "6007"},
                            {"token", ""},
                            {"checkID", CheckID},
                            {"userType", UserTypeText()},
                            {"authroizeCode", authroizeCode}});
  AddConfigId(form, configId);
  return form;
}

void YueMember::TakeLogin(const std::vector<std::string>& fields) {
  authroizeCode = fields[0];
  CheckID = fields[1];
  configId = fields[1];
}

void YueMember::GameLoginSuccess(ZEvent& ev) {
  if (auto data = LoginReplyData(ev)) {
    auto id = DataText(*data, "openid"), name = DataText(*data, "open_name"), access = DataText(*data, "access_token");
    if (id && name && access) {
      uid = *id;
      userName = *name;
      token = *access;
    } else {
      EDebug::LogError("the login reply's data lacks a user field; the held user is kept");
    }
  }
  // The channel hears the user as it now stands, whatever the reply gave.
  CallJava(names_.userInfo, std::vector<std::string>{token, uid, userName});
}

void YueMember::ClearLogin() {
  uid.clear();
  token.clear();
  userName.clear();
  authroizeCode.clear();
}

void YueMember::OnLoginFail(const std::string&) { ClearLogin(); }

void YueMember::OnUserSwitchSuccess(const std::string&) {
  BackToLogin([] { HttpLogin(); });
}

// These twins raise the pay result events that the order-server frame leaves unreported, so they go past that
// frame to the channel wrapper's own answers.
// NOLINTBEGIN(bugprone-parent-virtual-call)
void YueMember::OnPaySuccess(const std::string& message) { ChannelWrapper::OnPaySuccess(message); }
void YueMember::OnPayFail(const std::string& message) { ChannelWrapper::OnPayFail(message); }
// NOLINTEND(bugprone-parent-virtual-call)

void YueMember::OnLogoutSuccess(const std::string&) {
  isOut = true;
  ClearLogin();
  CallJava(names_.logout);
}

void YueMember::OpenChannelLogin() { CallJava(names_.login); }

bool YueMember::PrepareOrder(PayInfo& info) { return ScaledAmount(info.amount, 100).has_value(); }

SdkForm YueMember::BuildOrderParam2WWWForm(const PayInfo& p) {
  return {{"orderid", p.orderId},
          {"userid", uid},
          {"amount", p.amount},
          {"extra", Joined({p.serverId, p.roleId, p.productType})}};
}

void YueMember::PayOnCode0(const PayInfo& p, const nlohmann::ordered_json&) {
  auto fen = ScaledAmount(p.amount, 100);
  if (!fen) return;
  std::string extra = Joined({p.serverId, p.roleId, p.productType});
  CallJava(names_.pay, std::vector<std::string>{p.orderId, p.serverId, p.roleId, p.roleName, std::to_string(*fen),
                                                extra, extra, p.productName, PayCbUrl()});
}

}  // namespace game
