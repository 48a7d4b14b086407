/*
 * Calls the registration functions of the separate areas one after another, so that a single call
 * describes their types to scripts. The order is part of the contract: combat looks build on the
 * combat units' description, so a new call belongs after whatever it relies on.
 */
#include "bindings/bindings.h"

namespace game::bindings {

void RegisterAll() {
  RegisterCore();
  RegisterCoreFramework();
  RegisterCoreEvents();
  RegisterCoreFiles();
  RegisterCoreHelpers();
  RegisterStartup();
  RegisterStartupBoard();
  RegisterFightScenes();
  RegisterStartupAssets();
  RegisterStartupUpdate();
  RegisterData();
  RegisterDataModels();
  RegisterCombatUnits();
  RegisterCombatLooks();
  RegisterCombatRules();
  RegisterCombatBuffs();
  RegisterCombatAi();
  RegisterCombatTalk();
  RegisterFightDriver();
  RegisterFightWaves();
  RegisterFightTouch();
  RegisterFightDrops();
  RegisterFightTeam();
  RegisterFightReplay();
  RegisterNet();
  RegisterUi();
  RegisterUiFloatResults();
  RegisterUiModelDisplay();
  RegisterSdk();
  RegisterPresentation();
  RegisterCameraShots();
  RegisterCamera();
  RegisterScenario();
  RegisterPresentationEffects();
  RegisterStory();
}

}  // namespace game::bindings
