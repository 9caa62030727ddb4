/*
 * Registers the outline with the world's Renderer while enabled; the neighbouring MeshRenderer is
 * looked up on demand, and again on each call until one is found.
 */
#include "engine/render/outline.h"

#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/world/game_object.h"

namespace korvo {

MeshRenderer* Outline::GetRenderer() {
  if (!renderer_) renderer_ = GetComponent<MeshRenderer>();
  return renderer_.Get();
}

void Outline::OnEnabled() { GetGameObject()->GetWorld()->Module<Renderer>().Register(this); }
void Outline::OnDisabled() { GetGameObject()->GetWorld()->Module<Renderer>().Unregister(this); }

}  // namespace korvo
