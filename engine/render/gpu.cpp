#include "engine/render/gpu.h"

#include <algorithm>
#include <cctype>

#include "engine/render/gl_api.h"
#include "engine/world/world.h"
#include "engine/render/renderer.h"

namespace korvo {

void CountGpuResourceCreated() {
  World* world = World::CurrentOrNull();
  if (!world) return;
  if (Renderer* renderer = world->FindModule<Renderer>()) renderer->MutableStats().gpuResourcesCreated += 1;
}

std::string GpuRendererName() {
  if (!HasGpuContext()) return {};
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return name ? std::string(name) : std::string();
}

bool IsSoftwareRenderer(std::string_view rendererName) {
  std::string lower(rendererName);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  for (std::string_view marker : {"llvmpipe", "softpipe", "swiftshader", "software", "gdi generic"})
    if (lower.find(marker) != std::string::npos) return true;
  return false;
}

}  // namespace korvo
