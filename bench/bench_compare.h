// A benchmark line: a path against its baseline, with the largest ratio allowed.
#pragma once

#include <string>
#include <vector>

namespace wf::bench {

struct Comparison {
  std::string name;
  std::string subject;
  std::string baseline;
  double limit;
};

std::vector<Comparison>& Comparisons();

// Registers a comparison at start-up: WF_COMPARE(native_to_script, BM_Invoke, BM_RawInvoke, 4.0).
struct CompareRegistrar {
  CompareRegistrar(std::string name, std::string subject, std::string baseline, double limit) {
    Comparisons().push_back({std::move(name), std::move(subject), std::move(baseline), limit});
  }
};

#define WF_COMPARE(name, subject, baseline, limit) \
  static ::wf::bench::CompareRegistrar wf_compare_##name(#name, #subject, #baseline, limit)

}  // namespace wf::bench
