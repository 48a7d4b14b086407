#include "sdk/channels/direct/login_manager.h"
#include "sdk/channels/direct/minimal_wrappers.h"
#include "sdk/channels/direct/plugin_quick.h"
#include "sdk/channels/direct/plugin_vizi.h"
#include "sdk/plugin_table.h"

namespace game {

void RegisterDirectChannels(PluginMakers& makers) {
  // The reference wrapper, the minimal, login-manager and Quick wrappers.
  makers.Add<PluginVizi>("PluginVizi");
  makers.Add<PluginAnqu>("PluginAnqu");
  makers.Add<PluginXuegao>("PluginXuegao");
  makers.Add<PluginWanmi>("PluginWanmi");
  makers.Add<PluginVivo>("PluginVivo");
  makers.Add<PluginOppo>("PluginOppo");
  makers.Add<PluginFlyme>("PluginFlyme");
  makers.Add<PluginJinLi>("PluginJinLi");
  makers.Add<PluginHongYou>("PluginHongYou");
  makers.Add<PluginQuick>("PluginQuick");
}

}  // namespace game
