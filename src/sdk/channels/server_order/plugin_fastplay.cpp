// Pays with the plain ten-text call; the pass-back text travels only in the order form.
#include "platform/base/application.h"
#include "platform/base/type_info.h"
#include "sdk/channels/server_order/fastplay_member.h"
#include "sdk/plugin_table.h"

namespace game {
namespace {

class PluginFastPlay : public FastPlayMember {
 public:
  static const wf::TypeInfo& Type();
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }

 protected:
  void PayOnCode0(const PayInfo& p, const nlohmann::ordered_json&) override { CallJava("PayFastplay", PayTexts(p)); }
};

struct FastPlayLeafDescription {
  const wf::TypeInfo* info = &wf::TypeBuilder<PluginFastPlay>("PluginFastPlay").Base(FastPlayMember::Type()).info();
};

const wf::TypeInfo& PluginFastPlay::Type() { return *wf::Lazy<FastPlayLeafDescription>().info; }

}  // namespace

void AddPluginFastPlay(PluginMakers& makers) { makers.Add<PluginFastPlay>("PluginFastPlay"); }

}  // namespace game
