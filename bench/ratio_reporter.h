#pragma once
// Runs the registered benchmarks and prints, after the usual table, how each
// measured benchmark compares with its yardstick run in the same process.
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bench {

// pairs: (measured, yardstick) benchmark names; prints "measured / yardstick = ratio".
int run_with_ratios(int argc, char** argv, const std::vector<std::pair<std::string, std::string>>& pairs);

// Runs the registered benchmarks (the usual table printed) and gives each
// one's real time per iteration (the mean over repetitions), by name; empty
// when the arguments are not understood.
std::map<std::string, double> run_benchmarks(int argc, char** argv);

// Peak resident memory of this process so far, in MiB.
double peak_memory_mib();

// Peak resident memory, in MiB, of a child process that runs job. Call it
// before the parent holds much memory, which the child would inherit.
double child_peak_memory_mib(const std::function<void()>& job);

}  // namespace bench
