#include "engine/render/particle_effect.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/render/renderer.h"
#include "engine/runtime/time.h"

namespace korvo {

void ParticleEffect::OnCreated() {
  if (settings.playOnCreate) Play();
}

void ParticleEffect::Play() {
  Random& random = GetGameObject()->GetWorld()->GetRandom();
  const int count = std::clamp(settings.count, 0, 10000);
  particles_.clear();
  particles_.reserve(static_cast<size_t>(count));
  const Transform* transform = GetTransform();
  const glm::vec3 origin = transform->Position();
  const glm::quat rotation = transform->Rotation();
  const float cosSpread = std::cos(glm::radians(std::clamp(settings.spreadDegrees, 0.0f, 180.0f)));
  for (int i = 0; i < count; ++i) {
    // Uniform direction in the cone around +y: cos(theta) uniform in [cosSpread, 1].
    const float cosTheta = random.Range(cosSpread, 1.0f);
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = random.Range(0.0f, 2.0f * glm::pi<float>());
    const glm::vec3 direction = rotation * glm::vec3(sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi));
    const float speed = random.Range(settings.speed.x, std::max(settings.speed.x, settings.speed.y));
    const float lifetime = random.Range(settings.lifetime.x, std::max(settings.lifetime.x, settings.lifetime.y));
    particles_.push_back({origin, direction * speed, 0.0f, std::max(lifetime, 1e-3f)});
  }
  played_ = true;
}

void ParticleEffect::Stop() { particles_.clear(); }

void ParticleEffect::OnEveryFrame() {
  const float dt = settings.unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity += settings.gravity * dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (played_ && particles_.empty() && settings.destroyWhenDone) {
    played_ = false;
    Object::Destroy(GetGameObject());
  }
}

void ParticleEffect::OnEnabled() { GetGameObject()->GetWorld()->Module<Renderer>().Register(this); }
void ParticleEffect::OnDisabled() { GetGameObject()->GetWorld()->Module<Renderer>().Unregister(this); }

}  // namespace korvo
