#include "bindings/bindings.h"

namespace game::bindings {

void RegisterAll() {
  RegisterCore();
  RegisterStartup();
}

}  // namespace game::bindings
