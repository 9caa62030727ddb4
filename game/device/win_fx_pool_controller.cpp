/*
 * Ties the win effect's template to the shared pool controller, whose spawn list lets DespawnAll
 * return each copy later.
 */
#include "game/device/win_fx_pool_controller.h"

namespace korvo::game {

void WinFXPoolController::Initialize() { BaseInGamePoolController::Initialize(); }

void WinFXPoolController::DeInitialize() { BaseInGamePoolController::DeInitialize(); }

ParticleEffect* WinFXPoolController::SetWinFx(const glm::vec3& position, const glm::quat& rotation) {
  return Spawn(winFXTemplate.Get(), position, rotation);
}

}  // namespace korvo::game
