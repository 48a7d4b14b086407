// Posts the long app order form and pays with the server's order id inside its pass-back text. Its logout
// callback only asks the channel to log out; the channel's own logout callbacks then clear the login.
#include "platform/base/application.h"
#include "platform/base/type_info.h"
#include "sdk/channels/server_order/order_server_wrapper.h"
#include "sdk/plugin_table.h"
#include "sdk/plugins_sdk_mgr.h"

namespace game {
namespace {

class Plugin350 : public OrderServerWrapper {
 public:
  static const wf::TypeInfo& Type();
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }

  void Init() override {
    Listen<&Plugin350::UserPay>(PluginsSdkMgr::USERPAY, this);
    Listen<&Plugin350::CreateRole>(PluginsSdkMgr::CREATEROLE, this);
    Listen<&Plugin350::EnterGame>(PluginsSdkMgr::ROLEENTERGAME, this);
    Listen<&Plugin350::RoleUpgrade>(PluginsSdkMgr::ROLEUPGRADE, this);
    ReadChannelParams();
  }

  SdkForm ReqSDKHttpLogin() override {
    SdkForm form = LoginForm({{"cmdID", "6007"},
                              {"checkID", CheckID()},
                              {"userType", UserTypeText()},
                              {"userid", UserID},
                              {"token", Tokenid}});
    AddConfigId(form, configId);
    return form;
  }

  void CreateRole(ZEvent& ev) { Submit("SubmitExtendData_CreateRole350", ev); }
  void EnterGame(ZEvent& ev) { Submit("SubmitExtendData_EnterGame350", ev); }
  void RoleUpgrade(ZEvent& ev) { Submit("SubmitExtendData_LevelUp350", ev); }

  void OnLogoutSuccess(const std::string&) override { CallJava("Logout350"); }
  void OnLogout(const std::string&) {
    isOut = true;
    Tokenid.clear();
    UserID.clear();
    BackToLogin([] { HttpLogin(); });
  }
  void OnSDKLogoutSuccess(const std::string&) {
    Tokenid.clear();
    UserID.clear();
    BackToLogin([this] { OpenChannelLogin(); });
  }
  void OnPaySuccess(const std::string&) override {}
  void OnPayFail(const std::string&) override {}

  std::string Tokenid, UserID;

 protected:
  const std::string& LoginField() const override { return Tokenid; }
  void OpenChannelLogin() override { CallJava("Login350"); }
  std::size_t LoginFieldCount() const override { return 2; }
  void TakeLogin(const std::vector<std::string>& fields) override {
    Tokenid = fields[0];
    UserID = fields[1];
  }

  SdkForm BuildOrderParam2WWWForm(const PayInfo& p) override {
    return {{"orderid", p.orderId},
            {"amount", p.amount},
            {"extra", Joined({p.serverId, p.roleId, p.productType, configId})},
            {"appid", appid},
            {"codeversion", codeversion},
            {"os", os},
            {"roleId", p.roleId},
            {"token", Tokenid},
            {"userid", UserID},
            {"serverId", p.serverId},
            {"productid", ProductIdOf(p.productName)},
            {"openId", p.openId}};
  }

  void PayOnCode0(const PayInfo& p, const nlohmann::ordered_json& reply) override {
    auto orderId = ReplyText(reply, "orderId");
    if (!orderId) return;
    CallJava("Pay350", std::vector<std::string>{p.amount, *orderId, p.productType, p.productName, p.roleId, p.roleLv,
                                                p.roleName, p.serverId, p.serverName, p.vipLv,
                                                Joined({p.serverId, p.roleId, p.productType, configId, *orderId})});
  }

 private:
  void Submit(const char* method, ZEvent& ev) {
    auto r = RoleOf(ev);
    if (!r) return;
    CallJava(method, std::vector<std::string>{r->serverId, r->serverName, r->roleName, r->roleLv, r->roleId,
                                              r->curGlodNum, r->CreatRoleTime, r->UnionID, r->unionName, "0", " ",
                                              r->Power, "0", " ", " ", "0", " ", r->VipLevel});
  }
};

struct Description350 {
  const wf::TypeInfo* info = &wf::TypeBuilder<Plugin350>("Plugin350")
                                  .Base(OrderServerWrapper::Type())
                                  .Method<&Plugin350::OnLogout>("OnLogout")
                                  .Method<&Plugin350::OnSDKLogoutSuccess>("OnSDKLogoutSuccess")
                                  .info();
};

const wf::TypeInfo& Plugin350::Type() { return *wf::Lazy<Description350>().info; }

}  // namespace

void AddPlugin350(PluginMakers& makers) { makers.Add<Plugin350>("Plugin350"); }

}  // namespace game
