#pragma once
// SceneTarget: where the 3D pass of the screen's cameras draws when the
// quality level asks for fewer pixels or multisampling. The cameras draw into
// an off-screen buffer of the scaled size, which is then stretched (and
// resolved) onto the screen before the 2D layer draws at full resolution, so
// text stays sharp whatever the 3D pass costs.
#include <glm/glm.hpp>

namespace korvo {

class SceneTarget {
 public:
  SceneTarget() = default;
  ~SceneTarget();
  SceneTarget(const SceneTarget&) = delete;
  SceneTarget& operator=(const SceneTarget&) = delete;

  /// The size the 3D pass draws at: the screen scaled (0.25..1), at least one pixel.
  static glm::ivec2 ScaledSize(glm::ivec2 screen, float scale);
  /// Whether a level with this scale and sample count needs the off-screen pass at all.
  static bool Needed(float scale, int samples);

  /// Makes the buffers fit (re-creating them when the size or samples changed);
  /// false when the GPU refuses them, which leaves the screen path in use.
  bool Prepare(glm::ivec2 screen, float scale, int samples);
  /// The framebuffer the cameras draw into (valid after Prepare).
  unsigned Framebuffer() const { return drawFramebuffer_; }
  glm::ivec2 Size() const { return size_; }
  /// Samples per pixel of the buffers drawn into; 0 when not multisampled.
  int Samples() const { return samples_; }
  /// Pixels of the target per screen pixel.
  glm::vec2 Scale() const { return scale_; }
  /// Copies the drawing onto the screen (framebuffer 0), stretching and resolving as needed.
  void PresentToScreen() const;
  void Release();

 private:
  unsigned drawFramebuffer_ = 0, color_ = 0, depth_ = 0;
  unsigned resolveFramebuffer_ = 0, resolveColor_ = 0;  // multisampled: resolve first
  glm::ivec2 screen_{0}, size_{0};
  glm::vec2 scale_{1.0f};
  int samples_ = 0;
  bool failed_ = false;  // these sizes were refused once: don't try every frame
};

}  // namespace korvo
