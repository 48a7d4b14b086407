// Reports entering, created and levelled roles with their balance and guild.
#include "platform/base/application.h"
#include "platform/base/type_info.h"
#include "sdk/channels/server_order/yue_member.h"
#include "sdk/plugin_table.h"
#include "sdk/plugins_sdk_mgr.h"

namespace game {
namespace {

class PluginYueplay : public YueMember {
 public:
  static const wf::TypeInfo& Type();
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }

  PluginYueplay() : YueMember({"LoginYueplay", "UserInfoYueplay", "PayYueplay", "logoutYueplay"}) {}

  void Init() override {
    Listen<&PluginYueplay::UserPay>(PluginsSdkMgr::USERPAY, this);
    Listen<&PluginYueplay::GameLoginSuccess>(PluginsSdkMgr::SDKLOGINSUCCESS, this);
    Listen<&PluginYueplay::EnterGame>(PluginsSdkMgr::ROLEENTERGAME, this);
    Listen<&PluginYueplay::CreatRole>(PluginsSdkMgr::CREATEROLE, this);
    Listen<&PluginYueplay::RoleUpdate>(PluginsSdkMgr::ROLEUPGRADE, this);
  }

  void EnterGame(ZEvent& ev) { Report("enterGameYueplay", ev); }
  void CreatRole(ZEvent& ev) { Report("createRoleYueplay", ev); }
  void RoleUpdate(ZEvent& ev) { Report("updateRoleYueplay", ev); }
  void OnLogout(const std::string&) {}

 private:
  void Report(const char* method, ZEvent& ev) {
    if (auto r = RoleOf(ev))
      CallJava(method, std::vector<std::string>{r->roleId, r->roleName, r->roleLv, r->serverId, r->serverName,
                                                r->Balance, r->VipLevel, r->unionName});
  }
};

struct YueplayDescription {
  const wf::TypeInfo* info = &wf::TypeBuilder<PluginYueplay>("PluginYueplay")
                                  .Base(YueMember::Type())
                                  .Method<&PluginYueplay::OnLogout>("OnLogout")
                                  .info();
};

const wf::TypeInfo& PluginYueplay::Type() { return *wf::Lazy<YueplayDescription>().info; }

}  // namespace

void AddPluginYueplay(PluginMakers& makers) { makers.Add<PluginYueplay>("PluginYueplay"); }

}  // namespace game
