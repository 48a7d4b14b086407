// A short-form member without channel parameters; reports created and entering roles, not level-ups.
#include "platform/base/application.h"
#include "platform/base/type_info.h"
#include "sdk/channels/server_order/order_server_wrapper.h"
#include "sdk/plugin_table.h"
#include "sdk/plugins_sdk_mgr.h"

namespace game {
namespace {

class PluginKuaiWan : public OrderServerWrapper {
 public:
  static const wf::TypeInfo& Type();
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }

  void Init() override {
    Listen<&PluginKuaiWan::UserPay>(PluginsSdkMgr::USERPAY, this);
    Listen<&PluginKuaiWan::CreateRole>(PluginsSdkMgr::CREATEROLE, this);
    Listen<&PluginKuaiWan::EnterGame>(PluginsSdkMgr::ROLEENTERGAME, this);
  }

  SdkForm ReqSDKHttpLogin() override {
    return LoginForm({{"cmdID", "6007"},
                      {"token", token},
                      {"checkID", CheckID()},
                      {"userType", UserTypeText()},
                      {"userid", userid},
                      {"username", username}});
  }

  void CreateRole(ZEvent& ev) { Report("CreateRoleKuaiwan", ev); }
  void EnterGame(ZEvent& ev) { Report("EnterGameKuaiwan", ev); }

  void OnLogoutSuccess(const std::string& message) override {
    OnLogout(message);
    CallJava("LogoutKuaiwan");
  }
  void OnLogout(const std::string&) {
    isOut = true;
    token.clear();
    userid.clear();
    username.clear();
    BackToLogin([] { HttpLogin(); });
  }

  std::string username, userid, token;

 protected:
  const std::string& LoginField() const override { return token; }
  void OpenChannelLogin() override { CallJava("LoginKuaiwan"); }
  std::size_t LoginFieldCount() const override { return 3; }
  void TakeLogin(const std::vector<std::string>& fields) override {
    username = fields[0];
    userid = fields[1];
    token = fields[2];
  }
  SdkForm BuildOrderParam2WWWForm(const PayInfo& p) override {
    return {{"orderid", p.orderId}, {"amount", p.amount}, {"extra", Joined({p.serverId, p.roleId, p.productType})}};
  }
  void PayOnCode0(const PayInfo& p, const nlohmann::ordered_json&) override {
    CallJava("PayKuaiwan", std::vector<std::string>{p.orderId, p.productName, p.productName, p.amount, "1", p.serverId,
                                                    p.serverName, p.roleId, p.roleName, p.roleLv});
  }

 private:
  void Report(const char* method, ZEvent& ev) {
    if (auto r = RoleOf(ev))
      CallJava(method, std::vector<std::string>{r->serverName, r->serverId, r->roleName, r->roleId, r->roleLv,
                                                r->Balance, r->VipLevel, r->UnionID});
  }
};

struct KuaiWanDescription {
  const wf::TypeInfo* info = &wf::TypeBuilder<PluginKuaiWan>("PluginKuaiWan")
                                  .Base(OrderServerWrapper::Type())
                                  .Method<&PluginKuaiWan::OnLogout>("OnLogout")
                                  .info();
};

const wf::TypeInfo& PluginKuaiWan::Type() { return *wf::Lazy<KuaiWanDescription>().info; }

}  // namespace

void AddPluginKuaiWan(PluginMakers& makers) { makers.Add<PluginKuaiWan>("PluginKuaiWan"); }

}  // namespace game
