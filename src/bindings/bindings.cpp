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
  RegisterCombatRules();
  RegisterCombatBuffs();
  RegisterCombatAi();
  RegisterFightDriver();
  RegisterFightWaves();
  RegisterNet();
  RegisterUi();
  RegisterSdk();
  RegisterPresentation();
  RegisterPresentationEffects();
}

}  // namespace game::bindings
