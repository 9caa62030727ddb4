#pragma once
// Helpers on a renderer with blend shapes: a tween of one shape's weight,
// and switching the renderer on and off.
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/tween/tweens.h"

namespace korvo::game {

struct SkinnedMeshRendererExtensions {
  /// Tweens blend shape `index` from its current weight to endValue over
  /// duration seconds (scaled time); the tween targets the renderer. A missing
  /// renderer or an index its mesh does not have is logged and gives a null
  /// (done) tween that changes nothing.
  static Tween DOBlendShape(SkinnedMeshRenderer* renderer, int index, float endValue, float duration);
  /// Enables the renderer: it draws again.
  static void Show(SkinnedMeshRenderer* renderer);
  /// Disables the renderer: it stops drawing; its weights are kept.
  static void Hide(SkinnedMeshRenderer* renderer);
};

}  // namespace korvo::game
