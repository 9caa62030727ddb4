#pragma once
// Small helpers shared by the OpenGL back end: whether a context is current
// (GPU objects outliving their context must not call into GL) and the
// per-frame resource counter the renderer reports.
#include <cstdint>
#include <string>
#include <string_view>

namespace korvo {

/// True when an OpenGL context is current on this thread (defined with the window).
bool HasGpuContext();
/// Counts one GPU object (buffer, texture, framebuffer, program) created or
/// resized, in the current world's render statistics.
void CountGpuResourceCreated();
/// A new 1x1 opaque white texture sampled NEAREST both ways, for draws without
/// a texture of their own; the caller owns (and deletes) it. Leaves no texture bound.
uint32_t CreateWhiteGlTexture();
/// The current context's renderer string (GL_RENDERER); empty without a context.
std::string GpuRendererName();
/// True for the CPU rasterisers (llvmpipe, softpipe, SwiftShader, the Windows GDI fallback):
/// every pixel costs CPU time there.
bool IsSoftwareRenderer(std::string_view rendererName);
/// True for the low-end phone GPU families (older Mali, Adreno 2xx-50x, PowerVR SGX/GE, VideoCore):
/// bound by pixels.
bool IsWeakGpu(std::string_view rendererName);

}  // namespace korvo
