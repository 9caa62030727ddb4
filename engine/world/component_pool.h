#pragma once
// Storage for components: components of one size are carved from shared
// blocks in creation order, so the every-frame walk over many components of a
// class reads memory nearly in sequence instead of hopping across the heap.
// Sanitized builds use the plain heap so that misuse is still caught.
#include <cstddef>

namespace korvo {

class ComponentPool {
 public:
  static void* Allocate(std::size_t size);
  static void Free(void* memory, std::size_t size) noexcept;
};

}  // namespace korvo
