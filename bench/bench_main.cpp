// Runs every benchmark, then prints one line per comparison: "name ratio limit", the ratio of the path's time to
// its baseline's time measured in the same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include "bench_compare.h"

namespace wf::bench {

std::vector<Comparison>& Comparisons() {
  static auto* all = new std::vector<Comparison>();
  return *all;
}

namespace {
class Collector : public benchmark::BenchmarkReporter {
 public:
  bool ReportContext(const Context&) override { return true; }
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration) times[r.benchmark_name()] = r.GetAdjustedRealTime();
  }
  std::map<std::string, double> times;
};
}  // namespace

}  // namespace wf::bench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  wf::bench::Collector collector;
  benchmark::RunSpecifiedBenchmarks(&collector);
  int failures = 0;
  for (const auto& c : wf::bench::Comparisons()) {
    auto subject = collector.times.find(c.subject);
    auto baseline = collector.times.find(c.baseline);
    if (subject == collector.times.end() || baseline == collector.times.end() || baseline->second <= 0) continue;
    double ratio = subject->second / baseline->second;
    std::printf("%s %.2f %.2f\n", c.name.c_str(), ratio, c.limit);
    failures += ratio > c.limit;
  }
  benchmark::Shutdown();
  return failures ? 1 : 0;
}
