#pragma once
// Opens a headless window of the given size and sets up the world's renderer
// on it, for tests that draw and read pixels back. Empty on success, else why.
#include <string>

#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/window.h"
#include "engine/world/world.h"

namespace korvo::testing {

inline std::string OpenHeadlessWindow(Window& window, World& world, int width, int height) {
  std::string error;
  WindowDefinition definition;
  definition.width = width;
  definition.height = height;
  definition.headless = true;
  if (!window.Open(definition, error)) return "no OpenGL context: " + error;
  Screen::Metrics().drawableSize = window.DrawableSize();
  if (!world.Module<Renderer>().Initialize(error)) return "renderer: " + error;
  return {};
}

}  // namespace korvo::testing
