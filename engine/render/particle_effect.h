#pragma once
// ParticleEffect: a burst of round, camera-facing quads flying out from the
// object, each with a lifetime, a speed, and a size and colour that blend
// from start to end over its life. Plays each time it is enabled (unless told
// not to) and can destroy its object once every particle has died.
//
// Space: an effect lives in the world and the cameras draw it, unless the
// nearest ParticleHost above it (a screen-space UI canvas) gives it a space of
// its own. Then the particles live in that transform's local space (canvas
// units: reference pixels), the burst is flat in its plane, the host draws it
// in its 2D pass and the cameras skip it. The space is looked up on enable, on
// Play and every frame while particles live, so moving a playing effect into
// or out of a canvas carries its particles over.
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/color.h"
#include "engine/world/component.h"
#include "engine/world/transform.h"

namespace korvo {

struct ParticleSettings {
  // Units are those of the effect's space: world units, or canvas units (pixels) under a canvas.
  int count = 24;                  // particles per burst (0..10000)
  glm::vec2 lifetime{0.5f, 0.9f};  // seconds, min..max
  glm::vec2 speed{1.5f, 3.0f};     // units per second, min..max
  float startSize = 0.18f;         // units
  float endSize = 0.0f;
  Color startColor{1.0f, 0.9f, 0.35f, 1.0f};
  Color endColor{1.0f, 0.45f, 0.1f, 0.0f};
  glm::vec3 gravity{0.0f, -4.0f, 0.0f};  // units per second squared
  float spreadDegrees = 180.0f;  // cone (flat: fan) half-angle around the object's up axis; 180: all round
  bool playOnCreate = true;      // play whenever the effect becomes active and enabled
  bool destroyWhenDone = false;  // destroy the object after the last particle dies
  bool unscaledTime = false;     // ignore the time scale (effects over paused UI)
};

/// Draws the particle effects below it in its own 2D pass instead of the
/// cameras (the UI's canvases). Effects find the nearest enabled one above them.
class ParticleHost {
 public:
  /// The transform whose local space holds the particles of effects below; null leaves them to the cameras.
  virtual Transform* ParticleSpace() const = 0;
  /// An effect below came, went or changed space: pick it up at the next draw.
  virtual void ParticleEffectsChanged() = 0;

 protected:
  ~ParticleHost() = default;
};

class ParticleEffect : public Component {
 public:
  struct Particle {
    glm::vec3 position;  // in the effect's space
    glm::vec3 velocity;
    float age;
    float lifetime;
  };

  ParticleEffect() = default;
  /// Copies the settings; the copy starts idle and finds its own space.
  ParticleEffect(const ParticleEffect& other) : Component(other), settings(other.settings) {}

  ParticleSettings settings;

  /// Starts a new burst (replacing the particles alive now).
  void Play();
  void Stop();
  bool IsPlaying() const { return !particles_.empty(); }
  int AliveCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& Particles() const { return particles_; }
  float Progress(const Particle& particle) const {
    return particle.lifetime > 0 ? particle.age / particle.lifetime : 1.0f;
  }
  /// Size and colour of a particle at its age.
  float SizeOf(const Particle& particle) const;
  Color ColorOf(const Particle& particle) const;

  /// True while a host draws this effect (its particles are in Space(), and the cameras skip it).
  bool Hosted() const { return hosted_; }
  /// The hosted effect's space; null in the world (or when the space went away).
  Transform* Space() const { return space_.Get(); }

  void OnEveryFrame() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  /// Finds the space from the hosts above; carries live particles over when it changed.
  void UpdateSpace();
  void NotifyHost() const;

  std::vector<Particle> particles_;
  bool played_ = false;
  bool hosted_ = false;
  Ref<Component> host_;  // the host component that draws this effect
  Ref<Transform> space_;
};

}  // namespace korvo
