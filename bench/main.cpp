/*
 * Reads the report options before Google Benchmark parses the command line, then runs either the
 * report or the registered benchmarks. Failed report parsing exits with 2, unrecognised arguments
 * with 1.
 */
#include <benchmark/benchmark.h>

#include "bench/report_runner.h"
#include "engine/core/log.h"

int main(int argc, char** argv) {
  korvo::Log::SetFilter(korvo::LogType::Warning);
  korvo::bench::ReportRequest report;
  if (!korvo::bench::TakeReportArguments(argc, argv, report)) return 2;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  int status = 0;
  if (report.enabled)
    status = korvo::bench::RunReport(report);
  else
    benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return status;
}
