#pragma once
// Window: the platform's window with its OpenGL 3.3 core context (SDL on the
// desktop, window.cpp). Headless runs use SDL's offscreen video driver: the
// same context on Mesa's software renderer.
#include <glm/glm.hpp>
#include <string>

namespace korvo {

struct WindowDefinition {
  std::string title = "Korvo";
  int width = 540;  // logical pixels, portrait by default
  int height = 960;
  bool headless = false;
  bool resizable = true;
  bool vsync = true;
};

class Window {
 public:
  Window() = default;
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Creates the window and context; on failure returns false and fills error.
  bool Open(const WindowDefinition& definition, std::string& error);
  void Close();
  bool IsOpen() const { return window_ != nullptr; }

  /// Size of the drawable surface in pixels (differs from the window size on high-DPI screens).
  glm::ivec2 DrawableSize() const;
  glm::ivec2 WindowSize() const;
  void Present();
  /// Resizes the window as a user dragging its border would, window pixels.
  void SetSize(glm::ivec2 size);
  /// Makes this window's context current on this thread; false when it cannot.
  bool MakeCurrent();
  const std::string& RendererName() const { return rendererName_; }

 private:
  // The platform's window and context, opaque outside window.cpp.
  void* window_ = nullptr;
  void* context_ = nullptr;
  std::string rendererName_;
};

/// SDL must be told its drivers before it starts: offscreen video and dummy audio when headless.
void ConfigureHeadlessDrivers(bool headless);

}  // namespace korvo
