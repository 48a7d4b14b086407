// Writes the tests' script API: the game's bindings and the probe type.
#include <fstream>

#include "platform/base/type_info.h"
#include "platform/script/script_api_writer.h"
#include "platform/script/script_probe.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  wf::testing::RegisterTestBindings();
  std::ofstream out(argv[1]);
  wf::WriteScriptApi(wf::TypeRegistry::Instance(), out);
  return out ? 0 : 1;
}
