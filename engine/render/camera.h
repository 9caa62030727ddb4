#pragma once
// Camera: draws the layers in its culling mask into its viewport of the
// screen or of a target render texture, every frame while enabled (in depth
// order) or on demand with Render().
//
// Projections are pure math and need no GPU. Screen points are pixels of the
// camera's target (origin bottom-left, y up; see engine/render/screen.h) with
// z = distance in front of the camera in world units; viewport points are
// 0..1 across the camera's viewport rectangle, with the same z.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/ray.h"
#include "engine/render/color.h"
#include "engine/world/component.h"

namespace korvo {

class RenderTexture;

enum class CameraProjection { Perspective, Orthographic };
enum class CameraClearFlags {
  SolidColor,  // colour and depth
  Depth,       // depth only: draws over what earlier cameras drew
  Nothing,
};

class Camera : public Component {
 public:
  Camera() = default;
  Camera(const Camera& other) = default;

  CameraProjection projection = CameraProjection::Perspective;
  float fieldOfView = 60.0f;  // vertical, degrees
  /// The narrowest width/height the field of view is framed for, 0 for none.
  /// On a narrower screen (a tall phone) the view widens vertically so that
  /// what was framed from side to side stays on screen.
  float fitAspect = 0.0f;
  float nearClipPlane = 0.3f;     // world units
  float farClipPlane = 1000.0f;   // world units
  float orthographicSize = 5.0f;  // half the viewport height, world units
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  uint32_t cullingMask = 0xffffffffu;            // bit n draws layer n
  float depth = 0.0f;                            // lower depths draw first
  glm::vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};        // viewport x, y, width, height as fractions of the target
  std::shared_ptr<RenderTexture> targetTexture;  // null: the screen

  /// Enabled cameras of the current world, lowest depth first.
  static std::vector<Camera*> AllCameras();
  /// Draws now into the target (also when disabled); used for pictures on demand.
  void Render();
  bool DrawsLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1u; }

  /// The target's size in pixels (the render texture's, else the screen's).
  glm::ivec2 TargetSize() const;
  /// The viewport in target pixels: x, y, width, height.
  glm::vec4 PixelRect() const;
  float Aspect() const;
  /// The vertical field of view drawn on the current target, degrees: fieldOfView, widened by fitAspect.
  float VerticalFieldOfView() const;
  glm::mat4 ViewMatrix() const;
  glm::mat4 ProjectionMatrix() const;

  glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
  glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
  glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
  /// From the near plane through the point; direction has unit length.
  Ray ScreenPointToRay(const glm::vec2& screen) const;
  Ray ViewportPointToRay(const glm::vec2& viewport) const;

  void OnEnabled() override;
  void OnDisabled() override;
};

}  // namespace korvo
