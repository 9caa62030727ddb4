#pragma once
// korvo_bench's report mode: runs the benchmarks the comparison table names,
// keeps every repetition's figures and prints one line per comparison.
#include "bench/report/report_arguments.h"

namespace korvo::bench {

/// Runs the benchmarks and prints the report; the exit status: 0 when every
/// goal holds, 1 when one misses or lacks a result, 2 when the JSON cannot be written.
int RunReport(const ReportRequest& request);

}  // namespace korvo::bench
