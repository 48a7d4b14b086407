// A benchmark line compares a path with its baseline measured in the same run: WF_BENCH_RATIO(name, Case,
// Baseline, limit) prints "name ratio limit", ratio = time(Case) / time(Baseline).
#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace wf::bench {

struct Ratio {
  std::string name, benchmark, baseline;
  double limit;
};

std::vector<Ratio>& Ratios();

struct RatioRegistrar {
  RatioRegistrar(const char* name, const char* benchmark, const char* baseline, double limit) {
    Ratios().push_back({name, benchmark, baseline, limit});
  }
};

}  // namespace wf::bench

#define WF_BENCH_RATIO(name, benchmark, baseline, limit) \
  BENCHMARK(benchmark);                                  \
  BENCHMARK(baseline);                                   \
  static const ::wf::bench::RatioRegistrar wf_bench_ratio_##name(#name, #benchmark, #baseline, limit)
