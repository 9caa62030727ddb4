#pragma once
// Scene-wide lighting that is not a light: ambient and fog.
#include <glm/glm.hpp>

namespace korvo {

struct RenderSettings {
  glm::vec3 ambientSky{0.46f, 0.52f, 0.62f};     // ambient from above
  glm::vec3 ambientGround{0.22f, 0.20f, 0.19f};  // ambient from below
  glm::vec3 fogColor{0.53f, 0.71f, 0.86f};
  float fogDensity = 0.0f;  // per world unit; 0 turns the depth fog off
  /// Soft shadows of opaque objects from the directional light (off by default: one more pass per camera).
  bool shadows = false;
  float shadowDistance = 14.0f;  // world units covered around the camera's view, along its forward axis
  int shadowMapSize = 1024;      // pixels per side (64..4096); a quality level's size wins
  /// Centre (xyz) and radius (w) of what casts and receives shadows; w <= 0 follows the camera
  /// (shadowDistance). A tight fit spends the map's pixels where they show.
  glm::vec4 shadowFocus{0.0f};
  float shadowStrength = 0.65f;  // 0: no darkening, 1: black direct light in shadow
  /// Used when no Light is enabled: direction the light travels, and its colour.
  glm::vec3 defaultLightDirection{0.35f, -0.8f, 0.5f};
  glm::vec3 defaultLightColor{1.0f, 0.97f, 0.92f};
};

}  // namespace korvo
