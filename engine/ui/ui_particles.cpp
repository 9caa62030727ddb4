/*
 * Makes the dot texture and the quads that canvases draw particles with. The dot's RGB stays white
 * and the shape lives in alpha alone.
 */
#include "engine/ui/ui_particles.h"

#include <algorithm>

#include "engine/render/texture_2d.h"

namespace korvo::ui_particles {

std::unique_ptr<Texture2D> MakeDot(int size) {
  size = std::clamp(size, 2, 256);
  auto dot = std::make_unique<Texture2D>(size, size);
  const float radius = 0.5f * static_cast<float>(size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Measured from pixel centres, which keeps the dot symmetric: at size 32 the radius is 16,
      // so x = 0 gives -15.5 and x = 31 gives +15.5.
      const glm::vec2 offset(static_cast<float>(x) + 0.5f - radius, static_cast<float>(y) + 0.5f - radius);
      // The same falloff as the world's particle shader: solid to 60 % of the radius, then smooth to the rim.
      const float alpha = 1.0f - glm::smoothstep(0.6f, 1.0f, glm::length(offset) / radius);
      dot->SetPixel(x, y, {1.0f, 1.0f, 1.0f, alpha});
    }
  }
  return dot;
}

void Corners(const ParticleEffect& effect, const ParticleEffect::Particle& particle, glm::vec3 (&out)[4]) {
  // A negative size counts as zero, collapsing the square to a point instead of mirroring its
  // corners.
  const float half = 0.5f * std::max(effect.SizeOf(particle), 0.0f);
  const glm::vec3& p = particle.position;
  out[0] = {p.x - half, p.y - half, p.z};
  out[1] = {p.x + half, p.y - half, p.z};
  out[2] = {p.x + half, p.y + half, p.z};
  out[3] = {p.x - half, p.y + half, p.z};
}

}  // namespace korvo::ui_particles
