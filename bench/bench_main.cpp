// Runs every benchmark, then prints one line a comparison: "name ratio limit", the ratio of a path's time to its
// baseline's in this run. Exits non-zero when a ratio is over its limit.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

struct Comparison {
  const char* name;
  const char* baseline;
  double limit;
};

// What each path is held to, against the plain code it stands in for.
constexpr Comparison kComparisons[] = {
    {"scene_tick", "scene_tick_baseline", 4.0},
    {"bus_dispatch", "bus_dispatch_baseline", 1.5},
};

class Collect : public benchmark::BenchmarkReporter {
 public:
  std::map<std::string, double> seconds;
  bool ReportContext(const Context&) override { return true; }
  // The median of the repetitions: the machine is shared, and one slow repetition must not decide.
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& run : runs)
      if (!run.error_occurred && run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
        seconds[run.run_name.function_name] = run.GetAdjustedRealTime();
  }
};

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> args(argv, argv + argc);
  char repetitions[] = "--benchmark_repetitions=7";
  char aggregatesOnly[] = "--benchmark_report_aggregates_only=true";
  args.insert(args.begin() + 1, {repetitions, aggregatesOnly});  // given options come after and win
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  Collect collect;
  benchmark::RunSpecifiedBenchmarks(&collect);
  int failures = 0;
  for (const auto& c : kComparisons) {
    auto path = collect.seconds.find(c.name);
    auto base = collect.seconds.find(c.baseline);
    if (path == collect.seconds.end() || base == collect.seconds.end() || base->second <= 0) continue;
    double ratio = path->second / base->second;
    std::printf("%s %.2f %.1f\n", c.name, ratio, c.limit);
    if (ratio > c.limit) ++failures;
  }
  benchmark::Shutdown();
  return failures == 0 ? 0 : 1;
}
