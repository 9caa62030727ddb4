#pragma once
// Coroutine frames of routines and tasks (and a task's shared outcome) come
// from free lists by size, so that starting a routine in play reuses the
// block an ended one gave back instead of allocating. Blocks are carved from
// slabs and never handed back to the system: the pool holds what the most
// routines alive at once needed. PrewarmCoroutineFrames fills the lists up front (at a
// level load, behind its cover) so that even the first start in play finds a
// block. Frames larger than the biggest size class go to the heap.
#include <cstddef>
#include <memory>

namespace korvo {

/// Makes sure `count` blocks of each size class up to `bytes` are free.
void PrewarmCoroutineFrames(std::size_t bytes, int count);
/// Blocks of the size class of `bytes` free now.
std::size_t FreeCoroutineFrames(std::size_t bytes);

}  // namespace korvo

namespace korvo::detail {

void* AllocateFrame(std::size_t bytes);
void FreeFrame(void* block, std::size_t bytes) noexcept;

/// A standard allocator over the frame pool, for allocate_shared.
template <class T>
struct FrameAllocator {
  using value_type = T;
  FrameAllocator() = default;
  template <class U>
  FrameAllocator(const FrameAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) { return static_cast<T*>(AllocateFrame(n * sizeof(T))); }
  void deallocate(T* block, std::size_t n) noexcept { FreeFrame(block, n * sizeof(T)); }
  template <class U>
  bool operator==(const FrameAllocator<U>&) const noexcept {
    return true;
  }
};

/// Gives a promise type pooled frames.
struct PooledFrame {
  static void* operator new(std::size_t bytes) { return AllocateFrame(bytes); }
  static void operator delete(void* frame, std::size_t bytes) noexcept { FreeFrame(frame, bytes); }
};

}  // namespace korvo::detail
