// A map that script and native code share live: what one side writes the other reads at once.
#pragma once

#include <map>
#include <string>

#include "platform/base/value.h"

namespace wf {

class ValueMap : public Object {
 public:
  std::map<std::string, Value> entries;
};

}  // namespace wf
