#pragma once
// Small helpers shared by the OpenGL back end: whether a context is current
// (GPU objects outliving their context must not call into GL) and the
// per-frame resource counter the renderer reports.
#include <cstdint>

namespace korvo {

/// True when an OpenGL context is current on this thread (defined with the window).
bool HasGpuContext();
/// Counts one GPU object (buffer, texture, framebuffer, program) created or
/// resized, in the current world's render statistics.
void CountGpuResourceCreated();

}  // namespace korvo
