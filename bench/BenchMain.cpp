/*
 * Runs the registered benchmarks and checks the measured times and counters against figures that
 * other translation units add, some of them from namespace-scope initialisers before main starts.
 * The reporter keeps one result per run name, and once the runs are over main looks each figure up
 * by that name, prints a line for it and folds budget results into the exit code. A figure's run
 * name must therefore match the library's full name exactly, including suffixes such as
 * "/manual_time".
 */
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "bench/Summary.h"
#include "engine/core/Log.h"

namespace tc::bench {
namespace {

// The Add functions fill this by position, so reordering fields means changing each of those
// initialisers. A ratio stops at limit and relies on the defaults Less and Budget.
struct Figure {
  enum class Kind { Ratio, Time, Counter } kind;
  std::string name;
  std::string run;
  std::string baseline;  // ratio only
  std::string counter;   // counter only
  std::string unit;
  double limit;
  Better better = Better::Less;
  enum class Role { Budget, Target, Report } role = Role::Budget;
};

// A function-local static is built on first call, so figures can be added during static
// initialisation whatever order the translation units start in.
std::vector<Figure>& Figures() {
  static std::vector<Figure> figures;
  return figures;
}

struct RunResult {
  double realNsPerIter = 0;
  std::map<std::string, double> counters;
};

// Keeps the normal console output and remembers each run's time and counters.
class CapturingReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, RunResult> results;

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const auto& run : runs) {
      // Errored runs and aggregate rows such as mean or median are not stored, so a figure naming
      // one finds no result.
      if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
      RunResult r;
      const double iters = static_cast<double>(run.iterations);
      // The accumulated time is in seconds over all iterations: 0.5 s over 100 iterations gives
      // 5e6 ns each.
      r.realNsPerIter = run.real_accumulated_time * 1e9 / (iters > 0 ? iters : 1);
      for (const auto& [key, counter] : run.counters) r.counters[key] = counter.value;
      // Of a benchmark's repetitions the fastest counts: the others lost time to whatever else the
      // machine was doing.
      auto [it, added] = results.try_emplace(run.benchmark_name(), r);
      // The whole result is replaced, so counters come from the fastest repetition even if another
      // had better ones.
      if (!added && r.realNsPerIter < it->second.realNsPerIter) it->second = r;
    }
  }
};

// 2,500,000 ns becomes 2.5 for "ms"; an unlisted unit leaves the value in nanoseconds.
double ToUnit(double ns, const std::string& unit) {
  if (unit == "ms") return ns / 1e6;
  if (unit == "us") return ns / 1e3;
  if (unit == "s") return ns / 1e9;
  return ns;
}

}  // namespace

// Returns true so that the call can initialise a namespace-scope constant.
bool AddRatio(std::string name, std::string oursRun, std::string baselineRun, double limit) {
  Figures().push_back(
      {Figure::Kind::Ratio, std::move(name), std::move(oursRun), std::move(baselineRun), "", "", limit});
  return true;
}

bool AddTimeBudget(std::string name, std::string run, std::string unit, double limit) {
  Figures().push_back({Figure::Kind::Time, std::move(name), std::move(run), "", "", std::move(unit), limit});
  return true;
}

bool AddCounterBudget(std::string name, std::string run, std::string counter, std::string unit, double limit,
                      Better better) {
  Figures().push_back({Figure::Kind::Counter, std::move(name), std::move(run), "", std::move(counter),
                       std::move(unit), limit, better});
  return true;
}

bool AddCounterTarget(std::string name, std::string run, std::string counter, std::string unit, double goal,
                      Better better) {
  Figures().push_back({Figure::Kind::Counter, std::move(name), std::move(run), "", std::move(counter),
                       std::move(unit), goal, better, Figure::Role::Target});
  return true;
}

// The 0 and Better::More are fillers: main prints a report before it reads either.
bool AddCounterReport(std::string name, std::string run, std::string counter, std::string unit) {
  Figures().push_back({Figure::Kind::Counter, std::move(name), std::move(run), "", std::move(counter),
                       std::move(unit), 0, Better::More, Figure::Role::Report});
  return true;
}

}  // namespace tc::bench

int main(int argc, char** argv) {
  using namespace tc::bench;
  tc::Log::SetStderrLevel(tc::LogLevel::Error);
  benchmark::Initialize(&argc, argv);
  // Must follow Initialize, which removes the flags it knows from argv.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  CapturingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  auto find = [&](const std::string& run) -> std::optional<RunResult> {
    auto it = reporter.results.find(run);
    if (it == reporter.results.end()) return std::nullopt;
    return it->second;
  };

  bool ok = true;
  std::printf("\n");
  for (const auto& f : Figures()) {
    const auto ours = find(f.run);
    if (!ours) continue;  // filtered out of this run
    double value = 0;
    if (f.kind == Figure::Kind::Ratio) {
      const auto base = find(f.baseline);
      // A zero baseline time would make the division meaningless.
      if (!base || base->realNsPerIter <= 0) continue;
      value = ours->realNsPerIter / base->realNsPerIter;
      // 120 ns against 100 ns gives 1.2, which passes a limit of 1.3.
      const bool pass = value <= f.limit;
      ok = ok && pass;
      std::printf("ratio %s %.3f <=%g%s\n", f.name.c_str(), value, f.limit, pass ? "" : "  MISSED");
      continue;
    }
    if (f.kind == Figure::Kind::Time) {
      value = ToUnit(ours->realNsPerIter, f.unit);
    } else {
      auto c = ours->counters.find(f.counter);
      if (c == ours->counters.end()) continue;
      value = c->second;
    }
    if (f.role == Figure::Role::Report) {
      std::printf("report %s %.4g %s\n", f.name.c_str(), value, f.unit.c_str());
      continue;
    }
    const bool more = f.better == Better::More;
    // The limit itself passes either way: 60 meets both >=60 and <=60.
    const bool pass = more ? value >= f.limit : value <= f.limit;
    const bool budget = f.role == Figure::Role::Budget;
    // A missed target is only printed; the exit code stays as it was.
    if (budget) ok = ok && pass;
    std::printf("%s %s %.4g %s %s%g%s\n", budget ? "budget" : "target", f.name.c_str(), value, f.unit.c_str(),
                more ? ">=" : "<=", f.limit, pass ? "" : (budget ? "  MISSED" : "  BELOW TARGET"));
  }
  std::fflush(stdout);
  return ok ? 0 : 1;
}
