// The long app order form led by the role's names; pays with the server's order id and the notification endpoint.
// Its login opens late except right after a logout.
#include "platform/base/application.h"
#include "platform/base/type_info.h"
#include "sdk/channels/server_order/order_server_wrapper.h"
#include "sdk/plugin_table.h"
#include "sdk/plugins_sdk_mgr.h"

namespace game {
namespace {

class PluginAnfeng : public OrderServerWrapper {
 public:
  static const wf::TypeInfo& Type();
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }

  PluginAnfeng() {
    openDelayWhenOut = 0;
    openDelayOtherwise = 0.3f;
  }

  void Init() override {
    Listen<&PluginAnfeng::UserPay>(PluginsSdkMgr::USERPAY, this);
    Listen<&PluginAnfeng::EnterGame>(PluginsSdkMgr::ROLEENTERGAME, this);
    Listen<&PluginAnfeng::RoleUpgrade>(PluginsSdkMgr::ROLEUPGRADE, this);
    ReadChannelParams();
  }

  SdkForm ReqSDKHttpLogin() override {
    SdkForm form = LoginForm({{"cmdID", "6007"},
                              {"token", token},
                              {"checkID", CheckID()},
                              {"userType", UserTypeText()},
                              {"userid", openid},
                              {"openid", openid}});
    AddConfigId(form, configId);
    return form;
  }

  void EnterGame(ZEvent& ev) {
    if (auto r = RoleOf(ev))
      CallJava("EnterGameAnFeng",
               std::vector<std::string>{r->roleId, r->roleName, r->roleLv, r->serverId, r->serverName});
  }
  void RoleUpgrade(ZEvent& ev) {
    if (auto r = RoleOf(ev)) CallJava("UpgradeAnFeng", std::vector<std::string>{r->roleLv});
  }

  void OnLogoutSuccess(const std::string&) override { CallJava("LogoutAnfeng"); }
  void OnLogout(const std::string&) {
    isOut = true;
    token.clear();
    openid.clear();
    BackToLogin([] { HttpLogin(); });
  }

  std::string token, openid;

 protected:
  const std::string& LoginField() const override { return token; }
  void OpenChannelLogin() override { CallJava("LoginAnFeng"); }
  std::size_t LoginFieldCount() const override { return 2; }
  void TakeLogin(const std::vector<std::string>& fields) override {
    token = fields[0];
    openid = fields[1];
  }

  SdkForm BuildOrderParam2WWWForm(const PayInfo& p) override {
    return {{"rolename", p.roleName},
            {"servername", p.serverName},
            {"orderid", p.orderId},
            {"amount", p.amount},
            {"extra", Joined({p.serverId, p.roleId, p.productType, configId})},
            {"appid", appid},
            {"codeversion", codeversion},
            {"os", os},
            {"roleId", p.roleId},
            {"token", token},
            {"userid", openid},
            {"serverId", p.serverId},
            {"productid", ProductIdOf(p.productName)},
            {"openId", p.openId},
            {"openid", openid}};
  }

  void PayOnCode0(const PayInfo& p, const nlohmann::ordered_json& reply) override {
    auto orderId = ReplyText(reply, "orderId");
    if (!orderId) return;
    CallJava("PayAnFeng", std::vector<std::string>{*orderId, p.amount, p.productName, PayCbUrl()});
  }
};

struct AnfengDescription {
  const wf::TypeInfo* info = &wf::TypeBuilder<PluginAnfeng>("PluginAnfeng")
                                  .Base(OrderServerWrapper::Type())
                                  .Method<&PluginAnfeng::OnLogout>("OnLogout")
                                  .info();
};

const wf::TypeInfo& PluginAnfeng::Type() { return *wf::Lazy<AnfengDescription>().info; }

}  // namespace

void AddPluginAnfeng(PluginMakers& makers) { makers.Add<PluginAnfeng>("PluginAnfeng"); }

}  // namespace game
