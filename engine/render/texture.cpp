/*
 * Translates the filter and wrap settings into OpenGL parameters of whichever 2D texture is bound.
 */
#include "engine/render/texture.h"

#include "engine/render/gl_api.h"

namespace korvo {

void Texture::ApplySampling() const {
  const GLint filter = filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
  const GLint wrap = wrapMode == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  // A filter without mipmaps keeps a texture with only level 0 complete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

}  // namespace korvo
