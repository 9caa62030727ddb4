/*
 * Reads the renderer name from the current GL context, turning a null answer into an empty string.
 */
#include "engine/render/gl_api.h"
#include "engine/render/gpu.h"

namespace korvo {

std::string GpuRendererName() {
  if (!HasGpuContext()) return {};
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return name ? std::string(name) : std::string();
}

}  // namespace korvo
