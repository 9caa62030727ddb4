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

}  // namespace korvo::bench
