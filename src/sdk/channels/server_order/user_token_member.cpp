#include "sdk/channels/server_order/user_token_member.h"

#include "platform/base/application.h"
#include "platform/base/type_info.h"

namespace game {
namespace {

struct UserTokenDescription {
  const wf::TypeInfo* info = &wf::TypeBuilder<UserTokenMember>("UserTokenMember")
                                  .Base(OrderServerWrapper::Type())
                                  .Method<&UserTokenMember::OnLogout>("OnLogout")
                                  .info();
};

}  // namespace

const wf::TypeInfo& UserTokenMember::Type() { return *wf::Lazy<UserTokenDescription>().info; }

SdkForm UserTokenMember::ReqSDKHttpLogin() {
  SdkForm form = LoginForm({{"cmdID", "6007"},
                            {"token", token},
                            {"checkID", CheckID()},
                            {"userType", UserTypeText()},
                            {"userid", userid},
                            {"username", username}});
  AddConfigId(form, configId);
  return form;
}

void UserTokenMember::OnLogout(const std::string&) {
  isOut = true;
  // configId stays: only Init reads it, so emptying it here would strip it from every later login and order.
  token.clear();
  userid.clear();
  username.clear();
  BackToLogin([] { HttpLogin(); });
}

void UserTokenMember::OnLogoutSuccess(const std::string& message) {
  OnLogout(message);
  CallJava(logoutMethod_);
}

void UserTokenMember::OpenChannelLogin() { CallJava(loginMethod_); }

void UserTokenMember::TakeLogin(const std::vector<std::string>& fields) {
  username = fields[0];
  userid = fields[1];
  token = fields[2];
}

std::string UserTokenMember::OrderExtra(const PayInfo& p) const {
  return Joined({p.serverId, p.roleId, p.productType, configId});
}

SdkForm UserTokenMember::BuildOrderParam2WWWForm(const PayInfo& p) {
  return {{"orderid", p.orderId},       {"amount", p.amount},
          {"extra", OrderExtra(p)},     {"appid", appid},
          {"codeversion", codeversion}, {"os", os},
          {"roleId", p.roleId},         {"token", token},
          {"userid", userid},           {"username", username},
          {"serverId", p.serverId},     {"productid", ProductIdOf(p.productName)},
          {"openId", p.openId}};
}

}  // namespace game
