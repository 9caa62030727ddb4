/*
 * Keeps a mesh's GPU buffers in step with its CPU arrays. Edits take effect through MarkChanged,
 * which refreshes the bounds and sets the dirty flag; the next Upload then checks the arrays,
 * interleaves them into one vertex buffer and clears the flag. Arrays that fail the check leave
 * the flag set, so a later Upload tests them again.
 */
#include "engine/render/mesh.h"

#include "engine/core/log.h"
#include "engine/render/gl_api.h"
#include "engine/render/gpu.h"

namespace korvo {
namespace {

struct Vertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec2 uv;
};

}  // namespace

Mesh::~Mesh() {
  // The three GL objects are created together in Upload, so vao_ answers for them all. Without a
  // context GL cannot be called.
  if (!vao_ || !HasGpuContext()) return;
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteBuffers(1, &indexBuffer_);
}

int Mesh::AddBlendShape(std::string name, std::vector<glm::vec3> deltaVertices,
                        std::vector<glm::vec3> deltaNormals) {
  return blendShapes_.Add(name_, positions.size(),
                          {std::move(name), std::move(deltaVertices), std::move(deltaNormals)});
}

void Mesh::ClearBlendShapes() { blendShapes_.Clear(); }

void Mesh::MarkChanged() {
  dirty_ = true;
  blendShapes_.MarkChanged();
  // Lets Upload log once more if the edited arrays are bad too.
  reportedBad_ = false;
  if (positions.empty()) {
    bounds_ = {};
    return;
  }
  glm::vec3 low = positions.front(), high = positions.front();
  for (const glm::vec3& p : positions) {
    low = glm::min(low, p);
    high = glm::max(high, p);
  }
  // For example, x from -1 to 3 gives centre 1 and half size 2.
  bounds_ = {(low + high) * 0.5f, (high - low) * 0.5f};
}

void Mesh::RecalculateNormals() {
  normals.assign(positions.size(), glm::vec3(0.0f));
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    const uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
    if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
    // Left unnormalised: the cross product's length is twice the triangle's area, so larger faces
    // weigh more in the sum.
    const glm::vec3 face = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
    normals[a] += face;
    normals[b] += face;
    normals[c] += face;
  }
  for (glm::vec3& n : normals) n = glm::length(n) > 0.0f ? glm::normalize(n) : glm::vec3(0, 1, 0);
  MarkChanged();
}

bool Mesh::Upload() {
  if (!dirty_) {
    // Adding or clearing shapes does not set dirty_, so they are brought up to date on this path
    // too.
    if (vao_) blendShapes_.Upload(name_, uploadedVertices_);
    return vao_ != 0;
  }
  bool valid = !positions.empty() && !indices.empty() && indices.size() % 3 == 0;
  for (uint32_t index : indices) valid = valid && index < positions.size();
  if (!valid) {
    if (!reportedBad_) Log::Error("Mesh '{}' cannot be drawn: empty, or an index is out of range", name_);
    reportedBad_ = true;
    return false;
  }
  std::vector<Vertex> vertices(positions.size());
  for (size_t i = 0; i < positions.size(); ++i) {
    vertices[i].position = positions[i];
    vertices[i].normal = i < normals.size() ? normals[i] : glm::vec3(0, 1, 0);
    vertices[i].uv = i < uvs.size() ? uvs[i] : glm::vec2(0.0f);
  }
  if (!vao_) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    CountGpuResourceCreated();
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  } else {
    // The vertex array remembers its index buffer but not the GL_ARRAY_BUFFER binding, so only the
    // latter is bound again.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  }
  const auto vertexBytes = static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex));
  const auto indexBytes = static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t));
  // Equal counts mean the existing storage fits exactly and can be overwritten in place.
  if (vertices.size() == uploadedVertices_ && indices.size() == uploadedIndices_) {
    glBufferSubData(GL_ARRAY_BUFFER, 0, vertexBytes, vertices.data());
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, indexBytes, indices.data());
  } else {
    if (uploadedVertices_ != 0) CountGpuResourceCreated();  // a resize reallocates the storage
    glBufferData(GL_ARRAY_BUFFER, vertexBytes, vertices.data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, indexBytes, indices.data(), GL_STATIC_DRAW);
  }
  // Unbound first, so that later index buffer bindings cannot land in this mesh's vertex array.
  glBindVertexArray(0);
  uploadedVertices_ = vertices.size();
  uploadedIndices_ = indices.size();
  dirty_ = false;
  blendShapes_.Upload(name_, uploadedVertices_);
  return true;
}

}  // namespace korvo
