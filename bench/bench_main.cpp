// Runs every benchmark and prints one line a ratio: "name ratio limit".
#include <cstdio>
#include <map>

#include "ratio.h"

namespace wf::bench {

std::vector<Ratio>& Ratios() {
  static std::vector<Ratio> ratios;
  return ratios;
}

namespace {
class Collector : public benchmark::BenchmarkReporter {
 public:
  bool ReportContext(const Context&) override { return true; }
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration && !run.error_occurred)
        times[run.benchmark_name()] = run.GetAdjustedRealTime();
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
  for (const auto& ratio : wf::bench::Ratios()) {
    auto it = collector.times.find(ratio.benchmark);
    auto base = collector.times.find(ratio.baseline);
    if (it == collector.times.end() || base == collector.times.end() || base->second <= 0) {
      std::printf("%s missing %g\n", ratio.name.c_str(), ratio.limit);
      ++failures;
      continue;
    }
    std::printf("%s %.2f %g\n", ratio.name.c_str(), it->second / base->second, ratio.limit);
  }
  benchmark::Shutdown();
  return failures == 0 ? 0 : 1;
}
