/*
 * Runs the registered Google Benchmark cases through a console reporter that also records each
 * case's real time, then prints each measured/yardstick ratio and the peak memory. Peak memory
 * comes from ru_maxrss, read with getrusage for this process, or with wait4 for a forked child
 * that runs one job.
 */
#include "bench/ratio_reporter.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <map>

namespace bench {
namespace {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Without colours, so that the ratio lines after the table read cleanly.
  RatioReporter() : ConsoleReporter(OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& run : runs) {
      if (run.run_type == Run::RT_Iteration || run.aggregate_name == "mean") {
        // Keyed by function name, so a later run of the same name overwrites an earlier one's
        // time.
        times_[run.run_name.function_name] = run.GetAdjustedRealTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  const std::map<std::string, double>& times() const { return times_; }

 private:
  std::map<std::string, double> times_;
};

}  // namespace

double peak_memory_mib() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // ru_maxrss is taken as KiB here: 524288 becomes 512.0 MiB.
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

double child_peak_memory_mib(const std::function<void()>& job) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    // The child leaves with _exit, which skips the exit handlers and stdio flushes it inherited
    // from the parent.
    job();
    ::_exit(0);
  }
  int status = 0;
  rusage usage{};
  ::wait4(pid, &status, 0, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

std::map<std::string, double> run_benchmarks(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return {};
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return reporter.times();
}

int run_with_ratios(int argc, char** argv, const std::vector<std::pair<std::string, std::string>>& pairs) {
  const auto times = run_benchmarks(argc, argv);
  if (times.empty()) return 1;
  for (const auto& [measured, yardstick] : pairs) {
    const auto m = times.find(measured);
    const auto y = times.find(yardstick);
    // A pair is skipped when either name has no time, such as a case left out by a filter, or when
    // the yardstick's time is not positive, which would divide by zero.
    if (m == times.end() || y == times.end() || y->second <= 0) continue;
    std::printf("%s / %s = %.2f\n", measured.c_str(), yardstick.c_str(), m->second / y->second);
  }
  std::printf("peak memory: %.1f MiB\n", peak_memory_mib());
  return 0;
}

}  // namespace bench
