// A call into a described type as a script makes it: by type name, method name and the number of arguments.
#pragma once

#include <stdexcept>
#include <string>

#include "platform/base/type_info.h"
#include "platform/base/value.h"

namespace wf::testing {

inline Value CallBound(const char* type, const char* method, void* self, ValueArray args = {}) {
  const TypeInfo* info = TypeRegistry::Instance().Find(type);
  if (!info) throw std::runtime_error(std::string("no type ") + type);
  const MethodInfo* m = info->FindMethod(method, static_cast<int>(args.size()));
  if (!m) throw std::runtime_error(std::string("no method ") + method);
  return m->invoke(self, args);
}

}  // namespace wf::testing
