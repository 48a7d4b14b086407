// Opens its login late only after a logout; reports created and entering roles, not level-ups.
#include "platform/base/application.h"
#include "platform/base/type_info.h"
#include "sdk/channels/server_order/user_token_member.h"
#include "sdk/plugin_table.h"
#include "sdk/plugins_sdk_mgr.h"

namespace game {
namespace {

class PluginJuHe : public UserTokenMember {
 public:
  static const wf::TypeInfo& Type();
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }

  PluginJuHe() : UserTokenMember("LoginJuhe", "LogoutJuhe") {}

  void Init() override {
    Listen<&PluginJuHe::UserPay>(PluginsSdkMgr::USERPAY, this);
    Listen<&PluginJuHe::CreateRole>(PluginsSdkMgr::CREATEROLE, this);
    Listen<&PluginJuHe::EnterGame>(PluginsSdkMgr::ROLEENTERGAME, this);
    ReadChannelParams();
  }

  void CreateRole(ZEvent& ev) { Report("CreateRoleJuhe", ev); }
  void EnterGame(ZEvent& ev) { Report("EnterGameJuhe", ev); }

 protected:
  void PayOnCode0(const PayInfo& p, const nlohmann::ordered_json& reply) override {
    auto orderId = ReplyText(reply, "orderId");
    if (!orderId) return;
    CallJava("PayJuhe", std::vector<std::string>{*orderId, p.productName, p.productName, p.amount, "1", p.serverId,
                                                 p.serverName, p.roleId, p.roleName, p.roleLv, OrderExtra(p)});
  }

 private:
  void Report(const char* method, ZEvent& ev) {
    if (auto r = RoleOf(ev))
      CallJava(method, std::vector<std::string>{r->serverName, r->serverId, r->roleName, r->roleId, r->roleLv,
                                                r->Balance, r->VipLevel, r->UnionID});
  }
};

struct JuHeDescription {
  const wf::TypeInfo* info = &wf::TypeBuilder<PluginJuHe>("PluginJuHe").Base(UserTokenMember::Type()).info();
};

const wf::TypeInfo& PluginJuHe::Type() { return *wf::Lazy<JuHeDescription>().info; }

}  // namespace

void AddPluginJuHe(PluginMakers& makers) { makers.Add<PluginJuHe>("PluginJuHe"); }

}  // namespace game
