#pragma once
// Summary figures of ./dev bench. Each figure names Google Benchmark runs registered in the same
// binary; after all runs the harness prints one line per figure and fails when one misses its limit:
//   ratio NAME OURS_OVER_BASELINE <=LIMIT
//   budget NAME VALUE UNIT <=LIMIT        (or >=LIMIT where more is better)
//   target NAME VALUE UNIT >=GOAL         a figure aimed at but not required: said when it falls short,
//                                         never a failure
//   report NAME VALUE UNIT                a figure to know, with no limit
// Times are the mean real time per iteration of the named run (of its fastest repetition when repeated).
#include <string>

namespace tc::bench {

enum class Better { Less, More };

// The two runs of a ratio are each repeated this often and their fastest repetitions compared: the ratio
// is of the code, not of the machine's load at two moments.
inline constexpr int kRatioRepetitions = 5;

// The name Google Benchmark gives a repeated run ("BM_X/repeats:5/manual_time"): figures name their runs
// through it, so that a change in the repetitions cannot leave a figure looking for a run that is not there.
inline std::string RepeatedRun(const std::string& run, int repetitions, const std::string& timing = "") {
  return run + "/repeats:" + std::to_string(repetitions) + (timing.empty() ? "" : "/" + timing);
}

// ours / baseline real time per iteration must stay within limit.
bool AddRatio(std::string name, std::string oursRun, std::string baselineRun, double limit);
// Real time per iteration of run, in unit ("ms" or "us"), must stay within limit.
bool AddTimeBudget(std::string name, std::string run, std::string unit, double limit);
// A figure the benchmark computes itself (frames per second, say), reported through its counters:
// the value is counter `counter` of run.
bool AddCounterBudget(std::string name, std::string run, std::string counter, std::string unit, double limit,
                      Better better);
// The same figure as a target (aimed at, never failing the run) or reported alone.
bool AddCounterTarget(std::string name, std::string run, std::string counter, std::string unit, double goal,
                      Better better);
bool AddCounterReport(std::string name, std::string run, std::string counter, std::string unit);

}  // namespace tc::bench

#define TC_BENCH_CONCAT2(a, b) a##b
#define TC_BENCH_CONCAT(a, b) TC_BENCH_CONCAT2(a, b)
#define TC_RATIO(name, ours, baseline, limit) \
  static const bool TC_BENCH_CONCAT(tcFigure, __LINE__) = ::tc::bench::AddRatio(name, ours, baseline, limit)
#define TC_TIME_BUDGET(name, run, unit, limit) \
  static const bool TC_BENCH_CONCAT(tcFigure, __LINE__) = ::tc::bench::AddTimeBudget(name, run, unit, limit)
