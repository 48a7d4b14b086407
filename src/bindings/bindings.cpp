#include "bindings/bindings.h"

namespace game::bindings {

void RegisterAll() {
  RegisterCore();
  RegisterCoreFramework();
  RegisterStartup();
  RegisterData();
  RegisterDataModels();
}

}  // namespace game::bindings
