#include "bindings/bindings.h"

namespace game::bindings {

void RegisterAll() {
  RegisterStartup();
  RegisterData();
}

}  // namespace game::bindings
