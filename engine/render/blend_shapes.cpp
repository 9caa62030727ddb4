/*
 * Keeps a mesh's shapes in CPU memory and packs them into one float texture for drawing. Adding,
 * clearing or marking a change just sets a dirty flag; the GL work waits for the next Upload,
 * which needs a current context. Upload first has FitsOnGpu check the shapes, then writes the
 * texels and publishes the counts.
 */
#include "engine/render/blend_shapes.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/render/gl_api.h"
#include "engine/render/gpu.h"

namespace korvo {
namespace {

bool AllFinite(const std::vector<glm::vec3>& values) {
  return std::all_of(values.begin(), values.end(), [](const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
  });
}

}  // namespace

BlendShapes::~BlendShapes() {
  if (texture_ && HasGpuContext()) glDeleteTextures(1, &texture_);
}

int BlendShapes::Add(std::string_view meshName, size_t vertexCount, BlendShape shape) {
  // Names stay unique, so IndexOf can stop at its first match.
  if (shape.name.empty() || IndexOf(shape.name) >= 0) {
    Log::Error("Mesh '{}': blend shape '{}' refused: its name is empty or already taken", meshName,
               shape.name);
    return -1;
  }
  const bool normalsFit = shape.deltaNormals.empty() || shape.deltaNormals.size() == vertexCount;
  if (vertexCount == 0 || shape.deltaVertices.size() != vertexCount || !normalsFit) {
    Log::Error("Mesh '{}': blend shape '{}' refused: {} vertex and {} normal deltas for {} vertices",
               meshName, shape.name, shape.deltaVertices.size(), shape.deltaNormals.size(), vertexCount);
    return -1;
  }
  if (!AllFinite(shape.deltaVertices) || !AllFinite(shape.deltaNormals)) {
    Log::Error("Mesh '{}': blend shape '{}' refused: a delta is not a finite number", meshName, shape.name);
    return -1;
  }
  shapes_.push_back(std::move(shape));
  dirty_ = true;
  return Count() - 1;
}

void BlendShapes::Clear() {
  // The texture and the uploaded count stay as they were until the next Upload, which sets the
  // count to 0.
  shapes_.clear();
  dirty_ = true;
}

int BlendShapes::IndexOf(std::string_view name) const {
  for (size_t i = 0; i < shapes_.size(); ++i)
    if (shapes_[i].name == name) return static_cast<int>(i);
  return -1;
}

void BlendShapes::MarkChanged() { dirty_ = true; }

bool BlendShapes::FitsOnGpu(std::string_view meshName, size_t vertexCount) const {
  for (const BlendShape& shape : shapes_) {
    // Add checked these sizes against the vertex count of that moment; the mesh may have a
    // different one by now.
    if (shape.deltaVertices.size() == vertexCount &&
        (shape.deltaNormals.empty() || shape.deltaNormals.size() == vertexCount))
      continue;
    Log::Error("Mesh '{}' is drawn without its blend shapes: shape '{}' has {} deltas for {} vertices",
               meshName, shape.name, shape.deltaVertices.size(), vertexCount);
    return false;
  }
  GLint largest = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
  const size_t texels = 2 * vertexCount * shapes_.size();
  // Rounds up: 3 shapes of 1000 vertices take 6000 texels, so 6 rows of 1024.
  const size_t rows = (texels + kTextureWidth - 1) / kTextureWidth;
  if (rows > static_cast<size_t>(largest)) {
    Log::Error(
        "Mesh '{}' is drawn without its blend shapes: {} shapes of {} vertices need {} texture rows, at most "
        "{}",
        meshName, shapes_.size(), vertexCount, rows, largest);
    return false;
  }
  return true;
}

void BlendShapes::Upload(std::string_view meshName, size_t vertexCount) {
  if (!dirty_) return;
  // Cleared before the checks, so shapes that do not fit are logged once and not retried on each
  // draw until something changes.
  dirty_ = false;
  uploaded_ = 0;
  if (shapes_.empty() || !FitsOnGpu(meshName, vertexCount)) return;

  const size_t texels = 2 * vertexCount * shapes_.size();
  const glm::ivec2 size{kTextureWidth, static_cast<int>((texels + kTextureWidth - 1) / kTextureWidth)};
  // Sized to whole rows; the zeros fill the unused tail and stand in for missing normal deltas.
  std::vector<glm::vec4> deltas(static_cast<size_t>(size.x) * static_cast<size_t>(size.y), glm::vec4(0.0f));
  for (size_t s = 0; s < shapes_.size(); ++s) {
    const BlendShape& shape = shapes_[s];
    for (size_t v = 0; v < vertexCount; ++v) {
      // Shape 1, vertex 5 of 1000 lands at texel 2010, which is row 1, column 986; its normal
      // delta follows at 2011.
      const size_t at = 2 * (s * vertexCount + v);
      deltas[at] = glm::vec4(shape.deltaVertices[v], 0.0f);
      if (!shape.deltaNormals.empty()) deltas[at + 1] = glm::vec4(shape.deltaNormals[v], 0.0f);
    }
  }
  if (!texture_) glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  // A new texture takes this branch too, as textureSize_ starts at zero. Storage of unchanged size
  // is overwritten in place.
  if (size != textureSize_) {
    CountGpuResourceCreated();
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, size.x, size.y, 0, GL_RGBA, GL_FLOAT, deltas.data());
    textureSize_ = size;
  } else {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, size.x, size.y, GL_RGBA, GL_FLOAT, deltas.data());
  }
  glBindTexture(GL_TEXTURE_2D, 0);
  // Set last, so every early return above leaves the count at 0.
  uploaded_ = Count();
  uploadedVertices_ = static_cast<int>(vertexCount);
}

}  // namespace korvo
