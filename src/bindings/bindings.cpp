#include "bindings/bindings.h"

namespace game::bindings {

void RegisterAll() {
  RegisterStartup();
  RegisterData();
  RegisterDataModels();
}

}  // namespace game::bindings
