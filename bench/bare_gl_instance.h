#pragma once
// The per-instance data of the lit mesh shader, as the bare GL baselines
// upload it: the model matrix, the normal matrix's columns and a tint; and
// the white texture they draw with.
#include <cstdint>
#include <glm/glm.hpp>

#include "engine/render/gl_api.h"

namespace korvo::bench {

struct BareGlInstance {
  glm::mat4 model;
  glm::vec4 normal[3];
  glm::vec4 color;
};

/// A 1x1 white texture that samples NEAREST both ways, as the engine's white
/// texture does: LINEAR magnification would cost llvmpipe more per pixel
/// than the engine's side pays.
inline GLuint MakeBareGlWhiteTexture() {
  GLuint white = 0;
  const uint32_t whitePixel = 0xffffffffu;
  glGenTextures(1, &white);
  glBindTexture(GL_TEXTURE_2D, white);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &whitePixel);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  return white;
}

}  // namespace korvo::bench
