#pragma once
// The quads graphics produce: corners in the graphic's local space (canvas
// units, relative to the pivot) and texture coordinates. The canvas turns
// them into screen quads when it assembles its batches.
#include <glm/glm.hpp>

namespace korvo {

struct UiQuad {
  glm::vec2 corners[4];  // bottom-left, bottom-right, top-right, top-left
  glm::vec2 uvMin{0.0f};
  glm::vec2 uvMax{1.0f};
};

/// An axis-aligned local rectangle as a quad.
inline UiQuad MakeUiQuad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin = glm::vec2(0.0f),
                         glm::vec2 uvMax = glm::vec2(1.0f)) {
  return {{{min.x, min.y}, {max.x, min.y}, {max.x, max.y}, {min.x, max.y}}, uvMin, uvMax};
}

}  // namespace korvo
