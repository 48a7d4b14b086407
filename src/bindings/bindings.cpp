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
  RegisterStartupUpdate();
  RegisterData();
  RegisterDataModels();
  RegisterCombatUnits();
  RegisterFight();
}

}  // namespace game::bindings
