#pragma once
// The one offscreen 540x960 window the drawing benchmarks share.
namespace korvo::bench {

inline constexpr int kWindowWidth = 540;
inline constexpr int kWindowHeight = 960;

/// Opens the window on first use and makes its context current again each
/// time: the boot benchmarks, which may run in between when repetitions are
/// interleaved, open and close windows of their own. False without OpenGL.
bool EnsureBenchWindow();

}  // namespace korvo::bench
