#include "platform/base/application.h"
#include "platform/base/type_info.h"
#include "sdk/channels/client_order/collect_data_wrappers.h"

namespace game {
namespace {

struct Description {
  const wf::TypeInfo* info = &wf::TypeBuilder<PluginDianZhi>("PluginDianZhi")
                                  .Base(ChannelWrapper::Type())
                                  .Method<&PluginDianZhi::ResLogoutSuccess>("ResLogoutSuccess")
                                  .info();
};

}  // namespace

const wf::TypeInfo& PluginDianZhi::Type() { return *wf::Lazy<Description>().info; }

void PluginDianZhi::ClollectData(const std::string& type, const std::string& serverid_, const std::string& servername_,
                                 const std::string& roleid_, const std::string& rolename_,
                                 const std::string& rolelevel_, const std::string& roleGold, const std::string& VIPLv,
                                 const std::string& CreatRoleTime_) {
  serverid = serverid_;
  servername = servername_;
  roleid = roleid_;
  rolename = rolename_;
  rolelevel = rolelevel_;
  gold = roleGold;
  VipLevel = VIPLv;
  CreatRoleTime = CreatRoleTime_;
  CallJavaTexts("collectDataDianZhi",
                {type, serverid, servername, roleid, rolename, rolelevel, gold, VipLevel, CreatRoleTime});
}

void PluginDianZhi::Report(const ZEvent& ev, const char* type) {
  if (auto r = RoleOf(ev))
    ClollectData(type, r->serverId, r->serverName, r->roleId, r->roleName, r->roleLv, r->curGlodNum, r->VipLevel,
                 r->CreatRoleTime);
}

// The purchase is reported first, with the role values it carries, then paid in fen.
void PluginDianZhi::Pay(const PayInfo& p) {
  auto fen = ScaledAmount(p.amount, 100);
  auto items = Items(p, ProductKeywords::A);
  if (!fen || !items) return;
  ClollectData(COLLECT_DATA_TYPE_PAY, p.serverId, p.serverName, p.roleId, p.roleName, p.roleLv, p.curGlod, p.vipLv,
               std::string(CreatRoleTime));
  std::string extra = Extra("{0}:{1}:{2}:{3}", {p.serverId, p.roleId, p.productType, p.orderId});
  CallJavaTexts("PayDianZhi", {std::to_string(*fen), p.serverId, items->count, items->name, extra, p.roleId, p.roleName,
                               p.roleLv, p.serverName, p.orderId, p.tempId, p.gold, p.vipLv});
}

// The channel's switcher takes over; the login stays held until it reports.
void PluginDianZhi::OnLogoutSuccess(const std::string&) { CallJava("SwitchAccDianZhi"); }

void PluginDianZhi::ResLogoutSuccess(const std::string&) {
  ForgetLogin();
  ClollectData(COLLECT_DATA_TYPE_SWITCHACC, std::string(serverid), std::string(servername), std::string(roleid),
               std::string(rolename), std::string(rolelevel), std::string(gold), std::string(VipLevel),
               std::string(CreatRoleTime));
  BackToLogin([this] { OpenUserLogin(); });
}

void PluginDianZhi::OnPayFail(const std::string&) { RaisePayFail(); }

}  // namespace game
