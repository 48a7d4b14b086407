// The reference wrapper of the order-server family: it reports typed role data, caches the last role for its pay
// and account-switch reports, and pays with an item count and name from the product-name rule.
#include "core/edebug.h"
#include "platform/base/application.h"
#include "platform/base/type_info.h"
#include "sdk/channels/common/product_name_rule.h"
#include "sdk/channels/server_order/order_server_wrapper.h"
#include "sdk/plugin_table.h"
#include "sdk/plugins_sdk_mgr.h"

#include <nlohmann/json.hpp>

namespace game {
namespace {

class PluginQiangWan : public OrderServerWrapper {
 public:
  static constexpr const char* COLLECT_DATA_TYPE_LOGIN_ROLE = "1";
  static constexpr const char* COLLECT_DATA_TYPE_LEVEL_UP = "2";
  static constexpr const char* COLLECT_DATA_TYPE_CREATE_ROLE = "3";
  static constexpr const char* COLLECT_DATA_TYPE_PAY = "4";
  static constexpr const char* COLLECT_DATA_TYPE_SWITCHACC = "5";

  static const wf::TypeInfo& Type();
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }

  PluginQiangWan() { openDelayWhenOut = 0; }

  void Init() override {
    Listen<&PluginQiangWan::OnEnterGame>(PluginsSdkMgr::ROLEENTERGAME, this);
    Listen<&PluginQiangWan::OnCreatRole>(PluginsSdkMgr::CREATEROLE, this);
    Listen<&PluginQiangWan::OnLevelUp>(PluginsSdkMgr::ROLEUPGRADE, this);
    Listen<&PluginQiangWan::UserPay>(PluginsSdkMgr::USERPAY, this);
    ReadChannelParams();
  }

  SdkForm ReqSDKHttpLogin() override {
    SdkForm form = LoginForm({{"cmdID", "6007"},
                              {"token", token},
                              {"checkID", CheckID()},
                              {"userType", UserTypeText()},
                              {"userid", openid},
                              {"sign", sign}});
    AddConfigId(form, configId);
    return form;
  }

  void OnEnterGame(ZEvent& ev) { Report(COLLECT_DATA_TYPE_LOGIN_ROLE, ev); }
  void OnCreatRole(ZEvent& ev) { Report(COLLECT_DATA_TYPE_CREATE_ROLE, ev); }
  void OnLevelUp(ZEvent& ev) { Report(COLLECT_DATA_TYPE_LEVEL_UP, ev); }

  void ClollectData(const std::string& type, const std::string& serverid_, const std::string& servername_,
                    const std::string& roleid_, const std::string& rolename_, const std::string& rolelevel_,
                    const std::string& roleGold, const std::string& VIPLv, const std::string& CreatRoleTime_) {
    isFirstCollectData = false;
    serverid = serverid_;
    servername = servername_;
    roleid = roleid_;
    rolename = rolename_;
    rolelevel = rolelevel_;
    gold = roleGold;
    VipLevel = VIPLv;
    CreatRoleTime = CreatRoleTime_;
    CallJava("collectDataQiangWan", std::vector<std::string>{type, serverid, servername, roleid, rolename, rolelevel,
                                                             gold, VipLevel, CreatRoleTime});
  }

  void OnLogoutSuccess(const std::string&) override {
    if (!isFirstCollectData)
      ClollectData(COLLECT_DATA_TYPE_SWITCHACC, serverid, servername, roleid, rolename, rolelevel, gold, VipLevel,
                   CreatRoleTime);
    CallJava("SwitchAccQiangWan");
  }

  void ResLogoutSuccess(const std::string&) {
    openid.clear();
    token.clear();
    sign.clear();
    isFirstCollectData = true;
    BackToLogin([this] { OpenUserLogin(); });
  }

  // This channel raises the pay result events that the order-server frame leaves unreported, so it goes past
  // that frame to the channel wrapper's own answers.
  // NOLINTBEGIN(bugprone-parent-virtual-call)
  void OnPaySuccess(const std::string& message) override { ChannelWrapper::OnPaySuccess(message); }
  void OnPayFail(const std::string& message) override { ChannelWrapper::OnPayFail(message); }
  // NOLINTEND(bugprone-parent-virtual-call)

  std::string openid, token, sign;
  std::string serverid, servername, roleid, rolename, rolelevel, CreatRoleTime, gold, VipLevel;
  bool isFirstCollectData = true;

 protected:
  const std::string& LoginField() const override { return token; }
  void OpenChannelLogin() override { CallJava("UserLoginQiangWan"); }
  std::size_t LoginFieldCount() const override { return 2; }
  void TakeLogin(const std::vector<std::string>& fields) override {
    openid = fields[0];
    token = fields[1];
  }

  bool PrepareOrder(PayInfo& info) override { return ScaledAmount(info.amount, 100).has_value(); }

  SdkForm BuildOrderParam2WWWForm(const PayInfo& p) override {
    return {{"orderid", p.orderId},
            {"amount", p.amount},
            {"extra", Joined({p.serverId, p.roleId, p.productType, configId, p.orderId})},
            {"appid", appid},
            {"codeversion", codeversion},
            {"os", os},
            {"roleId", p.roleId},
            {"token", token},
            {"userid", openid},
            {"serverId", p.serverId},
            {"openId", p.openId}};
  }

  void PayOnCode0(const PayInfo& p, const nlohmann::ordered_json& reply) override {
    auto orderId = ReplyText(reply, "orderId");
    if (!orderId) return;
    std::string payExtra = Joined({p.serverId, p.roleId, p.productType, configId, *orderId});
    ClollectData(COLLECT_DATA_TYPE_PAY, p.serverId, p.serverName, p.roleId, p.roleName, p.roleLv, p.curGlod, p.vipLv,
                 CreatRoleTime);
    auto fen = ScaledAmount(p.amount, 100);
    auto coins = ScaledAmount(p.amount, 10);
    if (!fen || !coins) return;
    auto product = ProductNameRule(p.productName, *coins, ProductKeywords::A);
    CallJava("PayQiangWan",
             std::vector<std::string>{std::to_string(*fen), p.serverId, product.count, product.name, payExtra, p.roleId,
                                      p.roleName, p.roleLv, p.serverName, *orderId, p.tempId, p.gold, p.vipLv});
  }

 private:
  void Report(const char* type, ZEvent& ev) {
    auto r = RoleOf(ev);
    if (!r) return;
    ClollectData(type, r->serverId, r->serverName, r->roleId, r->roleName, r->roleLv, r->curGlodNum, r->VipLevel,
                 r->CreatRoleTime);
  }
};

struct QiangWanDescription {
  const wf::TypeInfo* info = &wf::TypeBuilder<PluginQiangWan>("PluginQiangWan")
                                  .Base(OrderServerWrapper::Type())
                                  .Method<&PluginQiangWan::ResLogoutSuccess>("ResLogoutSuccess")
                                  .info();
};

const wf::TypeInfo& PluginQiangWan::Type() { return *wf::Lazy<QiangWanDescription>().info; }

}  // namespace

void AddPluginQiangWan(PluginMakers& makers) { makers.Add<PluginQiangWan>("PluginQiangWan"); }

}  // namespace game
