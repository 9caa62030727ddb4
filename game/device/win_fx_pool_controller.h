#pragma once
// WinFXPoolController: the in-game pool of the win particle effect.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/particle_effect.h"
#include "engine/world/object.h"
#include "game/device/base_in_game_pool_controller.h"

namespace korvo::game {

class WinFXPoolController : public BaseInGamePoolController<ParticleEffect> {
 public:
  /// The win effect's template (editor-set).
  Ref<ParticleEffect> winFXTemplate;

  void Initialize() override;
  void DeInitialize() override;
  /// Spawns the win effect at a world position (world units) and rotation; null without a template.
  ParticleEffect* SetWinFx(const glm::vec3& position, const glm::quat& rotation);
};

}  // namespace korvo::game
