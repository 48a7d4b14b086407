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
  RegisterFightDriver();
  RegisterFightTouch();
  RegisterNet();
  RegisterUi();
  RegisterSdk();
  RegisterPresentation();
}

}  // namespace game::bindings
