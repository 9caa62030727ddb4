#include <benchmark/benchmark.h>

#include "engine/runtime/log.h"

int main(int argc, char** argv) {
  korvo::Log::SetFilter(korvo::LogType::Warning);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
