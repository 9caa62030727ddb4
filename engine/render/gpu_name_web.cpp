#include <emscripten/emscripten.h>

#include <cstdlib>

#include "engine/render/gpu.h"

// The JavaScript in EM_JS blocks is not C++: the formatter would split its operators.
// clang-format off

namespace korvo {
namespace {

// A browser answers GL_RENDERER with "WebKit WebGL". The device's own
// renderer (a phone's GPU, or SwiftShader where the page is drawn in
// software) comes from the debug-renderer-info extension where the browser
// offers it; the quality level is chosen from it as on the desktop.
EM_JS(char*, UnmaskedRendererName, (), {
  var gl = typeof GLctx !== 'undefined' ? GLctx : null;
  if (!gl) return 0;
  var info = gl.getExtension('WEBGL_debug_renderer_info');
  var name = String(gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER) || '');
  var size = lengthBytesUTF8(name) + 1;
  var text = _malloc(size);
  if (text) stringToUTF8(name, text, size);
  return text;
});

}  // namespace

std::string GpuRendererName() {
  if (!HasGpuContext()) return {};
  char* name = UnmaskedRendererName();
  std::string result = name ? name : "";
  std::free(name);
  return result;
}

}  // namespace korvo
