#pragma once
// Layer numbers and masks shared by physics queries and the collision matrix.
// A GameObject's layer is 0..31; a mask has bit n set to include layer n.
#include <cstdint>

namespace korvo {

inline constexpr int kDefaultLayer = 0;
/// Objects on this layer are skipped by rays cast with the default mask.
inline constexpr int kIgnoreRaycastLayer = 2;

inline constexpr uint32_t kAllLayers = 0xffffffffu;
/// Every layer except kIgnoreRaycastLayer.
inline constexpr uint32_t kDefaultRaycastLayers = kAllLayers & ~(1u << kIgnoreRaycastLayer);

/// The mask with only this layer's bit set (0 for layers outside 0..31).
constexpr uint32_t LayerBit(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }

}  // namespace korvo
