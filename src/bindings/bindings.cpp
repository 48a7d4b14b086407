#include "bindings/bindings.h"

namespace game::bindings {

void RegisterAll() {
  RegisterCore();
  RegisterCoreFramework();
  RegisterCoreHelpers();
  RegisterStartup();
  RegisterStartupAssets();
  RegisterData();
  RegisterDataModels();
}

}  // namespace game::bindings
