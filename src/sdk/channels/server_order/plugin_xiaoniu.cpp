// Its order form names the role twice, as the channel's server expects. An account switch opens the channel login
// with the switch text; from inside the game that text waits for the next opening.
#include "platform/base/application.h"
#include "platform/base/type_info.h"
#include "sdk/channels/server_order/order_server_wrapper.h"
#include "sdk/plugin_table.h"
#include "sdk/plugins_sdk_mgr.h"

namespace game {
namespace {

class PluginXiaoNiu : public OrderServerWrapper {
 public:
  static const wf::TypeInfo& Type();
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }

  void Init() override {
    Listen<&PluginXiaoNiu::UserPay>(PluginsSdkMgr::USERPAY, this);
    Listen<&PluginXiaoNiu::CreateRole>(PluginsSdkMgr::CREATEROLE, this);
    Listen<&PluginXiaoNiu::EnterGame>(PluginsSdkMgr::ROLEENTERGAME, this);
  }

  SdkForm ReqSDKHttpLogin() override {
    SdkForm form = LoginForm({{"cmdID", "6007"},
                              {"sessionId", sessionId},
                              {"checkID", CheckID()},
                              {"userType", UserTypeText()},
                              {"userid", userid}});
    AddConfigId(form, configId);
    return form;
  }

  void CreateRole(ZEvent& ev) { Report("CreateRoleXiaoniu", ev); }
  void EnterGame(ZEvent& ev) { Report("EnterGameXiaoniu", ev); }

  void OnLogoutSuccess(const std::string& message) override {
    OnLogout(message);
    CallJava("LogoutXiaoniu");
  }
  void OnLogout(const std::string&) {
    isOut = true;
    sessionId.clear();
    userid.clear();
    BackToLogin([] { HttpLogin(); });
  }
  void SwitchAccount(const std::string& message) {
    isOut = true;
    sessionId.clear();
    userid.clear();
    switchaccount = message;
    BackToLogin([this] {
      OpenChannelLogin();
      switchaccount.clear();
    });
  }

  std::string userid, sessionId, switchaccount;

 protected:
  const std::string& LoginField() const override { return userid; }
  // Reads the switch text when it runs, so a delayed opening passes the latest one.
  void OpenChannelLogin() override { CallJava("LoginXiaoniu", std::vector<std::string>{switchaccount}); }
  std::size_t LoginFieldCount() const override { return 3; }
  void TakeLogin(const std::vector<std::string>& fields) override {
    userid = fields[0];
    sessionId = fields[1];
    configId = fields[2];
  }

  SdkForm BuildOrderParam2WWWForm(const PayInfo& p) override {
    return {{"cpOrderId", p.orderId},  {"cpUserInfo", Joined({p.serverId, p.roleId, p.productType})},
            {"roleName", p.roleName},  {"roleLv", p.roleLv},
            {"uid", userid},           {"prodName", p.productName},
            {"payFee", p.amount},      {"orderid", p.orderId},
            {"prodCode", p.tempId},    {"prodNum", "1"},
            {"noticeurl", PayCbUrl()}, {"serverName", p.serverName},
            {"roleId", p.roleId},      {"roleName", p.roleName}};
  }

  void PayOnCode0(const PayInfo& p, const nlohmann::ordered_json&) override {
    CallJava("PayXiaoniu",
             std::vector<std::string>{p.productName, p.tempId, "1", p.amount, p.amount, PayCbUrl(), p.orderId,
                                      Joined({p.serverId, p.roleId, p.productType, configId})});
  }

 private:
  void Report(const char* method, ZEvent& ev) {
    if (auto r = RoleOf(ev))
      CallJava(method, std::vector<std::string>{r->roleId, r->roleName, r->serverName, r->roleLv});
  }
};

struct XiaoNiuDescription {
  const wf::TypeInfo* info = &wf::TypeBuilder<PluginXiaoNiu>("PluginXiaoNiu")
                                  .Base(OrderServerWrapper::Type())
                                  .Method<&PluginXiaoNiu::OnLogout>("OnLogout")
                                  .Method<&PluginXiaoNiu::SwitchAccount>("SwitchAccount")
                                  .info();
};

const wf::TypeInfo& PluginXiaoNiu::Type() { return *wf::Lazy<XiaoNiuDescription>().info; }

}  // namespace

void AddPluginXiaoNiu(PluginMakers& makers) { makers.Add<PluginXiaoNiu>("PluginXiaoNiu"); }

}  // namespace game
