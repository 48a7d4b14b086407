// Opens its login at once right after a logout and 0.3 s late otherwise; its pay call ends with a pass-back text
// that carries the notification endpoint.
#include "platform/base/application.h"
#include "platform/base/type_info.h"
#include "sdk/channels/server_order/fastplay_member.h"
#include "sdk/plugin_table.h"

namespace game {
namespace {

class PluginFastPlayExtra : public FastPlayMember {
 public:
  static const wf::TypeInfo& Type();
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }

  PluginFastPlayExtra() {
    openDelayWhenOut = 0;
    openDelayOtherwise = 0.3f;
  }

 protected:
  void PayOnCode0(const PayInfo& p, const nlohmann::ordered_json&) override {
    auto texts = PayTexts(p);
    texts.push_back(Joined({p.serverId, p.roleId, p.productType, configId, DashedPayCbUrl()}));
    CallJava("PayFastplayExtra", texts);
  }
};

struct FastPlayExtraDescription {
  const wf::TypeInfo* info =
      &wf::TypeBuilder<PluginFastPlayExtra>("PluginFastPlayExtra").Base(FastPlayMember::Type()).info();
};

const wf::TypeInfo& PluginFastPlayExtra::Type() { return *wf::Lazy<FastPlayExtraDescription>().info; }

}  // namespace

void AddPluginFastPlayExtra(PluginMakers& makers) { makers.Add<PluginFastPlayExtra>("PluginFastPlayExtra"); }

}  // namespace game
