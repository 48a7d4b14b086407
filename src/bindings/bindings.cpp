#include "bindings/bindings.h"

namespace game::bindings {

void RegisterAll() {
  RegisterCore();
  RegisterCoreFramework();
  RegisterCoreEvents();
  RegisterCoreFiles();
  RegisterCoreHelpers();
  RegisterStartup();
  RegisterStartupAssets();
  RegisterStartupUpdate();
  RegisterData();
  RegisterDataModels();
}

}  // namespace game::bindings
