#pragma once
// Colours: Color is four floats 0..1 (r, g, b, a); Color32 is four bytes, the
// layout of texture pixels and screenshots.
#include <cstdint>
#include <glm/glm.hpp>

namespace korvo {

using Color = glm::vec4;

struct Color32 {
  uint8_t r = 0, g = 0, b = 0, a = 255;
  bool operator==(const Color32&) const = default;
};

inline Color32 ToColor32(const Color& color) {
  const glm::vec4 c = glm::clamp(color, 0.0f, 1.0f) * 255.0f + 0.5f;
  return {static_cast<uint8_t>(c.r), static_cast<uint8_t>(c.g), static_cast<uint8_t>(c.b),
          static_cast<uint8_t>(c.a)};
}
inline Color ToColor(const Color32& color) { return Color(color.r, color.g, color.b, color.a) / 255.0f; }

}  // namespace korvo
