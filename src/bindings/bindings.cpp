#include "bindings/bindings.h"

namespace game::bindings {

void RegisterAll() {
  RegisterCore();
  RegisterCoreHelpers();
  RegisterStartup();
  RegisterData();
  RegisterDataModels();
}

}  // namespace game::bindings
