#include "sdk/plugin_table.h"

namespace game {

// Each family registers its wrappers in its own folder: makers.Add<PluginVizi>("PluginVizi").
void RegisterDirectChannels(PluginMakers& makers);
void RegisterServerOrderChannels(PluginMakers& makers);
void RegisterClientOrderChannels(PluginMakers& makers);

void RegisterChannelPlugins(PluginMakers& makers) {
  RegisterDirectChannels(makers);
  RegisterServerOrderChannels(makers);
  RegisterClientOrderChannels(makers);
}

}  // namespace game
