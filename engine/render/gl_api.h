#pragma once
// The OpenGL API the renderer is written against: GL 3.3 core through
// libepoxy on the desktop, OpenGL ES 3.0 (WebGL 2) in the browser. Every
// render file includes this header instead of a loader; what differs between
// the two context flavours is said here and nowhere else.
#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace korvo {

struct GlFlavour {
  int major;
  int minor;
  bool es;           ///< an OpenGL ES (WebGL) context rather than a desktop core profile
  const char* name;  ///< for messages
  /// Replaces the sources' own "#version 330 core" line. GLSL ES has no
  /// default float precision in fragment shaders, nor any for shadow samplers;
  /// float textures (blend-shape deltas) are read at full precision.
  const char* shaderPreamble;
};

#if defined(__EMSCRIPTEN__)
inline constexpr GlFlavour kGlFlavour{3, 0, true, "OpenGL ES 3.0 (WebGL 2)",
                                      "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                                      "precision highp sampler2D;\nprecision highp sampler2DShadow;\n"};
#else
inline constexpr GlFlavour kGlFlavour{3, 3, false, "OpenGL 3.3 core", "#version 330 core\n"};
#endif

}  // namespace korvo
