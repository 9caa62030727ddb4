/*
 * Small services for the GL code: counting created resources, making a plain white texture and
 * sorting GPUs by their renderer string. The sorting is a case-insensitive substring search and
 * needs no context.
 */
#include "engine/render/gpu.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>

#include "engine/render/gl_api.h"
#include "engine/render/renderer.h"
#include "engine/world/world.h"

namespace korvo {

void CountGpuResourceCreated() {
  // Without a world or a renderer the creation goes uncounted.
  World* world = World::CurrentOrNull();
  if (!world) return;
  if (Renderer* renderer = world->FindModule<Renderer>()) renderer->MutableStats().gpuResourcesCreated += 1;
}

uint32_t CreateWhiteGlTexture() {
  const uint32_t white = 0xffffffffu;
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &white);
  // The default minifying filter expects mipmaps, which this single-level texture lacks.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glBindTexture(GL_TEXTURE_2D, 0);
  return texture;
}

namespace {

bool NameContainsAny(std::string_view rendererName, std::initializer_list<std::string_view> markers) {
  std::string lower(rendererName);
  // Only the renderer name is lowered, so markers must be written in lower case. The unsigned char
  // parameter keeps negative values out of tolower.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  for (std::string_view marker : markers)
    if (lower.find(marker) != std::string::npos) return true;
  return false;
}

}  // namespace

bool IsSoftwareRenderer(std::string_view rendererName) {
  return NameContainsAny(rendererName, {"llvmpipe", "softpipe", "swiftshader", "software", "gdi generic"});
}

// Markers match as prefixes of a model number too: "Adreno (TM) 506" contains "adreno (tm) 50".
bool IsWeakGpu(std::string_view rendererName) {
  // Phone GPU families whose fill rate a full-resolution, multisampled 3D pass overruns.
  return NameContainsAny(
      rendererName, {"mali-2", "mali-3", "mali-4", "mali-t6", "mali-t7", "mali-g31", "mali-g51", "mali-g52",
                     "adreno (tm) 2", "adreno (tm) 3", "adreno (tm) 4", "adreno (tm) 50", "powervr sgx",
                     "powervr rogue ge", "vivante", "videocore"});
}

}  // namespace korvo
