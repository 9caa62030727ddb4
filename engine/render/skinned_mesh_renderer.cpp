/*
 * Keeps one weight per blend shape and boils them down to the few pairs a mesh instance can carry
 * to the vertex shader. Setting a weight checks the index and value, stores it, then repacks
 * activeBlendShapes_ at once, so the packed pairs follow the last accepted set.
 */
#include "engine/render/skinned_mesh_renderer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/log.h"
#include "engine/render/mesh.h"

namespace korvo {

int SkinnedMeshRenderer::BlendShapeCount() {
  Mesh* mesh = GetMesh();
  return mesh ? mesh->BlendShapeCount() : 0;
}

bool SkinnedMeshRenderer::IsKnownShape(int index, const char* action) {
  const int count = BlendShapeCount();
  if (index >= 0 && index < count) return true;
  Log::Error("SkinnedMeshRenderer '{}': cannot {} blend shape {}: its mesh has {} (indices 0 to {})", Name(),
             action, index, count, count - 1);
  return false;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) {
  if (!IsKnownShape(index, "read")) return 0.0f;
  return static_cast<size_t>(index) < weights_.size() ? weights_[static_cast<size_t>(index)] : 0.0f;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float value) {
  if (!IsKnownShape(index, "set")) return;
  if (!std::isfinite(value)) {
    Log::Error("SkinnedMeshRenderer '{}': blend shape {} weight {} ignored: not a finite number", Name(),
               index, value);
    return;
  }
  // The list grows on the first set, or when the mesh has gained shapes; IsKnownShape has already
  // proved that index fits the new size.
  if (static_cast<size_t>(index) >= weights_.size())
    weights_.resize(static_cast<size_t>(BlendShapeCount()), 0.0f);
  weights_[static_cast<size_t>(index)] = value;
  PackActiveShapes();
}

// Zero weights take no slot. With four slots, weights 0.2, 0.9, 0, 0.5, -0.7, 0.3 first fill with
// 0.2, 0.9, 0.5 and -0.7; then 0.3 replaces 0.2, the smallest by magnitude. On a tie the earlier
// shape stays.
void SkinnedMeshRenderer::PackActiveShapes() {
  std::pair<int, float> chosen[kMaxActiveBlendShapes];
  int count = 0, weighted = 0;
  for (size_t i = 0; i < weights_.size(); ++i) {
    const float weight = weights_[i];
    if (weight == 0.0f) continue;
    ++weighted;
    if (count < kMaxActiveBlendShapes) {
      chosen[count++] = {static_cast<int>(i), weight};
      continue;
    }
    auto* smallest = std::min_element(chosen, chosen + count, [](const auto& a, const auto& b) {
      return std::abs(a.second) < std::abs(b.second);
    });
    if (std::abs(weight) > std::abs(smallest->second)) *smallest = {static_cast<int>(i), weight};
  }
  // The flag limits the warning to one per renderer, as tweens would repeat it each frame.
  if (weighted > kMaxActiveBlendShapes && !reportedTooMany_) {
    reportedTooMany_ = true;
    Log::Warning("SkinnedMeshRenderer '{}': {} blend shapes are weighted; only the {} largest are drawn",
                 Name(), weighted, kMaxActiveBlendShapes);
  }
  // Clearing first drops pairs left from the previous packing.
  activeBlendShapes_ = kNoBlendShapes;
  for (int i = 0; i < count; ++i) {
    // Two pairs share a vector: chosen[3] goes to element 1, components z and w.
    glm::vec4& pair = activeBlendShapes_[static_cast<size_t>(i / 2)];
    pair[(i % 2) * 2] = static_cast<float>(chosen[i].first);
    pair[(i % 2) * 2 + 1] = chosen[i].second;
  }
}

}  // namespace korvo
