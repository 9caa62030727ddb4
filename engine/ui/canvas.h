#pragma once
// Canvas: the root of a UI tree and the unit of drawing. Graphics below it
// (down to the next nested canvas) are assembled into screen quads, batched
// by texture, and drawn by the UI module after the 3D cameras.
//
// Render modes:
// - ScreenSpaceOverlay: the canvas covers the screen; its world space is
//   screen pixels (origin bottom-left, y up).
// - ScreenSpaceCamera: the canvas covers a camera's view at planeDistance in
//   front of it; its world space is the 3D world. Without a camera it acts as
//   an overlay.
// - WorldSpace: the canvas rect is placed by its own transform in the 3D
//   world and projected with worldCamera (or the camera tagged "MAINCamera").
//
// Geometry is rebuilt only when something below the canvas changed (dirty
// flag); a steady frame just submits the cached quads.
//
// Particle effects below a screen-space canvas are drawn by it, in hierarchy
// order among its graphics: the canvas hosts them (ParticleHost), they live in
// the root rect's space (canvas units), and their quads are made anew each
// draw at the place their effect holds in the cached batches.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/color.h"
#include "engine/render/particle_effect.h"
#include "engine/world/component.h"
#include "engine/world/object.h"

namespace korvo {

class Camera;
class Graphic;
class QuadRenderer;
class RectTransform;
class Texture;
class Transform;
struct GroupState;
struct UiStats;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Component, public ParticleHost {
 public:
  Canvas() = default;
  Canvas(const Canvas& other);

  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  /// The camera of ScreenSpaceCamera and WorldSpace canvases.
  Ref<Camera> worldCamera;
  /// World units in front of the camera (ScreenSpaceCamera).
  float planeDistance = 100.0f;
  /// Higher orders draw later (on top) and receive the pointer first.
  int sortingOrder = 0;
  /// Authored promise that this overlay's root hides the whole screen behind
  /// an opaque backdrop: while it is shown at full opacity, the cameras and
  /// the canvases beneath it are not drawn.
  bool coversScreen = false;
  /// A nested canvas uses its own sortingOrder instead of its parent's.
  bool overrideSorting = false;

  /// Screen pixels per canvas unit (from the CanvasScaler on the root canvas; 1 without one).
  float ScaleFactor() const;
  bool IsRootCanvas() const;
  /// The outermost enabled canvas above (or this one).
  Canvas* RootCanvas() const;
  int EffectiveSortingOrder() const;
  /// The camera that projects this canvas; null for overlays (world space is screen pixels).
  Camera* ProjectionCamera() const;
  RectTransform* GetRectTransform() const;

  /// Projects a point of this canvas's world space to screen pixels; false when behind the camera.
  bool WorldToScreenPoint(const glm::vec3& world, glm::vec2& screen) const;
  /// The point of the canvas plane of `rect` under a screen point, in rect's local space; false when missed.
  bool ScreenPointToLocalPoint(const RectTransform& rect, glm::vec2 screen, glm::vec2& local) const;

  void MarkDirty() { dirty_ = true; }
  bool IsDirty() const { return dirty_; }
  /// Quads assembled at the last rebuild (particles not counted).
  int QuadCount() const { return static_cast<int>(screenQuads_.size()); }
  /// Particle effects drawn here, as of the last rebuild.
  int ParticleEffectCount() const { return static_cast<int>(effects_.size()); }
  /// Graphics that can receive pointer hits, as of the last rebuild.
  int HitTargetCount() const { return static_cast<int>(hits_.size()); }
  /// Room for `extra` quads more than the next build holds, so that graphics
  /// that appear in play (pooled icons) make its lists allocate nothing.
  void ReserveRoom(size_t extra);

  void OnEnabled() override;
  void OnDisabled() override;

  /// The root rect for screen-space canvases; null for world canvases, whose effects stay in the world.
  Transform* ParticleSpace() const override;
  void ParticleEffectsChanged() override { MarkDirty(); }

  // ---- the UI module and the event system drive these --------------------
  /// Sizes and places a root canvas for the screen or its camera; once per frame.
  void UpdateRoot();
  /// Rebuilds dirty graphics and the batches when the canvas is dirty.
  void Rebuild(UiStats& stats);
  /// Submits the batches with the live particles in their places; returns the quads drawn.
  /// `particlesPerEffect` caps the particles of each effect (the quality level's budget).
  int Draw(QuadRenderer& quads, int particlesPerEffect) const;
  /// The topmost graphic of this canvas under the screen point that takes hits; null when none.
  Graphic* Raycast(glm::vec2 screen) const;
  /// Every hit-taking graphic under the point, topmost first.
  void RaycastAll(glm::vec2 screen, std::vector<Graphic*>& out) const;
  /// Order among canvases: assigned when the canvas is enabled.
  uint64_t Sequence() const { return sequence_; }
  int NestingDepth() const;

 private:
  struct ScreenQuad {
    glm::vec2 corners[4];
    glm::vec2 uvMin, uvMax;
    Color color;
    const Texture* texture;
  };
  struct Item {
    const Texture* texture;
    uint32_t first;  // in scratch quads
    uint32_t count;
    glm::vec2 min, max;  // screen bounds
    int depth;           // batching layer
    int order;           // hierarchy order
    int effect;          // index in effects_, or -1 for a graphic's quads
  };
  struct EffectSlot {
    Ref<ParticleEffect> effect;
    float alpha;  // of the canvas groups above it
    uint32_t at;  // drawn before this screen quad
  };
  struct Hit {
    Graphic* graphic;
    glm::vec2 min, max;
    glm::vec2 corners[4];
  };

  void Collect(Transform* transform, const GroupState& state, UiStats& stats);
  void Add(Graphic& graphic, const GroupState& state);
  void Add(ParticleEffect& effect, const GroupState& state);
  int DrawParticles(const EffectSlot& slot, QuadRenderer& quads, int budget) const;
  bool Project(const glm::vec3& world, glm::vec2& screen) const;
  void SortIntoBatches();
  void MakeRoom();
  void TakeProjectionFrom(const Canvas& root);

  friend class UiModule;
  bool dirty_ = true;
  uint64_t sequence_ = 0;
  // Projection of the canvas's world space to screen pixels.
  bool projected_ = false;
  glm::mat4 viewProjection_{1.0f};
  glm::vec4 pixelRect_{0.0f};
  float scaleFactor_ = 1.0f;
  Ref<Camera> fallbackCamera_;

  std::vector<ScreenQuad> scratch_;
  std::vector<Item> items_;
  std::vector<ScreenQuad> screenQuads_;
  std::vector<EffectSlot> effects_;
  const Texture* particleTexture_ = nullptr;
  std::vector<Hit> hits_;
  size_t roomAsked_ = 0;  // the largest ReserveRoom so far
  bool roomPending_ = false;
};

}  // namespace korvo
