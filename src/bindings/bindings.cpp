#include "bindings/bindings.h"

namespace game::bindings {

void RegisterAll() {
  RegisterCore();
  RegisterCoreFramework();
  RegisterCoreEvents();
  RegisterCoreFiles();
  RegisterCoreHelpers();
  RegisterStartup();
  RegisterData();
  RegisterDataModels();
  RegisterFightDriver();
}

}  // namespace game::bindings
