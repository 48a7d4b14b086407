// Writes the C# source of the script API from the type descriptions: one class per described type, whose
// members reach native code through internal calls. The build compiles it with the API's own sources.
#pragma once

#include <ostream>

namespace wf {

class TypeRegistry;

void WriteScriptApi(const TypeRegistry& registry, std::ostream& out);

}  // namespace wf
