/*
 * Checks the renderer, and for a tween the shape index, before enabling, disabling or tweening.
 * The public helpers go through Present first, so a missing renderer is logged instead of
 * dereferenced.
 */
#include "game/core/utils/skinned_mesh_renderer_extensions.h"

#include "engine/core/log.h"

namespace korvo::game {
namespace {

bool Present(const SkinnedMeshRenderer* renderer, const char* helper) {
  if (renderer) return true;
  Log::Error("SkinnedMeshRendererExtensions.{}: the renderer is missing", helper);
  return false;
}

}  // namespace

Tween SkinnedMeshRendererExtensions::DOBlendShape(SkinnedMeshRenderer* renderer, int index, float endValue,
                                                  float duration) {
  if (!Present(renderer, "DOBlendShape")) return {};
  // Valid indexes run from 0 to BlendShapeCount() - 1, so a mesh without shapes rejects them all.
  // The test comes first because both callbacks below use the index as it is.
  if (index < 0 || index >= renderer->BlendShapeCount()) {
    Log::Error("SkinnedMeshRendererExtensions.DOBlendShape: '{}' has no blend shape {} (its mesh has {})",
               renderer->Name(), index, renderer->BlendShapeCount());
    return {};
  }
  // The callbacks capture only the index, by value; the renderer reaches them as an argument.
  return Tweens::Property(
      renderer, [index](SkinnedMeshRenderer& r) { return r.GetBlendShapeWeight(index); },
      [index](SkinnedMeshRenderer& r, float weight) { r.SetBlendShapeWeight(index, weight); }, endValue,
      duration);
}

void SkinnedMeshRendererExtensions::Show(SkinnedMeshRenderer* renderer) {
  if (Present(renderer, "Show")) renderer->SetEnabled(true);
}

void SkinnedMeshRendererExtensions::Hide(SkinnedMeshRenderer* renderer) {
  if (Present(renderer, "Hide")) renderer->SetEnabled(false);
}

}  // namespace korvo::game
