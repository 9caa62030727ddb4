#pragma once
// SkinnedMeshRenderer: a MeshRenderer that also carries one weight per blend
// shape of its mesh (see blend_shapes.h), so copies of one mesh can morph
// differently and still draw in one instanced batch. It draws the mesh of
// its object's MeshFilter like a MeshRenderer, so it can stand in for one:
// outlines, the game's lookups of a MeshRenderer and colliders keep working.
// The morph happens on the GPU; bounds and colliders keep the rest pose.
#include <vector>

#include "engine/render/mesh_renderer.h"

namespace korvo {

class SkinnedMeshRenderer : public MeshRenderer {
 public:
  using MeshRenderer::MeshRenderer;

  /// The shapes of the mesh (0 without a mesh).
  int BlendShapeCount();
  /// 0 for a shape never set; an index the mesh does not have logs an error and reads 0.
  float GetBlendShapeWeight(int index);
  /// 1 = the shape's full deltas; any finite value (negative and above 1 too).
  /// An index the mesh does not have, or a value that is not finite, is logged and ignored.
  void SetBlendShapeWeight(int index, float value);

 private:
  bool IsKnownShape(int index, const char* action);
  /// Picks the largest weights for the GPU (no allocation: called every frame by tweens).
  void PackActiveShapes();

  std::vector<float> weights_;
  bool reportedTooMany_ = false;
};

}  // namespace korvo
