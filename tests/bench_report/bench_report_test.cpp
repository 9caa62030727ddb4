// The benchmark report's judgement: medians, the direction of each goal,
// missing results, the exit status, and the report's own options.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "bench/report/comparison.h"
#include "bench/report/report_arguments.h"

namespace korvo::bench {
namespace {

// Names the two benchmarks that OursAndBase fills in. The counter name is set only for
// Measure::Counter, so a timing comparison carries an empty one; "B" is the unit printed after a
// counter's figure.
Comparison Pair(Goal goal, Measure measure = Measure::RealTime) {
  return {"pair", "BM_Ours", "BM_Base", goal, measure, measure == Measure::Counter ? "bytes" : "", "B"};
}

// Carries no counters, which the "no such counter" case below relies on.
Sample Timed(double realNs, double cpuNs = 0.0) { return {realNs, cpuNs, {}}; }

// Each sample is one repetition under its benchmark's name. An empty vector adds nothing, so that
// side then counts as not run.
Results OursAndBase(std::vector<Sample> ours, std::vector<Sample> base) {
  Results results;
  for (Sample& sample : ours) results.Add("BM_Ours", std::move(sample));
  for (Sample& sample : base) results.Add("BM_Base", std::move(sample));
  return results;
}

// The input need not be sorted: 12, 1000, 10 orders to 10, 12, 1000 and gives 12. An even count
// averages the middle two, (2 + 3) / 2 = 2.5, and no figures give no median rather than 0.
TEST(BenchReportTest, MedianIgnoresOutliersAndAveragesTheMiddlePair) {
  EXPECT_EQ(Median({12.0, 1000.0, 10.0}), 12.0);
  EXPECT_EQ(Median({4.0, 1.0, 3.0, 2.0}), 2.5);
  EXPECT_FALSE(Median({}).has_value());
}

// One figure a side, in nanoseconds, so the median is the figure itself.
struct GoalCase {
  Goal goal;
  double ours, base;
  Verdict verdict;
};

TEST(BenchReportTest, GoalsAreJudgedInTheirDirection) {
  const GoalCase cases[] = {
      {{GoalKind::AtMost, 1.5}, 12, 10, Verdict::Holds},
      {{GoalKind::AtMost, 1.5}, 15, 10, Verdict::Holds},  // exactly at the goal
      {{GoalKind::AtMost, 1.5}, 16, 10, Verdict::Misses},
      {{GoalKind::AtMost, 1.0}, 9, 10, Verdict::Holds},
      {{GoalKind::FasterBy, 5.0}, 20, 128, Verdict::Holds},   // 6.4× faster
      {{GoalKind::FasterBy, 5.0}, 30, 128, Verdict::Misses},  // 4.3× faster
      {{GoalKind::FasterBy, 5.0}, 128, 20, Verdict::Misses},  // the slow side is ours
      {{GoalKind::None, 0.0}, 100, 1, Verdict::Information},
  };
  for (const GoalCase& c : cases) {
    const Outcome outcome = Evaluate(Pair(c.goal), OursAndBase({Timed(c.ours)}, {Timed(c.base)}));
    EXPECT_EQ(outcome.verdict, c.verdict) << c.ours << " vs " << c.base << ", goal " << c.goal.factor;
    // Must be an ASSERT, because the next line dereferences the ratio.
    ASSERT_TRUE(outcome.ratio.has_value());
    // The stored ratio is ours / base for each kind of goal, even FasterBy: 20 against 128 is
    // stored as 0.15625, not 6.4.
    EXPECT_DOUBLE_EQ(*outcome.ratio, c.ours / c.base);
  }
}

// ValueAtMost compares the median count itself with the factor, so the baseline's name stays empty
// and no ratio is formed.
TEST(BenchReportTest, ACountJudgedAloneHoldsAtZeroAndNeedsNoBaseline) {
  auto counted = [](double allocations) { return Sample{1.0, 1.0, {{"allocations", allocations}}}; };
  const Comparison alone{"allocations per frame", "BM_Ours",     "", {GoalKind::ValueAtMost, 0.0},
                         Measure::Counter,        "allocations", ""};
  struct Case {
    std::vector<Sample> samples;
    Verdict verdict;
  };
  // With a limit of 0 the median decides, not the worst repetition: 0, 0, 3 has median 0 and
  // holds, while 0.5, 1, 2 has median 1 and misses. No samples is Missing, so a benchmark that
  // never ran cannot pass as zero.
  const Case cases[] = {
      {{counted(0), counted(0), counted(3)}, Verdict::Holds},  // the median is 0
      {{counted(0.5), counted(1), counted(2)}, Verdict::Misses},
      {{}, Verdict::Missing},
  };
  for (const Case& c : cases) {
    Results results;
    for (const Sample& sample : c.samples) results.Add("BM_Ours", sample);
    const Outcome outcome = Evaluate(alone, results);
    EXPECT_EQ(outcome.verdict, c.verdict) << c.samples.size();
    EXPECT_FALSE(outcome.ratio.has_value());
    // The line states the goal in all three cases, the missing one included.
    EXPECT_NE(FormatLine(outcome).find("≤ 0"), std::string::npos) << FormatLine(outcome);
  }
  EXPECT_EQ(Evaluate(alone, Results{}).verdict, Verdict::Missing);
}

TEST(BenchReportTest, EachMeasureReadsItsOwnFigureOfEveryRepetition) {
  // Wall-clock says ours is 3× slower, CPU time says 1.1×, the counter 0.5×.
  auto sample = [](double real, double cpu, double bytes) { return Sample{real, cpu, {{"bytes", bytes}}}; };
  // The third repetition of ours is an outlier in both times. The medians are 31 / 10 = 3.1 for
  // real time, 11 / 10 = 1.1 for CPU time and 50 / 100 = 0.5 for the counter. Averaging instead
  // would give a CPU figure of 174 and turn that verdict into a miss.
  const Results results = OursAndBase({sample(30, 11, 50), sample(31, 11, 50), sample(900, 500, 50)},
                                      {sample(10, 10, 100), sample(10, 10, 100), sample(10, 10, 100)});
  const Goal goal{GoalKind::AtMost, 1.2};
  EXPECT_EQ(Evaluate(Pair(goal, Measure::RealTime), results).verdict, Verdict::Misses);
  EXPECT_DOUBLE_EQ(*Evaluate(Pair(goal, Measure::RealTime), results).ratio, 3.1);
  EXPECT_EQ(Evaluate(Pair(goal, Measure::CpuTime), results).verdict, Verdict::Holds);
  const Outcome counter = Evaluate(Pair(goal, Measure::Counter), results);
  EXPECT_DOUBLE_EQ(*counter.ratio, 0.5);
  EXPECT_NE(FormatLine(counter).find("50.0 B"), std::string::npos) << FormatLine(counter);
}

// Missing outranks the goal: a comparison that lacks a usable figure on either side has no ratio
// and fails the run, even when it is only informative.
TEST(BenchReportTest, AMissingResultIsAMissNamingWhy) {
  const Goal atMost{GoalKind::AtMost, 2.0};
  struct Case {
    const char* what;
    Comparison comparison;
    Results results;
    std::string reason;
  };
  // The baseline has no samples here as well, so this also checks that a recorded failure is
  // reported in preference to "not run".
  Results failed = OursAndBase({Timed(10)}, {});
  failed.failures["BM_Base"] = "no GL context";
  // A baseline of 0 would be divided by, so it has to be turned down as a figure before a ratio is
  // formed.
  Results zero = OursAndBase({Timed(10)}, {Timed(0)});
  const Case cases[] = {
      {"baseline filtered out", Pair(atMost), OursAndBase({Timed(10)}, {}), "BM_Base: not run"},
      {"baseline failed", Pair(atMost), failed, "BM_Base: failed: no GL context"},
      {"no such counter", Pair(atMost, Measure::Counter), OursAndBase({Timed(10)}, {Timed(10)}),
       "BM_Ours: no counter bytes; BM_Base: no counter bytes"},
      {"zero figure", Pair(atMost), zero, "BM_Base: unusable figure 0"},
      {"information without a result", Pair({}), Results{}, "BM_Ours: not run; BM_Base: not run"},
  };
  for (const Case& c : cases) {
    const Outcome outcome = Evaluate(c.comparison, c.results);
    EXPECT_EQ(outcome.verdict, Verdict::Missing) << c.what;
    EXPECT_FALSE(outcome.ratio.has_value()) << c.what;
    // When both sides lack a figure, the reasons are joined with "; ", ours first.
    EXPECT_NE(FormatLine(outcome).find("MISSING (" + c.reason + ")"), std::string::npos)
        << c.what << ": " << FormatLine(outcome);
    EXPECT_EQ(ExitStatus({outcome}), 1) << c.what;
    const nlohmann::ordered_json json = ToJson({outcome});
    EXPECT_EQ(json["comparisons"][0]["verdict"], "missing") << c.what;
    // The ratio key is present with a null value, so readers of the JSON must allow for null.
    EXPECT_TRUE(json["comparisons"][0]["ratio"].is_null()) << c.what;
    EXPECT_FALSE(json["holds"]) << c.what;
  }
}

// All three comparisons see the ratio 2000 / 1000 = 2, so only the goal makes the difference: at
// most 3 holds, at most 1.5 misses, and no goal is neither.
TEST(BenchReportTest, ExitStatusAndSummaryCountOnlyGoals) {
  const Results results = OursAndBase({Timed(2000)}, {Timed(1000)});
  const Outcome holds = Evaluate(Pair({GoalKind::AtMost, 3.0}), results);
  const Outcome information = Evaluate(Pair({}), results);
  Comparison strict = Pair({GoalKind::AtMost, 1.5});
  // Pair gives the same label each time; a distinct one shows that the summary names the
  // comparison that missed.
  strict.label = "strict pair";
  const Outcome misses = Evaluate(strict, results);

  EXPECT_EQ(ExitStatus({holds, information}), 0);
  // Two outcomes but one goal: the informative one is left out of both numbers.
  EXPECT_EQ(FormatSummary({holds, information}), "bench: 1 of 1 goals hold");
  EXPECT_EQ(ExitStatus({holds, information, misses}), 1);
  EXPECT_EQ(FormatSummary({holds, information, misses}), "bench: 1 of 2 goals hold; missed: strict pair");
  EXPECT_EQ(ToJson({holds, misses})["exit_status"], 1);
}

// Times pick their own unit, so 11.1e6 ns reads as 11.1 ms and 2.5e3 ns as 2.50 µs. A FasterBy
// line shows the ratio turned over, 128 / 18.6 = 6.88, to be read against its goal.
TEST(BenchReportTest, LinesShowFiguresRatioAndGoal) {
  Comparison signals = Pair({GoalKind::FasterBy, 5.0});
  const std::string faster = FormatLine(Evaluate(signals, OursAndBase({Timed(18.6)}, {Timed(128)})));
  for (const char* part : {"18.6 ns", "128 ns", "6.88× faster", "≥ 5× faster", "holds"})
    EXPECT_NE(faster.find(part), std::string::npos) << part << " in " << faster;
  const std::string slower =
      FormatLine(Evaluate(Pair({GoalKind::AtMost, 1.3}), OursAndBase({Timed(11.1e6)}, {Timed(2.5e3)})));
  for (const char* part : {"11.1 ms", "2.50 µs", "4440×", "≤ 1.3×", "MISSES"})
    EXPECT_NE(slower.find(part), std::string::npos) << part << " in " << slower;
  // Rounded to three digits this miss would read as the goal itself.
  const std::string justOver =
      FormatLine(Evaluate(Pair({GoalKind::AtMost, 1.5}), OursAndBase({Timed(15.03)}, {Timed(10)})));
  EXPECT_NE(justOver.find("1.5030×"), std::string::npos) << justOver;
}

// Checks the real table, not made-up pairs. Labels must be unique because the summary names a
// missed goal by its label alone.
TEST(BenchReportTest, TheTableIsReadableByLabel) {
  std::set<std::string> labels;
  for (const Comparison& comparison : BenchComparisons()) {
    EXPECT_TRUE(labels.insert(comparison.label).second) << "two comparisons called " << comparison.label;
    EXPECT_NE(comparison.ours, comparison.baseline) << comparison.label;
    if (comparison.goal.kind == GoalKind::ValueAtMost) {
      EXPECT_GE(comparison.goal.factor, 0.0) << comparison.label;  // a count may have to be zero
      EXPECT_TRUE(comparison.baseline.empty()) << comparison.label;
    } else if (comparison.goal.kind != GoalKind::None) {
      // A factor of 0 would make a relative goal pointless: no positive ratio is at most 0, and
      // any would be faster by 0×.
      EXPECT_GT(comparison.goal.factor, 0.0) << comparison.label;
    }
    if (comparison.measure == Measure::Counter) {
      EXPECT_FALSE(comparison.counter.empty()) << comparison.label;
    }
  }
}

// Accepted options of the report are removed from argv; the others stay in their order. The filter
// is only noted: filterGiven is set and the argument stays for Google Benchmark.
TEST(BenchReportTest, ReportOptionsLeaveTheRestToGoogleBenchmark) {
  struct Case {
    std::vector<std::string> arguments;
    bool accepted, enabled;
    std::string json;
    bool filterGiven;
    std::vector<std::string> left;
  };
  // Where accepted is false the remaining fields are not checked. An option must match in full or
  // be followed by "=", so --report-jsonx is not taken for --report-json.
  const Case cases[] = {
      {{"--benchmark_repetitions=5"}, true, false, "", false, {"--benchmark_repetitions=5"}},
      {{"--report", "--benchmark_filter=Frame"}, true, true, "", true, {"--benchmark_filter=Frame"}},
      {{"--report-json", "out.json", "--benchmark_min_time=0.1"},
       true,
       true,
       "out.json",
       false,
       {"--benchmark_min_time=0.1"}},
      {{"--report-json=a.json"}, true, true, "a.json", false, {}},
      {{"--report-json"}, false, true, "", false, {}},
      {{"--report", "--benchmark_report_aggregates_only=true"}, false, true, "", false, {}},
      {{"--report-jsonx"}, true, false, "", false, {"--report-jsonx"}},  // Google Benchmark will refuse it
  };
  for (const Case& c : cases) {
    std::vector<std::string> storage = {"korvo_bench"};
    storage.insert(storage.end(), c.arguments.begin(), c.arguments.end());
    std::vector<char*> argv;
    // The pointers lead into the strings of storage, so storage must not grow after this point.
    for (std::string& argument : storage) argv.push_back(argument.data());
    // argv ends in a null that argc does not count, as it does for main.
    argv.push_back(nullptr);
    int argc = static_cast<int>(storage.size());
    ReportRequest request;
    const std::string what = c.arguments.empty() ? "" : c.arguments.front();
    ASSERT_EQ(TakeReportArguments(argc, argv.data(), request), c.accepted) << what;
    if (!c.accepted) continue;
    EXPECT_EQ(request.enabled, c.enabled) << what;
    EXPECT_EQ(request.jsonPath, c.json) << what;
    EXPECT_EQ(request.filterGiven, c.filterGiven) << what;
    // The extra one is the program name, which stays at argv[0]. This has to stop the test on
    // failure, since the loop below indexes argv by the expected count.
    ASSERT_EQ(argc, static_cast<int>(c.left.size()) + 1) << what;
    for (size_t i = 0; i < c.left.size(); ++i) EXPECT_EQ(argv[i + 1], c.left[i]) << what;
    // The terminator has to move down with the arguments that are kept.
    EXPECT_EQ(argv[static_cast<size_t>(argc)], nullptr) << what;
  }
}

}  // namespace
}  // namespace korvo::bench
