#include "engine/render/gpu.h"

#include "engine/render/renderer.h"
#include "engine/world/world.h"

namespace korvo {

void CountGpuResourceCreated() {
  World* world = World::CurrentOrNull();
  if (!world) return;
  if (Renderer* renderer = world->FindModule<Renderer>()) renderer->MutableStats().gpuResourcesCreated += 1;
}

}  // namespace korvo
