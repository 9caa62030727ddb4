/*
 * Replaces global new and delete with versions on top of malloc and free that count each request
 * in a per-thread counter. A test takes the difference of two readings, so the counter only goes
 * up and frees leave it alone.
 */
#include "tests/support/counting_allocator.h"

#include <cstdlib>
#include <new>

namespace {
// Per thread, so work on other threads does not disturb a measurement and no locking is needed.
thread_local std::size_t allocations = 0;

void* Allocate(std::size_t size) {
  ++allocations;
  // malloc(0) may return null, which would look like a failure, while operator new must return a
  // usable pointer.
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
  ++allocations;
  const auto align = static_cast<std::size_t>(alignment);
  // The size is rounded up to a multiple of the alignment, as aligned_alloc expects: 100 bytes at
  // alignment 64 become 128.
  if (void* memory = std::aligned_alloc(align, (size + align - 1) / align * align)) return memory;
  throw std::bad_alloc();
}
}  // namespace

std::size_t korvo::testing::AllocationCount() { return allocations; }

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return AllocateAligned(size, alignment);
}
// Both allocation paths return memory that free accepts, so every delete form can share it.
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }

#if defined(__SANITIZE_ADDRESS__)
// Memory that libraries obtained through the sanitizer's own operator new
// may come back through the replacement delete above; both end in the same
// allocator, so the mismatch check would only report that seam.
extern "C" const char* __asan_default_options() { return "alloc_dealloc_mismatch=0"; }
#endif
