// Its logout callback only asks the channel to log out; the login stays until the channel's OnLogout.
#include "platform/base/application.h"
#include "platform/base/type_info.h"
#include "sdk/channels/server_order/order_server_wrapper.h"
#include "sdk/plugin_table.h"
#include "sdk/plugins_sdk_mgr.h"

namespace game {
namespace {

class PluginYiyou : public OrderServerWrapper {
 public:
  static const wf::TypeInfo& Type();
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }

  void Init() override {
    Listen<&PluginYiyou::UserPay>(PluginsSdkMgr::USERPAY, this);
    Listen<&PluginYiyou::EnterGame>(PluginsSdkMgr::ROLEENTERGAME, this);
    Listen<&PluginYiyou::RoleUpgrade>(PluginsSdkMgr::ROLEUPGRADE, this);
    ReadConfigId();
  }

  SdkForm ReqSDKHttpLogin() override {
    SdkForm form = LoginForm({{"cmdID", "6007"},
                              {"token", token},
                              {"checkID", CheckID()},
                              {"userType", UserTypeText()},
                              {"openid", openid}});
    AddConfigId(form, configId);
    return form;
  }

  void EnterGame(ZEvent& ev) {
    if (auto r = RoleOf(ev))
      CallJava("EnterGameYiyou",
               std::vector<std::string>{r->roleId, r->roleName, r->roleLv, r->serverId, r->serverName});
  }
  void RoleUpgrade(ZEvent& ev) {
    if (auto r = RoleOf(ev)) CallJava("UpgradeYiyou", std::vector<std::string>{r->roleLv});
  }

  void OnLogoutSuccess(const std::string&) override { CallJava("LogoutYiyou"); }
  void OnLogout(const std::string&) {
    isOut = true;
    token.clear();
    openid.clear();
    BackToLogin([] { HttpLogin(); });
  }

  std::string token, openid;

 protected:
  const std::string& LoginField() const override { return token; }
  void OpenChannelLogin() override { CallJava("LoginYiyou"); }
  std::size_t LoginFieldCount() const override { return 2; }
  void TakeLogin(const std::vector<std::string>& fields) override {
    token = fields[0];
    openid = fields[1];
  }
  SdkForm BuildOrderParam2WWWForm(const PayInfo& p) override {
    return {{"orderid", p.orderId},   {"openid", openid},
            {"amount", p.amount},     {"extra", Joined({p.serverId, p.roleId, p.productType})},
            {"rolename", p.roleName}, {"servername", p.serverName}};
  }
  void PayOnCode0(const PayInfo& p, const nlohmann::ordered_json&) override {
    CallJava("PayYiyou", std::vector<std::string>{p.orderId, p.amount, p.productName, PayCbUrl()});
  }
};

struct YiyouDescription {
  const wf::TypeInfo* info = &wf::TypeBuilder<PluginYiyou>("PluginYiyou")
                                  .Base(OrderServerWrapper::Type())
                                  .Method<&PluginYiyou::OnLogout>("OnLogout")
                                  .info();
};

const wf::TypeInfo& PluginYiyou::Type() { return *wf::Lazy<YiyouDescription>().info; }

}  // namespace

void AddPluginYiyou(PluginMakers& makers) { makers.Add<PluginYiyou>("PluginYiyou"); }

}  // namespace game
