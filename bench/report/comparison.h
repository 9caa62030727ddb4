#pragma once
// The benchmark report: pairs of benchmarks (ours against its baseline), each
// with a goal on the ratio of their medians, judged from the results of one
// korvo_bench run. Nothing here knows Google Benchmark; the runner feeds it
// plain samples, so the judgement can be tested on made-up figures.
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace korvo::bench {

/// What a comparison reads from each benchmark's runs.
enum class Measure {
  RealTime,  ///< wall-clock time per iteration
  CpuTime,   ///< CPU time of the benchmark's thread per iteration
  Counter,   ///< a user counter the benchmark reports (Comparison::counter)
};

enum class GoalKind {
  AtMost,       ///< ours / baseline ≤ factor
  FasterBy,     ///< baseline / ours ≥ factor: ours is at least factor× faster
  ValueAtMost,  ///< ours ≤ factor, no baseline: a count that must stay small (allocations per frame)
  None,         ///< shown for information, judged on nothing but being there
};

struct Goal {
  GoalKind kind = GoalKind::None;
  double factor = 0.0;
};

struct Comparison {
  std::string label;     ///< what is compared, e.g. "frame vs plain loop"
  std::string ours;      ///< benchmark name with its arguments, e.g. "BM_Frame_Korvo/10000"
  std::string baseline;  ///< the same for the baseline
  Goal goal;
  Measure measure = Measure::RealTime;
  std::string counter;  ///< with Measure::Counter: the counter's name
  std::string unit;     ///< with Measure::Counter: the unit of its values, e.g. "B"
};

/// The comparisons ./bench reports, in the order it prints them.
const std::vector<Comparison>& BenchComparisons();

/// One repetition of one benchmark; times in nanoseconds per iteration.
struct Sample {
  double realNs = 0.0;
  double cpuNs = 0.0;
  std::map<std::string, double> counters;
};

/// What one run measured, by benchmark name.
struct Results {
  std::map<std::string, std::vector<Sample>> samples;
  std::map<std::string, std::string> failures;  ///< benchmark name → its error message
  void Add(const std::string& benchmark, Sample sample) { samples[benchmark].push_back(std::move(sample)); }
};

enum class Verdict { Holds, Misses, Missing, Information };

/// The median of one side; no value (and why) when it cannot be had.
struct Figure {
  std::string benchmark;
  std::optional<double> value;
  std::string problem;  ///< when there is no value: "not run", "failed: …", "no counter …"
};

struct Outcome {
  Comparison comparison;
  Figure ours;
  Figure baseline;
  std::optional<double> ratio;  ///< ours / baseline
  Verdict verdict = Verdict::Missing;
};

/// The median; the mean of the middle two for an even count. None when empty.
std::optional<double> Median(std::vector<double> values);

Outcome Evaluate(const Comparison& comparison, const Results& results);
std::vector<Outcome> EvaluateAll(const std::vector<Comparison>& comparisons, const Results& results);

/// 0 when every goal holds and every result is there, 1 otherwise.
int ExitStatus(const std::vector<Outcome>& outcomes);

/// The column titles above the lines.
std::string FormatHeader();
/// One line: label, our figure, the baseline's, the ratio, the goal, the verdict.
std::string FormatLine(const Outcome& outcome);
/// The closing line: how many goals hold, and which missed or lack a result.
std::string FormatSummary(const std::vector<Outcome>& outcomes);
/// The same report for tools: {"comparisons": […], "holds": bool, "exit_status": n}.
nlohmann::ordered_json ToJson(const std::vector<Outcome>& outcomes);

}  // namespace korvo::bench
