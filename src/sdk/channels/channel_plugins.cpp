#include "sdk/plugin_table.h"

namespace game {

// Each channel wrapper of this folder adds itself here: makers.Add<PluginVivo>("PluginVivo").
void RegisterChannelPlugins(PluginMakers& /*makers*/) {}

}  // namespace game
