// The twin that hears no role event.
#include "platform/base/application.h"
#include "platform/base/type_info.h"
#include "sdk/channels/server_order/yue_member.h"
#include "sdk/plugin_table.h"
#include "sdk/plugins_sdk_mgr.h"

namespace game {
namespace {

class PluginYuewan : public YueMember {
 public:
  static const wf::TypeInfo& Type();
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }

  PluginYuewan() : YueMember({"UserLoginYuewan", "UserInfoYuewan", "PayYuewan", "SwitchAccYuewan"}) {}

  void Init() override {
    Listen<&PluginYuewan::UserPay>(PluginsSdkMgr::USERPAY, this);
    Listen<&PluginYuewan::GameLoginSuccess>(PluginsSdkMgr::SDKLOGINSUCCESS, this);
  }
  void OnLogout(const std::string&) {}
};

struct YuewanDescription {
  const wf::TypeInfo* info = &wf::TypeBuilder<PluginYuewan>("PluginYuewan")
                                  .Base(YueMember::Type())
                                  .Method<&PluginYuewan::OnLogout>("OnLogout")
                                  .info();
};

const wf::TypeInfo& PluginYuewan::Type() { return *wf::Lazy<YuewanDescription>().info; }

}  // namespace

void AddPluginYuewan(PluginMakers& makers) { makers.Add<PluginYuewan>("PluginYuewan"); }

}  // namespace game
