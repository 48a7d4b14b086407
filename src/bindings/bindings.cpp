#include "bindings/bindings.h"

namespace game::bindings {

void RegisterAll() { RegisterStartup(); }

}  // namespace game::bindings
