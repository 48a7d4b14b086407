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
  RegisterFightDriver();
  RegisterNet();
}

}  // namespace game::bindings
