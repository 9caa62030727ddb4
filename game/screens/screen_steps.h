#pragma once
// Small steps the won and failed screens share; each tolerates a missing
// (unassigned or destroyed) part, so a half-authored template never crashes.
#include <glm/glm.hpp>

#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/world/transform.h"

namespace korvo::game::screen_steps {

/// Alpha to 0, colour kept.
inline void ClearAlpha(Image* image) {
  if (!image) return;
  Color color = image->GetColor();
  color.a = 0.0f;
  image->SetColor(color);
}

inline void ZeroScale(Transform* transform) {
  if (transform) transform->SetLocalScale(glm::vec3(0.0f));
}

/// Uniform scale to 1 over `duration` seconds, overshooting (OutBack).
inline void ScaleIn(Transform* transform, float duration) {
  if (transform) Tweens::Scale(transform, 1.0f, duration).SetEase(Ease::OutBack);
}

}  // namespace korvo::game::screen_steps
