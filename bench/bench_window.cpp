/*
 * Opens one shared headless window on the first call and never retries a failed opening; every
 * call then makes its context current and returns whether that worked.
 */
#include "bench/bench_window.h"

#include <cstdio>
#include <string>

#include "engine/render/window.h"

namespace korvo::bench {

bool EnsureBenchWindow() {
  static Window window;
  static bool tried = false;
  if (!tried) {
    tried = true;
    std::string error;
    WindowDefinition definition;
    definition.width = kWindowWidth;
    definition.height = kWindowHeight;
    definition.headless = true;
    if (!window.Open(definition, error)) std::fprintf(stderr, "bench window: %s\n", error.c_str());
  }
  return window.MakeCurrent();
}

}  // namespace korvo::bench
