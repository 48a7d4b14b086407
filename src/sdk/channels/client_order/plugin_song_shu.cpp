/*
 * Registers the channel's type on top of ChannelWrapper and gives two callbacks the names they can
 * be looked up by; renaming a method must not change its text here.
 */
#include "platform/base/application.h"
#include "platform/base/type_info.h"
#include "sdk/channels/client_order/collect_data_wrappers.h"

namespace game {
namespace {

struct Description {
  const wf::TypeInfo* info = &wf::TypeBuilder<PluginSongShu>("PluginSongShu")
                                  .Base(ChannelWrapper::Type())
                                  .Method<&PluginSongShu::OnSDKLogout>("OnSDKLogout")
                                  .Method<&PluginSongShu::OnGameSwitchSuccess>("OnGameSwitchSuccess")
                                  .info();
};

}  // namespace

const wf::TypeInfo& PluginSongShu::Type() { return *wf::Lazy<Description>().info; }

}  // namespace game
