// Opens its login at once right after a logout and 0.6 s late otherwise; pays with the long fifteen-text call.
#include "platform/base/application.h"
#include "platform/base/type_info.h"
#include "sdk/channels/server_order/user_token_member.h"
#include "sdk/plugin_table.h"
#include "sdk/plugins_sdk_mgr.h"

namespace game {
namespace {

class PluginXinKuai : public UserTokenMember {
 public:
  static const wf::TypeInfo& Type();
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }

  PluginXinKuai() : UserTokenMember("LoginXinkuai", "LogoutXinkuai") {
    openDelayWhenOut = 0;
    openDelayOtherwise = 0.6f;
  }

  void Init() override {
    Listen<&PluginXinKuai::UserPay>(PluginsSdkMgr::USERPAY, this);
    Listen<&PluginXinKuai::EnterGame>(PluginsSdkMgr::ROLEENTERGAME, this);
    Listen<&PluginXinKuai::RoleUpgrade>(PluginsSdkMgr::ROLEUPGRADE, this);
    ReadChannelParams();
  }

  void EnterGame(ZEvent& ev) { Report("EnterGameXinkuai", ev); }
  void RoleUpgrade(ZEvent& ev) { Report("UpgradeXinkuai", ev); }

 protected:
  void PayOnCode0(const PayInfo& p, const nlohmann::ordered_json& reply) override {
    auto orderId = ReplyText(reply, "orderId");
    if (!orderId) return;
    CallJava("PayXinkuaiExtra", std::vector<std::string>{p.amount, p.tempId, p.productName, p.productType, *orderId,
                                                         p.roleId, p.roleName, p.roleLv, p.productName, p.serverId,
                                                         p.serverName, "1", p.curGlod, PayCbUrl(), OrderExtra(p)});
  }

 private:
  void Report(const char* method, ZEvent& ev) {
    if (auto r = RoleOf(ev))
      CallJava(method, std::vector<std::string>{userid, r->roleId, r->roleName, r->roleLv, r->serverId, r->serverName,
                                                r->UnionID, r->VipLevel});
  }
};

struct XinKuaiDescription {
  const wf::TypeInfo* info = &wf::TypeBuilder<PluginXinKuai>("PluginXinKuai").Base(UserTokenMember::Type()).info();
};

const wf::TypeInfo& PluginXinKuai::Type() { return *wf::Lazy<XinKuaiDescription>().info; }

}  // namespace

void AddPluginXinKuai(PluginMakers& makers) { makers.Add<PluginXinKuai>("PluginXinKuai"); }

}  // namespace game
