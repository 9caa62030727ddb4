#pragma once
// Debug drawing that exists only in a scene editor's view. The player has no
// such view, so at run time these draw nothing; they stay so that framework
// code calling them compiles unchanged.
#include <glm/glm.hpp>

#include "engine/render/color.h"

namespace korvo::game {

struct KorvoGizmos {
  /// A ray of the given radius and colour from position along dir (editor only; nothing at run time).
  static void DrawRay(glm::vec3 /*position*/, glm::vec3 /*dir*/, float /*radius*/, Color /*color*/) {}
  /// A wire arc of anglesRange degrees around dir (editor only; nothing at run time).
  static void DrawWireArc(glm::vec3 /*position*/, glm::vec3 /*dir*/, float /*anglesRange*/, float /*radius*/,
                          float /*maxSteps*/ = 20.0f) {}
};

}  // namespace korvo::game
