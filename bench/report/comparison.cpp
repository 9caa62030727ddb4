/*
 * Judges benchmark results against their goals and renders the judgement as text, JSON and an exit
 * status. Evaluate reduces each side's repetitions to a median through Read, divides ours by the
 * baseline and sets the verdict; the formatters and ToJson then work from that Outcome without
 * going back to the results. A side without a usable figure carries a problem text instead of a
 * value, which leads to the verdict Missing and, like a missed goal, to exit status 1. No results
 * are kept between calls.
 */
#include "bench/report/comparison.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace korvo::bench {
namespace {

// label, ours, baseline, ratio, goal, verdict
constexpr const char* kLineFormat = "{:<30} {:>10} {:>10} {:>13}  {:<15} {}";

/// Three significant digits, as the figures in docs/benchmarks.md.
std::string ThreeDigits(double value) {
  // The number of decimals shrinks as the value grows: 0.847 prints as 0.85, 12.34 as 12.3 and
  // 456.7 as 457.
  if (value >= 100.0) return fmt::format("{:.0f}", value);
  if (value >= 10.0) return fmt::format("{:.1f}", value);
  return fmt::format("{:.2f}", value);
}

std::string FormatValue(double value, const Comparison& comparison) {
  if (comparison.measure == Measure::Counter)
    return comparison.unit.empty() ? ThreeDigits(value) : ThreeDigits(value) + " " + comparison.unit;
  struct Scale {
    double nanoseconds;
    const char* unit;
  };
  static constexpr Scale kScales[] = {{1e9, "s"}, {1e6, "ms"}, {1e3, "µs"}};
  // Largest unit first, so the first match is the coarsest that leaves at least 1: 2,500,000 ns
  // passes over s and prints as 2.50 ms. Below 1000 the value stays in ns.
  for (const Scale& scale : kScales)
    if (value >= scale.nanoseconds) return ThreeDigits(value / scale.nanoseconds) + " " + scale.unit;
  return ThreeDigits(value) + " ns";
}

std::string FormatFigure(const Figure& figure, const Comparison& comparison) {
  if (figure.benchmark.empty()) return "—";  // a goal on our value alone
  return figure.value ? FormatValue(*figure.value, comparison) : "missing";
}

/// Three digits, or four where three would round a miss (or a hold) onto its goal.
std::string RatioDigits(double value, double goal) {
  std::string text = ThreeDigits(value);
  // Compares the printed text with the goal: 1.503 against 1.5 would print as 1.50 and look like a
  // hold, so it prints as 1.5030. An exact hit keeps three digits.
  if (std::stod(text) == goal && value != goal) text = fmt::format("{:.4f}", value);
  return text;
}

std::string FormatRatio(const Outcome& outcome) {
  if (!outcome.ratio) return "—";
  const Goal& goal = outcome.comparison.goal;
  // The ratio is ours over baseline, so its inverse is the speed-up: 0.2 prints as 5.00× faster.
  // Evaluate judges the same inverse.
  if (goal.kind == GoalKind::FasterBy) return RatioDigits(1.0 / *outcome.ratio, goal.factor) + "× faster";
  return RatioDigits(*outcome.ratio, goal.factor) + "×";
}

std::string FormatGoal(const Goal& goal) {
  switch (goal.kind) {
    case GoalKind::AtMost:
      return fmt::format("≤ {:g}×", goal.factor);
    case GoalKind::FasterBy:
      return fmt::format("≥ {:g}× faster", goal.factor);
    case GoalKind::ValueAtMost:
      return fmt::format("≤ {:g}", goal.factor);
    case GoalKind::None:
      break;
  }
  return "—";
}

const char* VerdictName(Verdict verdict) {
  switch (verdict) {
    case Verdict::Holds:
      return "holds";
    case Verdict::Misses:
      return "misses";
    case Verdict::Missing:
      return "missing";
    case Verdict::Information:
      break;
  }
  return "information";
}

/// Why the outcome has no ratio, naming the side(s) without a figure.
std::string MissingReason(const Outcome& outcome) {
  std::string reason;
  for (const Figure* figure : {&outcome.ours, &outcome.baseline}) {
    // A side with a value is no cause, and one without a name had no benchmark to read.
    if (figure->value || figure->benchmark.empty()) continue;
    if (!reason.empty()) reason += "; ";
    reason += figure->benchmark + ": " + figure->problem;
  }
  return reason;
}

Figure Read(const std::string& benchmark, const Comparison& comparison, const Results& results) {
  Figure figure{benchmark, std::nullopt, {}};
  // Failures are looked up first, so an error hides any samples recorded under the same name.
  if (const auto failure = results.failures.find(benchmark); failure != results.failures.end()) {
    figure.problem = "failed: " + failure->second;
    return figure;
  }
  const auto runs = results.samples.find(benchmark);
  if (runs == results.samples.end() || runs->second.empty()) {
    figure.problem = "not run";
    return figure;
  }
  std::vector<double> values;
  for (const Sample& sample : runs->second) {
    switch (comparison.measure) {
      case Measure::RealTime:
        values.push_back(sample.realNs);
        break;
      case Measure::CpuTime:
        values.push_back(sample.cpuNs);
        break;
      case Measure::Counter: {
        const auto counter = sample.counters.find(comparison.counter);
        // One repetition without the counter is enough to drop the whole figure, rather than take
        // a median over fewer runs.
        if (counter == sample.counters.end()) {
          figure.problem = "no counter " + comparison.counter;
          return figure;
        }
        values.push_back(counter->second);
      }
    }
  }
  const double median = *Median(std::move(values));
  // A zero or broken figure would make any ratio meaningless; a count judged
  // on its own may well be zero.
  const bool zeroAllowed = comparison.goal.kind == GoalKind::ValueAtMost;
  // A figure that gets past this for a ratio goal is finite and above zero, which Evaluate relies
  // on when it divides by the baseline and inverts the ratio.
  if (!std::isfinite(median) || median < 0.0 || (median == 0.0 && !zeroAllowed)) {
    figure.problem = fmt::format("unusable figure {}", median);
    return figure;
  }
  figure.value = median;
  return figure;
}

nlohmann::ordered_json FigureJson(const Figure& figure, const Comparison& comparison) {
  // The value is the unscaled median, so times stay in ns, unlike in the text report; without a
  // figure it is null.
  nlohmann::ordered_json json = {
      {"benchmark", figure.benchmark},
      {"value", figure.value ? nlohmann::ordered_json(*figure.value) : nlohmann::ordered_json(nullptr)},
      {"unit", comparison.measure == Measure::Counter ? comparison.unit : "ns"}};
  if (!figure.problem.empty()) json["problem"] = figure.problem;
  return json;
}

}  // namespace

std::optional<double> Median(std::vector<double> values) {
  if (values.empty()) return std::nullopt;
  const size_t middle = values.size() / 2;
  // A partial sort is enough: it puts the middle element in its sorted place with nothing larger
  // before it, so the lower middle of an even count is the largest of the front part. For {4, 1,
  // 3, 2} upper is 3, lower is 2 and the median 2.5.
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(middle), values.end());
  const double upper = values[middle];
  if (values.size() % 2 == 1) return upper;
  const double lower =
      *std::max_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(middle));
  return (lower + upper) / 2.0;
}

Outcome Evaluate(const Comparison& comparison, const Results& results) {
  Outcome outcome;
  outcome.comparison = comparison;
  outcome.ours = Read(comparison.ours, comparison, results);
  // Judged on our median alone, so no ratio is set. The limit itself still holds; as Read refuses
  // negative medians, a limit of 0 holds only at exactly 0.
  if (comparison.goal.kind == GoalKind::ValueAtMost) {
    outcome.baseline = {comparison.baseline, std::nullopt, {}};
    outcome.verdict = !outcome.ours.value                             ? Verdict::Missing
                      : *outcome.ours.value <= comparison.goal.factor ? Verdict::Holds
                                                                      : Verdict::Misses;
    return outcome;
  }
  outcome.baseline = Read(comparison.baseline, comparison, results);
  // Checked before the goal's kind, so even a comparison shown for information becomes Missing
  // when a side has no figure.
  if (!outcome.ours.value || !outcome.baseline.value) {
    outcome.verdict = Verdict::Missing;
    return outcome;
  }
  const double ratio = *outcome.ours.value / *outcome.baseline.value;
  outcome.ratio = ratio;
  switch (comparison.goal.kind) {
    case GoalKind::AtMost:
      outcome.verdict = ratio <= comparison.goal.factor ? Verdict::Holds : Verdict::Misses;
      break;
    case GoalKind::FasterBy:
      // The ratio is turned round to compare speed-ups: with ours 20 and the baseline 110 the
      // inverse is 5.5, which meets a factor of 5.
      outcome.verdict = 1.0 / ratio >= comparison.goal.factor ? Verdict::Holds : Verdict::Misses;
      break;
    case GoalKind::ValueAtMost:  // judged above
    case GoalKind::None:
      outcome.verdict = Verdict::Information;
      break;
  }
  return outcome;
}

std::vector<Outcome> EvaluateAll(const std::vector<Comparison>& comparisons, const Results& results) {
  std::vector<Outcome> outcomes;
  outcomes.reserve(comparisons.size());
  for (const Comparison& comparison : comparisons) outcomes.push_back(Evaluate(comparison, results));
  return outcomes;
}

int ExitStatus(const std::vector<Outcome>& outcomes) {
  // The verdict Information does not fail the run, and an empty list gives 0.
  const bool failed = std::any_of(outcomes.begin(), outcomes.end(), [](const Outcome& outcome) {
    return outcome.verdict == Verdict::Misses || outcome.verdict == Verdict::Missing;
  });
  return failed ? 1 : 0;
}

std::string FormatHeader() {
  return fmt::format(kLineFormat, "comparison", "ours", "baseline", "ratio", "goal", "verdict");
}

std::string FormatLine(const Outcome& outcome) {
  const Comparison& comparison = outcome.comparison;
  // Upper case where it fails, so that a miss stands out in a column of "holds".
  std::string verdict = outcome.verdict == Verdict::Holds     ? "holds"
                        : outcome.verdict == Verdict::Misses  ? "MISSES"
                        : outcome.verdict == Verdict::Missing ? "MISSING"
                                                              : "info";
  if (outcome.verdict == Verdict::Missing) verdict += " (" + MissingReason(outcome) + ")";
  return fmt::format(kLineFormat, comparison.label, FormatFigure(outcome.ours, comparison),
                     FormatFigure(outcome.baseline, comparison), FormatRatio(outcome),
                     FormatGoal(comparison.goal), verdict);
}

std::string FormatSummary(const std::vector<Outcome>& outcomes) {
  int goals = 0, held = 0;
  std::string misses, missing;
  for (const Outcome& outcome : outcomes) {
    // A comparison without a goal is left out of both counts, though it is still named under "no
    // result" when a figure is lacking.
    if (outcome.comparison.goal.kind != GoalKind::None) ++goals;
    if (outcome.verdict == Verdict::Holds) ++held;
    std::string& list = outcome.verdict == Verdict::Misses ? misses : missing;
    if (outcome.verdict != Verdict::Misses && outcome.verdict != Verdict::Missing) continue;
    list += (list.empty() ? "" : ", ") + outcome.comparison.label;
  }
  std::string summary = fmt::format("bench: {} of {} goals hold", held, goals);
  if (!misses.empty()) summary += "; missed: " + misses;
  if (!missing.empty()) summary += "; no result: " + missing;
  return summary;
}

nlohmann::ordered_json ToJson(const std::vector<Outcome>& outcomes) {
  nlohmann::ordered_json comparisons = nlohmann::ordered_json::array();
  for (const Outcome& outcome : outcomes) {
    const Comparison& comparison = outcome.comparison;
    const char* goalKind = comparison.goal.kind == GoalKind::AtMost        ? "at_most"
                           : comparison.goal.kind == GoalKind::FasterBy    ? "faster_by"
                           : comparison.goal.kind == GoalKind::ValueAtMost ? "value_at_most"
                                                                           : "none";
    const std::string measure = comparison.measure == Measure::RealTime  ? "real_time"
                                : comparison.measure == Measure::CpuTime ? "cpu_time"
                                                                         : "counter:" + comparison.counter;
    // Inner lists made of pairs that start with a string become JSON objects, and the ordered type
    // keeps their keys in the order written here.
    comparisons.push_back(
        {{"label", comparison.label},
         {"measure", measure},
         {"ours", FigureJson(outcome.ours, comparison)},
         {"baseline", FigureJson(outcome.baseline, comparison)},
         {"ratio", outcome.ratio ? nlohmann::ordered_json(*outcome.ratio) : nlohmann::ordered_json(nullptr)},
         {"goal", {{"kind", goalKind}, {"factor", comparison.goal.factor}}},
         {"verdict", VerdictName(outcome.verdict)}});
  }
  // Both closing fields come from this one call, so they cannot disagree.
  const int status = ExitStatus(outcomes);
  return {{"comparisons", std::move(comparisons)}, {"holds", status == 0}, {"exit_status", status}};
}

}  // namespace korvo::bench
