#include "sdk/channels/server_order/fastplay_member.h"

#include "platform/base/application.h"
#include "platform/base/type_info.h"
#include "sdk/plugins_sdk_mgr.h"

namespace game {
namespace {

struct FastPlayDescription {
  const wf::TypeInfo* info = &wf::TypeBuilder<FastPlayMember>("FastPlayMember")
                                  .Base(OrderServerWrapper::Type())
                                  .Method<&FastPlayMember::OnLogout>("OnLogout")
                                  .info();
};

std::vector<std::string> RoleEight(const RoleRecord& r) {
  return {r.serverName, r.serverId, r.roleName, r.roleId, r.roleLv, r.Balance, r.VipLevel, r.UnionID};
}

}  // namespace

const wf::TypeInfo& FastPlayMember::Type() { return *wf::Lazy<FastPlayDescription>().info; }

void FastPlayMember::Init() {
  Listen<&FastPlayMember::UserPay>(PluginsSdkMgr::USERPAY, this);
  Listen<&FastPlayMember::CreateRole>(PluginsSdkMgr::CREATEROLE, this);
  Listen<&FastPlayMember::EnterGame>(PluginsSdkMgr::ROLEENTERGAME, this);
  Listen<&FastPlayMember::RoleUpgrade>(PluginsSdkMgr::ROLEUPGRADE, this);
  ReadConfigId();
}

SdkForm FastPlayMember::ReqSDKHttpLogin() {
  SdkForm form = LoginForm({{"cmdID", "6007"},
                            {"checkID", CheckID()},
                            {"userType", UserTypeText()},
                            {"userid", userid},
                            {"username", username},
                            {"sessionId", sessionId}});
  AddConfigId(form, configId);
  return form;
}

void FastPlayMember::CreateRole(ZEvent& ev) {
  if (auto r = RoleOf(ev)) CallJava("CreateRoleFastplay", RoleEight(*r));
}
void FastPlayMember::EnterGame(ZEvent& ev) {
  if (auto r = RoleOf(ev)) CallJava("EnterGameFastplay", RoleEight(*r));
}
void FastPlayMember::RoleUpgrade(ZEvent& ev) {
  if (auto r = RoleOf(ev)) CallJava("UpgradeFastpaly", std::vector<std::string>{r->roleLv});
}

void FastPlayMember::OnLogout(const std::string&) {
  isOut = true;
  sessionId.clear();
  userid.clear();
  username.clear();
  BackToLogin([] { HttpLogin(); });
}

void FastPlayMember::OnLogoutSuccess(const std::string& message) {
  OnLogout(message);
  CallJava("LogoutFastplay");
}

void FastPlayMember::OpenChannelLogin() { CallJava("LoginFastplay"); }

void FastPlayMember::TakeLogin(const std::vector<std::string>& fields) {
  username = fields[0];
  userid = fields[1];
  sessionId = fields[2];
}

SdkForm FastPlayMember::BuildOrderParam2WWWForm(const PayInfo& p) {
  return {
      {"orderid", p.orderId}, {"amount", p.amount}, {"extra", Joined({p.serverId, p.roleId, p.productType, configId})}};
}

std::vector<std::string> FastPlayMember::PayTexts(const PayInfo& p) {
  return {p.orderId,  p.productName, p.productName, p.amount,   "1",
          p.serverId, p.serverName,  p.roleId,      p.roleName, p.roleLv};
}

}  // namespace game
