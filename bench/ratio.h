// A benchmark line compares a path with its baseline measured in the same run: WF_BENCH_RATIO(name, Case,
// Baseline, limit) prints "name ratio limit", ratio = time(Case) / time(Baseline). A measured line prints the same
// from a ratio that is not a time, worked out once after the timed benchmarks.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace wf::bench {

struct Ratio {
  std::string name, benchmark, baseline;
  double limit;
};

std::vector<Ratio>& Ratios();

// The ratio, or nothing when it could not be measured (the reason is written to the error output).
struct MeasuredRatio {
  std::string name;
  double limit;
  std::function<std::optional<double>()> measure;
};

std::vector<MeasuredRatio>& MeasuredRatios();

struct MeasuredRatioRegistrar {
  MeasuredRatioRegistrar(const char* name, double limit, std::function<std::optional<double>()> measure) {
    MeasuredRatios().push_back({name, limit, std::move(measure)});
  }
};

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
