// Baseline items for the benchmarks, defined in their own file so the compiler cannot see through their virtual
// calls, as it cannot for components.
#pragma once

#include <memory>

namespace bench {

struct PlainItem {
  virtual ~PlainItem() = default;
  virtual void Update() = 0;
};

// An item that moves a position of its own each call.
std::unique_ptr<PlainItem> MakeDrifter();

}  // namespace bench
