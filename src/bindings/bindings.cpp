#include "bindings/bindings.h"

namespace game::bindings {

void RegisterAll() {
  RegisterCore();
  RegisterStartup();
  RegisterData();
  RegisterDataModels();
}

}  // namespace game::bindings
