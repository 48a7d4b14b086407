// Its login message carries the channel's config id, which outlives a logout. One order at a time.
#include "platform/base/application.h"
#include "platform/base/type_info.h"
#include "sdk/channels/server_order/order_server_wrapper.h"
#include "sdk/plugin_table.h"
#include "sdk/plugins_sdk_mgr.h"

namespace game {
namespace {

class PluginFuncheer : public OrderServerWrapper {
 public:
  static const wf::TypeInfo& Type();
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }

  PluginFuncheer() { oneOrderAtATime = true; }

  void Init() override {
    Listen<&PluginFuncheer::UserPay>(PluginsSdkMgr::USERPAY, this);
    Listen<&PluginFuncheer::CreatRole>(PluginsSdkMgr::CREATEROLE, this);
    Listen<&PluginFuncheer::EnterGame>(PluginsSdkMgr::ROLEENTERGAME, this);
    Listen<&PluginFuncheer::RoleUpdate>(PluginsSdkMgr::ROLEUPGRADE, this);
  }

  SdkForm ReqSDKHttpLogin() override {
    SdkForm form = LoginForm(
        {{"cmdID", "6007"}, {"token", token}, {"userid", uid}, {"checkID", CheckID()}, {"userType", UserTypeText()}});
    AddConfigId(form, configId);
    return form;
  }

  void CreatRole(ZEvent& ev) { Report("CreateRoleFengqi", ev); }
  void EnterGame(ZEvent& ev) { Report("EnterGameFengqi", ev); }
  void RoleUpdate(ZEvent& ev) { Report("updateRoleFengqi", ev); }

  void OnSwitchSuccess(const std::string&) {}
  void OnLogoutSuccess(const std::string&) override {
    uid.clear();
    token.clear();
    CallJava("logoutFengqi");
    isOut = true;
    BackToLogin([this] { OpenUserLogin(); });
  }

  std::string uid, token;

 protected:
  const std::string& LoginField() const override { return token; }
  void OpenChannelLogin() override { CallJava("LoginFengqi"); }
  std::size_t LoginFieldCount() const override { return 3; }
  void TakeLogin(const std::vector<std::string>& fields) override {
    uid = fields[0];
    token = fields[1];
    configId = fields[2];
  }
  SdkForm BuildOrderParam2WWWForm(const PayInfo& p) override {
    return {{"orderid", p.orderId},
            {"token", token},
            {"amount", p.amount},
            {"extra", Joined({p.serverId, p.roleId, p.productType})}};
  }
  void PayOnCode0(const PayInfo& p, const nlohmann::ordered_json&) override {
    CallJava("PayFengqi", std::vector<std::string>{p.amount, p.productName, p.roleName, p.orderId, p.serverId,
                                                   Joined({p.serverId, p.roleId, p.productType}), p.roleLv, p.roleId,
                                                   p.unionName, p.serverName});
  }

 private:
  void Report(const char* method, ZEvent& ev) {
    if (auto r = RoleOf(ev)) CallJava(method, std::vector<std::string>{r->serverId, r->roleLv, r->roleName});
  }
};

struct FuncheerDescription {
  const wf::TypeInfo* info = &wf::TypeBuilder<PluginFuncheer>("PluginFuncheer")
                                  .Base(OrderServerWrapper::Type())
                                  .Method<&PluginFuncheer::OnSwitchSuccess>("OnSwitchSuccess")
                                  .info();
};

const wf::TypeInfo& PluginFuncheer::Type() { return *wf::Lazy<FuncheerDescription>().info; }

}  // namespace

void AddPluginFuncheer(PluginMakers& makers) { makers.Add<PluginFuncheer>("PluginFuncheer"); }

}  // namespace game
