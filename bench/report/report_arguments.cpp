/*
 * Takes the report's own options out of the command line and leaves the rest, in order, for a
 * later parser. The kept arguments are moved forward within argv, and argc shrinks to match.
 * Before returning false it prints the reason to stderr.
 */
#include "bench/report/report_arguments.h"

#include <cstdio>
#include <string_view>

namespace korvo::bench {

bool TakeReportArguments(int& argc, char** argv, ReportRequest& request) {
  constexpr std::string_view kJson = "--report-json";
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--report") {
      request.enabled = true;
    } else if (argument == kJson) {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "korvo_bench: --report-json needs a file name\n");
        return false;
      }
      request.jsonPath = argv[++i];
      request.enabled = true;
    } else if (argument.starts_with(kJson) && argument[kJson.size()] == '=') {
      // An argument equal to kJson was taken above, so this one is longer and the index of its =
      // is in range.
      request.jsonPath = argument.substr(kJson.size() + 1);
      request.enabled = true;
    } else {
      if (argument.starts_with("--benchmark_filter=")) request.filterGiven = true;
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
  // kept cannot exceed the old argc, so the closing null pointer fits in argv.
  argv[argc] = nullptr;
  for (int i = 1; request.enabled && i < argc; ++i) {
    // The report takes its medians from the single repetitions, which these hide.
    if (std::string_view(argv[i]).find("aggregates_only") != std::string_view::npos) {
      std::fprintf(stderr, "korvo_bench: --report takes its medians from every repetition; drop %s\n",
                   argv[i]);
      return false;
    }
  }
  return true;
}

}  // namespace korvo::bench
