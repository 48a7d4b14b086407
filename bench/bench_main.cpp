// Runs every benchmark, then prints one line a comparison: "name ratio limit", the ratio of a path's median time
// to its baseline's in this run, then the measured lines. Exits non-zero when a compared benchmark did not run or a
// measured line could not be measured.
#include <cstdio>
#include <map>
#include <vector>

#include "ratio.h"

namespace wf::bench {

std::vector<Ratio>& Ratios() {
  static std::vector<Ratio> ratios;
  return ratios;
}

std::vector<MeasuredRatio>& MeasuredRatios() {
  static std::vector<MeasuredRatio> ratios;
  return ratios;
}

namespace {
class Collector : public benchmark::BenchmarkReporter {
 public:
  bool ReportContext(const Context&) override { return true; }
  // The median of the repetitions: the machine may be shared, and one slow repetition must not decide.
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (!run.error_occurred && run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
        times[run.run_name.function_name] = run.GetAdjustedRealTime();
  }
  std::map<std::string, double> times;
};
}  // namespace

}  // namespace wf::bench

int main(int argc, char** argv) {
  std::vector<char*> args(argv, argv + argc);
  char repetitions[] = "--benchmark_repetitions=7";
  char aggregatesOnly[] = "--benchmark_report_aggregates_only=true";
  args.insert(args.begin() + 1, {repetitions, aggregatesOnly});  // options given on the command line come later and win
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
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
  std::fflush(stdout);
  for (const auto& ratio : wf::bench::MeasuredRatios()) {
    auto value = ratio.measure();
    if (!value) {
      std::printf("%s missing %g\n", ratio.name.c_str(), ratio.limit);
      ++failures;
      continue;
    }
    std::printf("%s %.2f %g\n", ratio.name.c_str(), *value, ratio.limit);
  }
  benchmark::Shutdown();
  return failures == 0 ? 0 : 1;
}
