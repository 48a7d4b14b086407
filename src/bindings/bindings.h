// What scripts may call: every game folder registers its script-visible types here, once per game.
#pragma once

#include "platform/base/value.h"

namespace game::bindings {

// Registers the types of every folder; the script host calls it through its registrar.
void RegisterAll();

void RegisterCore();
void RegisterCoreFramework();
void RegisterCoreEvents();
void RegisterCoreFiles();
void RegisterCoreHelpers();
void RegisterStartup();
void RegisterStartupUpdate();
void RegisterData();
void RegisterDataModels();
void RegisterCombatUnits();
void RegisterFight();
void RegisterNet();

// The script layer's update items, per-frame hook and routines; scripts reach them by more than one type name.
void ScriptStartRoutine(wf::Value enumerator);
void ScriptAddUpdate(wf::Value item);
void ScriptRemoveUpdate(wf::Value item);
void ScriptSetILUpdate(wf::Value callback);

}  // namespace game::bindings
