// Counts heap allocations made on this thread while a scope is open, through the replaced global operator new.
#pragma once

#include <cstddef>

namespace wf::testing {

class CountAllocations {
 public:
  CountAllocations();
  ~CountAllocations();
  std::size_t count() const;

 private:
  std::size_t start_;
};

}  // namespace wf::testing
