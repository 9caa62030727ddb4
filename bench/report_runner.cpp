/*
 * Turns one benchmark run into a comparison report. A reporter handed to Google Benchmark gathers
 * raw samples and failure messages by benchmark name; once the run has returned, they are
 * evaluated against the comparison table, printed and, on request, written as JSON. The system
 * load is read on both sides of the run and reported with the results.
 */
#include "bench/report_runner.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string_view>

#include "bench/report/comparison.h"

namespace korvo::bench {
namespace {

/// Collects every repetition (aggregates are recomputed from them) and shows
/// one progress line per run on stderr, leaving stdout to the report.
class ResultCollector : public benchmark::BenchmarkReporter {
 public:
  bool ReportContext(const Context& context) override {
    PrintBasicContext(&GetErrorStream(), context);
    return true;
  }

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // Aggregate rows such as the mean arrive here too when a benchmark is repeated; stored, they
      // would count as extra samples.
      if (run.run_type != Run::RT_Iteration) continue;
      const std::string name = run.benchmark_name();
      if (run.error_occurred) {
        // Keyed by name, so a later failing repetition replaces the message of an earlier one.
        results.failures[name] = run.error_message;
        GetErrorStream() << "bench: " << name << " failed: " << run.error_message << '\n';
        continue;
      }
      // The multiplier is units per second and the adjusted times are in the run's own unit: for
      // milliseconds 1e9 / 1e3 gives 1e6, so 2.5 ms is stored as 2500000 ns.
      const double toNanoseconds = 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
      Sample sample{run.GetAdjustedRealTime() * toNanoseconds, run.GetAdjustedCPUTime() * toNanoseconds, {}};
      for (const auto& [counter, value] : run.counters) sample.counters[counter] = value.value;
      results.Add(name, std::move(sample));
      repetitions = std::max(repetitions, run.repetitions);
      GetErrorStream() << fmt::format("bench: {} {:.1f} {}\n", name, run.GetAdjustedRealTime(),
                                      benchmark::GetTimeUnitString(run.time_unit));
    }
  }

  Results results;
  int64_t repetitions = 0;
};

/// Selects exactly the benchmarks the table names.
std::string TableFilter(const std::vector<Comparison>& comparisons) {
  std::string filter;
  auto add = [&filter](const std::string& name) {
    // Names A/1 and B/1 become ^(A/1|B/1)$. The anchors keep A/1 from also selecting A/10, and the
    // escapes below make regex characters in a name match literally.
    filter += filter.empty() ? "^(" : "|";
    for (char c : name) {
      if (std::string_view(".[]{}()*+?^$|\\").find(c) != std::string_view::npos) filter += '\\';
      filter += c;
    }
  };
  for (const Comparison& comparison : comparisons) {
    add(comparison.ours);
    add(comparison.baseline);
  }
  return filter + ")$";
}

/// The one-minute load average, or -1 where the system does not tell.
double LoadAverage() {
  double load = -1.0;
  if (FILE* file = std::fopen("/proc/loadavg", "r")) {
    if (std::fscanf(file, "%lf", &load) != 1) load = -1.0;
    std::fclose(file);
  }
  return load;
}

}  // namespace

int RunReport(const ReportRequest& request) {
  const std::vector<Comparison>& comparisons = BenchComparisons();
  const double loadBefore = LoadAverage();
  ResultCollector collector;
  if (request.filterGiven)
    benchmark::RunSpecifiedBenchmarks(&collector);
  else
    benchmark::RunSpecifiedBenchmarks(&collector, TableFilter(comparisons));
  const double loadAfter = LoadAverage();

  const std::vector<Outcome> outcomes = EvaluateAll(comparisons, collector.results);
  std::printf("bench: medians of %lld repetitions, wall-clock time; load average %.2f before, %.2f after\n",
              static_cast<long long>(collector.repetitions), loadBefore, loadAfter);
  std::printf("%s\n", FormatHeader().c_str());
  for (const Outcome& outcome : outcomes) std::printf("%s\n", FormatLine(outcome).c_str());
  std::printf("%s\n", FormatSummary(outcomes).c_str());
  std::fflush(stdout);

  const int status = ExitStatus(outcomes);
  if (request.jsonPath.empty()) return status;
  nlohmann::ordered_json json = ToJson(outcomes);
  json["repetitions"] = collector.repetitions;
  json["load_average"] = {{"before", loadBefore}, {"after", loadAfter}};
  std::ofstream file(request.jsonPath);
  file << json.dump(2) << '\n';
  // A failed open leaves the stream in a failed state, so this one test covers opening, writing
  // and flushing; status 2 then replaces the comparison's own.
  if (!file.flush()) {
    std::fprintf(stderr, "korvo_bench: cannot write %s\n", request.jsonPath.c_str());
    return 2;
  }
  return status;
}

}  // namespace korvo::bench
