// Whether the game's event bus still exists. Objects that outlive it when the whole game is torn down (the
// locator's managers live on a scene object) ask before they take their listeners off.
#pragma once

namespace game {

bool EventBusExists();

}  // namespace game
