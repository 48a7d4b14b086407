#include "sdk/plugin_table.h"

namespace game {

void RegisterDirectChannels(PluginMakers& /*makers*/) {}

}  // namespace game
