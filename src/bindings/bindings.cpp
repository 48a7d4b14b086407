#include "bindings/bindings.h"

namespace game::bindings {

void RegisterAll() {
  RegisterCore();
  RegisterCoreFramework();
  RegisterCoreHelpers();
  RegisterStartup();
  RegisterData();
  RegisterDataModels();
  RegisterFight();
}

}  // namespace game::bindings
