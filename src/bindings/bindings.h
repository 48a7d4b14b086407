// What scripts may call: every game folder registers its script-visible types here, once per game.
#pragma once

#include <cstdint>
#include <string>

#include "platform/base/value.h"

namespace wf {
template <class T>
class TypeBuilder;
}

namespace game {
class CombatEntity;
class ZEvent;
}  // namespace game

namespace game::bindings {

// Registers the types of every folder; the script host calls it through its registrar.
void RegisterAll();

void RegisterCore();
void RegisterCoreFramework();
void RegisterCoreEvents();
void RegisterCoreFiles();
void RegisterCoreHelpers();
void RegisterStartup();
void RegisterStartupBoard();
void RegisterFightScenes();
void RegisterStartupAssets();
void RegisterStartupUpdate();
void RegisterData();
void RegisterDataModels();
void RegisterCombatUnits();
void RegisterCombatLooks();  // after the units: the hero NPC builds on the unit's description
void RegisterCombatRules();
void RegisterCombatBuffs();
void RegisterCombatAi();
void RegisterCombatTalk();
void RegisterFightDriver();
void RegisterFightWaves();
void RegisterFightTouch();
void RegisterFightDrops();
void RegisterFightTeam();
void RegisterFightReplay();
void RegisterNet();
void RegisterUi();
void RegisterUiFloatResults();
void RegisterUiModelDisplay();
void RegisterSdk();
void RegisterPresentation();
void RegisterCameraShots();
void RegisterCamera();
void RegisterScenario();
void RegisterPresentationEffects();
void RegisterStory();

// The unit's looks, added to its description by the units' registration.
void DescribeUnitLooks(wf::TypeBuilder<CombatEntity>& b);

// The script layer's update items, per-frame hook and routines; scripts reach them by more than one type name.
wf::Value ScriptStartRoutine(wf::Value enumerator);  // the routine's handle
wf::Value ScriptStartRoutineWithId(wf::Value enumerator, std::uint32_t id);
void RegisterRoutineHandle();
void ScriptAddUpdate(wf::Value item);
void ScriptRemoveUpdate(wf::Value item);
void ScriptSetILUpdate(wf::Value callback);

// A text constant of a class (an event name, a load path), which scripts read as get_NAME.
template <const char* const* Name>
std::string ConstantText() {
  return *Name;
}

// The bus event a script handed over (an event it made or one it is hearing); throws for anything else.
ZEvent& ScriptEventOf(const wf::Value& ev);

}  // namespace game::bindings
