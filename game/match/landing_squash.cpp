/*
 * Finds the blend shape afresh on each call, then either sets its weight to rest or tweens it up
 * and back.
 */
#include "game/match/landing_squash.h"

#include "engine/render/mesh.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/world/game_object.h"
#include "game/core/utils/skinned_mesh_renderer_extensions.h"
#include "game/match/match_object.h"

namespace korvo::game {

namespace {
struct SquashShape {
  SkinnedMeshRenderer* renderer = nullptr;
  int shape = -1;
};
// The shape is negative when the renderer or its mesh is missing, so a shape of 0 or more also
// means a renderer that is not null, and callers test the shape alone.
SquashShape FindSquashShape(MatchObject& matchObject) {
  auto* renderer = matchObject.GetGameObject()->GetComponentInChildren<SkinnedMeshRenderer>(true);
  Mesh* mesh = renderer ? renderer->GetMesh() : nullptr;
  return {renderer, mesh ? mesh->GetBlendShapeIndex(kLandingSquashShape) : -1};
}
}  // namespace

void PrepareLandingSquash(MatchObject& matchObject) {
  const SquashShape squash = FindSquashShape(matchObject);
  if (squash.shape >= 0) squash.renderer->SetBlendShapeWeight(squash.shape, 0.0f);
}

Tween PlayLandingSquash(MatchObject& matchObject) {
  const SquashShape squash = FindSquashShape(matchObject);
  if (squash.shape < 0) return {};
  // Two yoyo loops of 0.08 s each: the weight goes to 1, then back, 0.16 s in all.
  return SkinnedMeshRendererExtensions::DOBlendShape(squash.renderer, squash.shape, 1.0f,
                                                     kLandingSquashHalfDuration)
      .SetEase(Ease::OutQuad)
      .SetLoops(2, LoopType::Yoyo);
}

}  // namespace korvo::game
