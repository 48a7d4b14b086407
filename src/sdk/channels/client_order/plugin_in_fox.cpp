#include "platform/base/application.h"
#include "platform/base/type_info.h"
#include "sdk/channels/client_order/collect_data_wrappers.h"

namespace game {
namespace {

struct Description {
  const wf::TypeInfo* info = &wf::TypeBuilder<PluginInFox>("PluginInFox")
                                  .Base(ChannelWrapper::Type())
                                  .Method<&PluginInFox::OnSDKLogout>("OnSDKLogout")
                                  .Method<&PluginInFox::OnGameSwitchSuccess>("OnGameSwitchSuccess")
                                  .info();
};

}  // namespace

const wf::TypeInfo& PluginInFox::Type() { return *wf::Lazy<Description>().info; }

}  // namespace game
