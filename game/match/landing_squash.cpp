#include "game/match/landing_squash.h"

#include "engine/render/mesh.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/world/game_object.h"
#include "game/core/utils/skinned_mesh_renderer_extensions.h"
#include "game/match/match_object.h"

namespace korvo::game {

Tween PlayLandingSquash(MatchObject& matchObject) {
  auto* renderer = matchObject.GetGameObject()->GetComponentInChildren<SkinnedMeshRenderer>(true);
  Mesh* mesh = renderer ? renderer->GetMesh() : nullptr;
  const int shape = mesh ? mesh->GetBlendShapeIndex(kLandingSquashShape) : -1;
  if (shape < 0) return {};
  return SkinnedMeshRendererExtensions::DOBlendShape(renderer, shape, 1.0f, kLandingSquashHalfDuration)
      .SetEase(Ease::OutQuad)
      .SetLoops(2, LoopType::Yoyo);
}

}  // namespace korvo::game
