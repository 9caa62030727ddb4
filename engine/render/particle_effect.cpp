/*
 * Simulates bursts of particles on the CPU, holding their coordinates in one space at a time: the
 * world, or the local space of a host's transform. Play fills particles_, OnEveryFrame ages, moves
 * and removes them, and size and colour are computed from the age on request. UpdateSpace runs
 * before a burst is spawned and before live particles move, so hosted_, host_ and space_ match the
 * coordinates stored in particles_. Hosts are told when an effect arrives, leaves or switches
 * space.
 */
#include "engine/render/particle_effect.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/render/renderer.h"
#include "engine/world/game_object.h"
#include "engine/world/time.h"
#include "engine/world/world.h"

namespace korvo {
namespace {

// Both pointers refer to one object: component is what a Ref<Component> can hold, host is its
// ParticleHost side.
struct FoundHost {
  Component* component = nullptr;
  ParticleHost* host = nullptr;
};

/// The nearest enabled host at or above the transform.
FoundHost FindHost(const Transform* transform) {
  // The walk starts at the object itself, so a host there wins over one on a parent. A disabled
  // host is passed over and the search goes on upwards.
  for (const Transform* t = transform; t; t = t->Parent()) {
    for (const auto& component : t->GetGameObject()->Components()) {
      if (!component->Enabled()) continue;
      if (auto* host = dynamic_cast<ParticleHost*>(component.get())) return {component.get(), host};
    }
  }
  return {};
}

/// World to the space's local coordinates; false when the space is squashed flat (no inverse).
bool WorldToSpace(const Transform& space, glm::mat4& out) {
  const glm::mat4& toWorld = space.LocalToWorldMatrix();
  const float determinant = glm::determinant(toWorld);
  // A uniform scale s gives a determinant of s cubed, so scales below about 0.0001 count as flat.
  // out is untouched on failure.
  if (!std::isfinite(determinant) || std::abs(determinant) < 1e-12f) return false;
  out = glm::inverse(toWorld);
  return true;
}

}  // namespace

void ParticleEffect::Play() {
  // Must come first: the origin and up axis below are converted with the space found here.
  UpdateSpace();
  Random& random = GetGameObject()->GetWorld()->GetRandom();
  const int count = std::clamp(settings.count, 0, 10000);
  particles_.clear();
  // Set before the early return and even for a count of 0, so a burst without particles still
  // counts as finished for destroyWhenDone.
  played_ = true;
  const Transform* transform = GetTransform();
  glm::vec3 origin = transform->Position();
  glm::vec3 up = transform->Up();
  glm::quat rotation = transform->Rotation();
  if (hosted_) {
    glm::mat4 toSpace;
    if (!space_ || !WorldToSpace(*space_, toSpace)) return;  // nowhere to show a burst
    origin = glm::vec3(toSpace * glm::vec4(origin, 1.0f));
    // w = 0 keeps the space's translation out of a direction. An up axis pointing straight out of
    // the plane has no length left once z is dropped, so +y replaces it.
    up = glm::vec3(toSpace * glm::vec4(up, 0.0f));
    up.z = 0.0f;
    up = glm::length(up) > 1e-6f ? glm::normalize(up) : glm::vec3(0, 1, 0);
  }
  particles_.reserve(static_cast<size_t>(count));
  const float spread = glm::radians(std::clamp(settings.spreadDegrees, 0.0f, 180.0f));
  const float cosSpread = std::cos(spread);
  for (int i = 0; i < count; ++i) {
    glm::vec3 direction;
    if (hosted_) {
      // Flat: an angle in the fan around the effect's up axis, in the canvas plane.
      const float angle = random.Range(-spread, spread);
      const float c = std::cos(angle), s = std::sin(angle);
      // Rotates up by the angle: up (0, 1) at 90 degrees has c = 0, s = 1 and gives (-1, 0).
      direction = {up.x * c - up.y * s, up.x * s + up.y * c, 0.0f};
    } else {
      // Uniform direction in the cone around +y: cos(theta) uniform in [cosSpread, 1].
      const float cosTheta = random.Range(cosSpread, 1.0f);
      const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
      const float phi = random.Range(0.0f, 2.0f * glm::pi<float>());
      direction = rotation * glm::vec3(sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi));
    }
    // A maximum below the minimum collapses to the minimum: (3, 1) gives a speed of 3. Lifetime
    // works the same way.
    const float speed = random.Range(settings.speed.x, std::max(settings.speed.x, settings.speed.y));
    const float lifetime =
        random.Range(settings.lifetime.x, std::max(settings.lifetime.x, settings.lifetime.y));
    particles_.push_back({origin, direction * speed, 0.0f, std::max(lifetime, 1e-3f)});
  }
}

void ParticleEffect::Stop() { particles_.clear(); }

float ParticleEffect::SizeOf(const Particle& particle) const {
  // With sizes 0.18 to 0, a particle at age 0.35 of 0.7 has progress 0.5 and size 0.09.
  return glm::mix(settings.startSize, settings.endSize, std::clamp(Progress(particle), 0.0f, 1.0f));
}

Color ParticleEffect::ColorOf(const Particle& particle) const {
  return glm::mix(settings.startColor, settings.endColor, std::clamp(Progress(particle), 0.0f, 1.0f));
}

void ParticleEffect::UpdateSpace() {
  const FoundHost found = FindHost(GetTransform());
  // Only the nearest host is asked. If it returns null the effect belongs to the world, even with
  // another host further up.
  Transform* space = found.host ? found.host->ParticleSpace() : nullptr;
  const bool hosted = space != nullptr;
  Component* host = hosted ? found.component : nullptr;
  if (hosted == hosted_ && space == space_.Get() && host == host_.Get()) return;

  if (!particles_.empty()) {
    // Carry the live particles over so that they stay where they are on screen.
    glm::mat4 fromWorld(1.0f);
    const Transform* old = space_.Get();
    // Without the old transform the stored coordinates have no known place in the world, and a
    // flat new space has no inverse to bring them in, so the particles are dropped.
    if ((hosted_ && !old) || (hosted && !WorldToSpace(*space, fromWorld))) {
      particles_.clear();
    } else {
      // Read right to left: old space to world, then world to new space. The world's own side is
      // the identity.
      const glm::mat4 change = fromWorld * (hosted_ ? old->LocalToWorldMatrix() : glm::mat4(1.0f));
      for (Particle& p : particles_) {
        p.position = glm::vec3(change * glm::vec4(p.position, 1.0f));
        p.velocity = glm::vec3(change * glm::vec4(p.velocity, 0.0f));
      }
    }
  }
  // NotifyHost reads host_, so one call has to precede the assignments and the other follow them.
  NotifyHost();  // the old host lets go
  hosted_ = hosted;
  host_ = host;
  space_ = space;
  NotifyHost();
}

void ParticleEffect::NotifyHost() const {
  if (auto* host = dynamic_cast<ParticleHost*>(host_.Get())) host->ParticleEffectsChanged();
}

void ParticleEffect::OnEveryFrame() {
  if (!particles_.empty()) UpdateSpace();
  const float dt = settings.unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
  for (Particle& p : particles_) {
    p.age += dt;
    // Velocity is updated before position, so gravity already acts on this frame's step. Gravity
    // is applied along the axes of the effect's space.
    p.velocity += settings.gravity * dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  // Stop also leads here, as it empties the list but leaves played_ set. Clearing played_ first
  // keeps later frames from requesting the destruction again.
  if (played_ && particles_.empty() && settings.destroyWhenDone) {
    played_ = false;
    Object::Destroy(GetGameObject());
  }
}

void ParticleEffect::OnEnabled() {
  UpdateSpace();
  // UpdateSpace returns early when the host is the same as before, so re-enabling needs this call
  // of its own.
  NotifyHost();  // a host draws only the effects it collected
  GetGameObject()->GetWorld()->Module<Renderer>().Register(this);
  if (settings.playOnCreate) Play();
}

void ParticleEffect::OnDisabled() {
  NotifyHost();
  GetGameObject()->GetWorld()->Module<Renderer>().Unregister(this);
}

}  // namespace korvo
