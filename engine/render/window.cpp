/*
 * Opens an SDL window with an OpenGL context and wraps its size, buffer swap and teardown. The
 * order in Open matters: headless drivers are chosen before SDL starts, context attributes are set
 * before the window exists, and the version is queried once a context is current. HasGpuContext
 * asks SDL about the calling thread, which lets other code skip OpenGL work when no context is
 * current there.
 */
#include "engine/render/window.h"

#include <SDL2/SDL.h>
#include <dlfcn.h>

#include <cstdlib>

#include "engine/core/log.h"
#include "engine/render/gl_api.h"
#include "engine/render/gpu.h"

#if defined(__SANITIZE_ADDRESS__)
// Mesa's drivers keep a few allocations for the life of the process. Leak
// reports name them only while the driver stays mapped, so sanitized builds
// pin the drivers and leave their allocations out of the report.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:swrast_dri.so\nleak:kms_swrast_dri.so\nleak:libEGL_mesa.so\nleak:libGLX_mesa.so\n"
         "leak:libLLVM\nleak:libgallium\n";
}
#endif

namespace korvo {
namespace {

// RTLD_NODELETE keeps a library mapped even after SDL closes its own handle. Results are ignored
// because a driver missing on this machine simply needs no pinning. Other builds compile this to
// nothing.
void PinGraphicsDrivers() {
#if defined(__SANITIZE_ADDRESS__)
  for (const char* library : {"libEGL_mesa.so.0", "libGLX_mesa.so.0", "swrast_dri.so",
                              "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
    dlopen(library, RTLD_LAZY | RTLD_NODELETE);
#endif
}

SDL_Window* Sdl(void* window) { return static_cast<SDL_Window*>(window); }

}  // namespace

bool HasGpuContext() { return SDL_GL_GetCurrentContext() != nullptr; }

void ConfigureHeadlessDrivers(bool headless) {
  if (!headless) return;
  // SDL ranks an environment variable above a hint of normal priority, so a value already set by
  // the user has to be overwritten for headless mode to win.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
}

Window::~Window() { Close(); }

bool Window::Open(const WindowDefinition& definition, std::string& error) {
  ConfigureHeadlessDrivers(definition.headless);
  PinGraphicsDrivers();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("SDL video could not start: ") + SDL_GetError();
    return false;
  }
  // SDL reads these attributes while creating the window and context; setting them later would not
  // affect this one.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kGlFlavour.major);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kGlFlavour.minor);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                      kGlFlavour.es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  // In a browser the page sizes the canvas; the window follows it.
  if (definition.resizable || kGlFlavour.es) flags |= SDL_WINDOW_RESIZABLE;
  window_ = SDL_CreateWindow(definition.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             definition.width, definition.height, flags);
  if (!window_) {
    error = std::string("The window could not be created: ") + SDL_GetError();
    return false;
  }
  context_ = SDL_GL_CreateContext(Sdl(window_));
  if (!context_) {
    error = std::string("No ") + kGlFlavour.name + " context: " + SDL_GetError();
    // Also destroys the window, so IsOpen is false after a failed Open.
    Close();
    return false;
  }
  GLint major = 0, minor = 0;
  glGetIntegerv(GL_MAJOR_VERSION, &major);
  glGetIntegerv(GL_MINOR_VERSION, &minor);
  // Versions compare as two-digit numbers, 3.3 as 33 and 4.1 as 41, which holds while minor
  // versions stay below ten.
  if (major * 10 + minor < kGlFlavour.major * 10 + kGlFlavour.minor) {
    error = std::string("No ") + kGlFlavour.name + " context: the driver offers version " +
            std::to_string(major) + "." + std::to_string(minor);
    Close();
    return false;
  }
  // The browser paces frames itself (and has no main loop to time yet).
  if (!kGlFlavour.es) SDL_GL_SetSwapInterval(definition.vsync && !definition.headless ? 1 : 0);
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  // glGetString can return null, and a std::string must not be built from a null pointer.
  rendererName_ = renderer ? renderer : "unknown";
  Log::Info("Window {}x{} opened on {} (OpenGL {})", definition.width, definition.height, rendererName_,
            reinterpret_cast<const char*>(glGetString(GL_VERSION)));
  return true;
}

// Deletes the context before the window it draws to. Clearing both pointers makes a second call do
// nothing, so the destructor may follow an explicit Close.
void Window::Close() {
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  context_ = nullptr;
  if (window_) SDL_DestroyWindow(Sdl(window_));
  window_ = nullptr;
}

glm::ivec2 Window::DrawableSize() const {
  // Stays 0x0 when no window is open.
  glm::ivec2 size(0);
  if (window_) SDL_GL_GetDrawableSize(Sdl(window_), &size.x, &size.y);
  return size;
}

glm::ivec2 Window::WindowSize() const {
  glm::ivec2 size(0);
  if (window_) SDL_GetWindowSize(Sdl(window_), &size.x, &size.y);
  return size;
}

void Window::Present() {
  if (window_) SDL_GL_SwapWindow(Sdl(window_));
}

void Window::SetSize(glm::ivec2 size) {
  if (window_) SDL_SetWindowSize(Sdl(window_), size.x, size.y);
}

bool Window::MakeCurrent() {
  // SDL reports success as 0; without a window or context SDL is not called.
  return window_ && context_ && SDL_GL_MakeCurrent(Sdl(window_), static_cast<SDL_GLContext>(context_)) == 0;
}

}  // namespace korvo
