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
  RegisterFightDriver();
  RegisterNet();
  RegisterSdk();
}

}  // namespace game::bindings
