#include "bindings/bindings.h"

namespace game::bindings {

void RegisterAll() {
  RegisterCore();
  RegisterCoreFramework();
  RegisterCoreEvents();
  RegisterCoreHelpers();
  RegisterStartup();
  RegisterData();
  RegisterDataModels();
}

}  // namespace game::bindings
