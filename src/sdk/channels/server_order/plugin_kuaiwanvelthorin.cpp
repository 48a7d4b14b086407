// Opens its login at once right after a logout and 0.6 s late otherwise; reports entering roles and level-ups
// with the channel user id first.
#include "platform/base/application.h"
#include "platform/base/type_info.h"
#include "sdk/channels/server_order/user_token_member.h"
#include "sdk/plugin_table.h"
#include "sdk/plugins_sdk_mgr.h"

namespace game {
namespace {

class PluginKuaiWanVelthorin : public UserTokenMember {
 public:
  static const wf::TypeInfo& Type();
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }

  PluginKuaiWanVelthorin() : UserTokenMember("LoginKuaiwanvelthorin", "LogoutKuaiwanvelthorin") {
    openDelayWhenOut = 0;
    openDelayOtherwise = 0.6f;
  }

  void Init() override {
    Listen<&PluginKuaiWanVelthorin::UserPay>(PluginsSdkMgr::USERPAY, this);
    Listen<&PluginKuaiWanVelthorin::EnterGame>(PluginsSdkMgr::ROLEENTERGAME, this);
    Listen<&PluginKuaiWanVelthorin::RoleUpgrade>(PluginsSdkMgr::ROLEUPGRADE, this);
    ReadChannelParams();
  }

  void EnterGame(ZEvent& ev) { Report("EnterGameKuaiwanvelthorin", ev); }
  void RoleUpgrade(ZEvent& ev) { Report("UpgradeKuaiwanvelthorin", ev); }

 protected:
  void PayOnCode0(const PayInfo& p, const nlohmann::ordered_json& reply) override {
    auto orderId = ReplyText(reply, "orderId");
    if (!orderId) return;
    CallJava("PayKuaiwanvelthorinExtra",
             std::vector<std::string>{p.amount, p.tempId, p.productName, *orderId, p.roleId, p.roleName, p.serverId,
                                      p.serverName, "sign", OrderExtra(p)});
  }

 private:
  void Report(const char* method, ZEvent& ev) {
    if (auto r = RoleOf(ev))
      CallJava(method, std::vector<std::string>{userid, r->roleId, r->roleName, r->roleLv, r->serverId, r->serverName,
                                                r->UnionID, r->VipLevel});
  }
};

struct KuaiWanVelthorinDescription {
  const wf::TypeInfo* info =
      &wf::TypeBuilder<PluginKuaiWanVelthorin>("PluginKuaiWanVelthorin").Base(UserTokenMember::Type()).info();
};

const wf::TypeInfo& PluginKuaiWanVelthorin::Type() { return *wf::Lazy<KuaiWanVelthorinDescription>().info; }

}  // namespace

void AddPluginKuaiWanVelthorin(PluginMakers& makers) { makers.Add<PluginKuaiWanVelthorin>("PluginKuaiWanVelthorin"); }

}  // namespace game
