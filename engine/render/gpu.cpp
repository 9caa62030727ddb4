#include "engine/render/gpu.h"

#include <SDL2/SDL.h>

#include "engine/world/world.h"
#include "engine/render/renderer.h"

namespace korvo {

bool HasGpuContext() { return SDL_GL_GetCurrentContext() != nullptr; }

void CountGpuResourceCreated() {
  World* world = World::CurrentOrNull();
  if (!world) return;
  if (Renderer* renderer = world->FindModule<Renderer>()) renderer->MutableStats().gpuResourcesCreated += 1;
}

}  // namespace korvo
