#include "bindings/bindings.h"

namespace game::bindings {

void RegisterAll() {
  RegisterCore();
  RegisterCoreFramework();
  RegisterCoreEvents();
  RegisterCoreFiles();
  RegisterCoreHelpers();
  RegisterStartup();
  RegisterStartupUpdate();
  RegisterData();
  RegisterDataModels();
  RegisterCombatUnits();
  RegisterFightDriver();
}

}  // namespace game::bindings
