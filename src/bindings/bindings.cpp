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
  RegisterFight();
  RegisterNet();
}

}  // namespace game::bindings
