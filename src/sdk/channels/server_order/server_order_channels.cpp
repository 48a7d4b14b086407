#include "sdk/plugin_table.h"

namespace game {

void RegisterServerOrderChannels(PluginMakers& /*makers*/) {}

}  // namespace game
