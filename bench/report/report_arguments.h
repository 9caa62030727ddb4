#pragma once
// korvo_bench's own options for its report mode, taken out of argv before
// Google Benchmark reads the rest.
#include <string>

namespace korvo::bench {

struct ReportRequest {
  bool enabled = false;      ///< --report (implied by --report-json)
  std::string jsonPath;      ///< --report-json FILE: the same report as JSON
  bool filterGiven = false;  ///< --benchmark_filter was passed: run what it selects
};

/// Removes --report and --report-json FILE (or =FILE) from argv; false, with
/// a message on stderr, for a missing file name or an option that would hide
/// the single repetitions the report needs.
bool TakeReportArguments(int& argc, char** argv, ReportRequest& request);

}  // namespace korvo::bench
