#pragma once
// What the renderer did in one frame; reset at the start of every frame.
#include <cstdint>

namespace korvo {

struct RenderStats {
  int32_t drawCalls = 0;            // glDraw* calls, 3D and 2D
  int32_t gpuResourcesCreated = 0;  // buffers, textures, framebuffers, programs created or resized
  int32_t batches = 0;              // (mesh, material) batches of the 3D passes
  int32_t instances = 0;            // mesh instances drawn
  int32_t camerasRendered = 0;
  int32_t shadowPassesSkipped = 0;  // shadow maps kept from an earlier frame: nothing cast differently
  int32_t pipelinesFirstUsed = 0;   // (program, state) pairs drawn with for the first time: driver compiles
};

}  // namespace korvo
