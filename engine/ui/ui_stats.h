#pragma once
// What the UI did in one frame; reset when the frame begins.
#include <cstdint>

namespace korvo {

struct UiStats {
  int32_t drawCalls = 0;        // draw calls of every canvas
  int32_t graphicRebuilds = 0;  // graphics whose quads were regenerated
  int32_t canvasRebuilds = 0;   // canvases whose batches were assembled again
  int32_t quadsDrawn = 0;
};

}  // namespace korvo
