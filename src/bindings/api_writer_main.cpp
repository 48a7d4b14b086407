// Build step: writes the C# source of the script API from the type descriptions of every game folder.
#include <fstream>
#include <iostream>

#include "bindings/bindings.h"
#include "platform/base/type_info.h"
#include "platform/script/script_api_writer.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: wf_script_api OUT.cs\n";
    return 2;
  }
  game::bindings::RegisterAll();
  std::ofstream out(argv[1]);
  wf::WriteScriptApi(wf::TypeRegistry::Instance(), out);
  out.close();
  if (!out) {
    std::cerr << "wf_script_api: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
