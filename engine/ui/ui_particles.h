#pragma once
// How canvases draw particle effects: each live particle is a soft round dot,
// a square of its size in the effect's space (canvas units), facing the
// canvas. The canvas projects the corners like any other quad.
#include <glm/glm.hpp>
#include <memory>

#include "engine/render/particle_effect.h"

namespace korvo {

class Texture2D;

namespace ui_particles {

/// A white disc whose alpha falls off towards the rim, `size` pixels across (2..256).
std::unique_ptr<Texture2D> MakeDot(int size = 32);

/// The particle's square in its effect's space: bottom-left, bottom-right, top-right, top-left.
void Corners(const ParticleEffect& effect, const ParticleEffect::Particle& particle, glm::vec3 (&out)[4]);

}  // namespace ui_particles
}  // namespace korvo
