// What the player data models ask of the running fight, answered by the fight driver while one exists.
#pragma once

namespace game {

void InstallFightLink();
void UninstallFightLink();

}  // namespace game
