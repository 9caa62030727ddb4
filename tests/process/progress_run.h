#pragma once
// One run of the save system as the game has it (boot scene with the
// registry host, app, save and a self-checking progress system), for tests
// that use real processes on one data directory.
//
//   write VALUE  saves VALUE through a pause and ends in order
//   read         prints "generation=N ..." ; returns 0 only when the loaded state is complete
//   churn        prints "saving" once, then saves again and again until it is killed
//
// The persisted state is self-checking: every field derives from one
// generation number, so a torn or mixed save shows.
#include <string_view>

namespace korvo::testing {

/// Runs one mode in the calling process; returns its exit status (2 for bad arguments).
int RunSaveProcess(std::string_view mode, const char* dataDir, std::string_view format, int value);

}  // namespace korvo::testing
