#include "sdk/plugin_table.h"

namespace game {

void RegisterClientOrderChannels(PluginMakers& /*makers*/) {}

}  // namespace game
