/*
 * Adds the light to its world's Renderer while enabled and takes it out when disabled.
 */
#include "engine/render/light.h"

#include "engine/render/renderer.h"
#include "engine/world/game_object.h"

namespace korvo {

void Light::OnEnabled() { GetGameObject()->GetWorld()->Module<Renderer>().Register(this); }
void Light::OnDisabled() { GetGameObject()->GetWorld()->Module<Renderer>().Unregister(this); }

}  // namespace korvo
