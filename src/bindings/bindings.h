// What scripts may call: every game folder registers its script-visible types here, once per game.
#pragma once

namespace game::bindings {

// Registers the types of every folder; the script host calls it through its registrar.
void RegisterAll();

void RegisterCore();
void RegisterCoreHelpers();
void RegisterStartup();
void RegisterData();
void RegisterDataModels();

}  // namespace game::bindings
