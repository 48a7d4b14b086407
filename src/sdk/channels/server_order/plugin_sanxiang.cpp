// Keeps the channel user id of the game's login reply for its order form and role reports; pays with the order
// server's own pay data.
#include "core/edebug.h"
#include "platform/base/application.h"
#include "platform/base/type_info.h"
#include "sdk/channels/server_order/login_reply.h"
#include "sdk/channels/server_order/order_server_wrapper.h"
#include "sdk/plugin_table.h"
#include "sdk/plugins_sdk_mgr.h"

#include <nlohmann/json.hpp>

namespace game {
namespace {

class PluginSanXiang : public OrderServerWrapper {
 public:
  static const wf::TypeInfo& Type();
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }

  void Init() override {
    Listen<&PluginSanXiang::GameLoginSuccess>(PluginsSdkMgr::SDKLOGINSUCCESS, this);
    Listen<&PluginSanXiang::UserPay>(PluginsSdkMgr::USERPAY, this);
    Listen<&PluginSanXiang::CreateRole>(PluginsSdkMgr::CREATEROLE, this);
    Listen<&PluginSanXiang::EnterGame>(PluginsSdkMgr::ROLEENTERGAME, this);
    Listen<&PluginSanXiang::RoleUpgrade>(PluginsSdkMgr::ROLEUPGRADE, this);
  }

  SdkForm ReqSDKHttpLogin() override {
    return LoginForm(
        {{"cmdID", "6007"}, {"data", data}, {"checkID", CheckID()}, {"userType", UserTypeText()}, {"gameid", gameid}});
  }

  void GameLoginSuccess(ZEvent& ev) {
    auto reply = LoginReplyData(ev);
    if (!reply) return;
    if (auto id = DataText(*reply, "openid"))
      openuid = *id;
    else
      EDebug::LogError("the login reply's data lacks \"openid\"");
  }

  void CreateRole(ZEvent& ev) { Report("CreateRoleSanxiang", ev); }
  void EnterGame(ZEvent& ev) { Report("EnterGameSanxiang", ev); }
  void RoleUpgrade(ZEvent& ev) { Report("UpgradeSanxiang", ev); }

  void OnLogoutSuccess(const std::string& message) override {
    OnLogout(message);
    CallJava("LogoutSanxiang");
  }
  void OnLogout(const std::string&) {
    isOut = true;
    data.clear();
    gameid.clear();
    openuid.clear();
    BackToLogin([] { HttpLogin(); });
  }

  std::string gameid, data, openuid;

 protected:
  const std::string& LoginField() const override { return data; }
  void OpenChannelLogin() override { CallJava("LoginSanxiang"); }
  std::size_t LoginFieldCount() const override { return 2; }
  void TakeLogin(const std::vector<std::string>& fields) override {
    gameid = fields[0];
    data = fields[1];
  }

  SdkForm BuildOrderParam2WWWForm(const PayInfo& p) override {
    return {{"extra", Joined({p.serverId, p.roleId, p.productType})},
            {"gameid", gameid},
            {"data", data},
            {"openuid", openuid},
            {"goodsname", p.productName},
            {"amount", p.amount},
            {"orderid", p.orderId},
            {"noticeurl", PayCbUrl()},
            {"serverId", p.serverId},
            {"serverName", p.serverName},
            {"roleId", p.roleId},
            {"goodsid", ProductIdOf(p.productName)},
            {"roleName", p.roleName}};
  }

  void PayOnCode0(const PayInfo&, const nlohmann::ordered_json& reply) override {
    if (auto paydata = ReplyText(reply, "paydata")) CallJava("PaySanxiang", std::vector<std::string>{*paydata});
  }

 private:
  void Report(const char* method, ZEvent& ev) {
    if (auto r = RoleOf(ev))
      CallJava(method,
               std::vector<std::string>{openuid, r->roleId, r->roleName, r->serverId, r->serverName, r->roleLv});
  }
};

struct SanXiangDescription {
  const wf::TypeInfo* info = &wf::TypeBuilder<PluginSanXiang>("PluginSanXiang")
                                  .Base(OrderServerWrapper::Type())
                                  .Method<&PluginSanXiang::OnLogout>("OnLogout")
                                  .info();
};

const wf::TypeInfo& PluginSanXiang::Type() { return *wf::Lazy<SanXiangDescription>().info; }

}  // namespace

void AddPluginSanXiang(PluginMakers& makers) { makers.Add<PluginSanXiang>("PluginSanXiang"); }

}  // namespace game
