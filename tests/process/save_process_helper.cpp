// The save run of tests/process/progress_run.h as a program of its own:
//   save_process_helper write|read|churn DIR json|binary [VALUE]
#include <cstdio>
#include <cstdlib>

#include "tests/process/progress_run.h"

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: save_process_helper write|read|churn DIR json|binary [VALUE]\n");
    return 2;
  }
  return korvo::testing::RunSaveProcess(argv[1], argv[2], argv[3], argc > 4 ? std::atoi(argv[4]) : 0);
}
