#pragma once
// ParticleEffect: a burst of round, camera-facing quads flying out from the
// object, each with a lifetime, a speed, and a size and colour that blend
// from start to end over its life. Plays when created (unless told not to)
// and can destroy its object once every particle has died.
#include <vector>

#include <glm/glm.hpp>

#include "engine/object/component.h"
#include "engine/render/color.h"

namespace korvo {

struct ParticleSettings {
  int count = 24;                          // particles per burst (0..10000)
  glm::vec2 lifetime{0.5f, 0.9f};          // seconds, min..max
  glm::vec2 speed{1.5f, 3.0f};             // world units per second, min..max
  float startSize = 0.18f;                 // world units
  float endSize = 0.0f;
  Color startColor{1.0f, 0.9f, 0.35f, 1.0f};
  Color endColor{1.0f, 0.45f, 0.1f, 0.0f};
  glm::vec3 gravity{0.0f, -4.0f, 0.0f};    // world units per second squared
  float spreadDegrees = 180.0f;            // cone half-angle around the object's up axis; 180: all round
  bool playOnCreate = true;
  bool destroyWhenDone = false;            // destroy the object after the last particle dies
  bool unscaledTime = false;               // ignore the time scale (effects over paused UI)
};

class ParticleEffect : public Component {
 public:
  struct Particle {
    glm::vec3 position;
    glm::vec3 velocity;
    float age;
    float lifetime;
  };

  ParticleSettings settings;

  /// Starts a new burst (replacing the particles alive now).
  void Play();
  void Stop();
  bool IsPlaying() const { return !particles_.empty(); }
  int AliveCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& Particles() const { return particles_; }
  float Progress(const Particle& particle) const { return particle.lifetime > 0 ? particle.age / particle.lifetime : 1.0f; }

  void OnCreated() override;
  void OnEveryFrame() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  std::vector<Particle> particles_;
  bool played_ = false;
};

}  // namespace korvo
