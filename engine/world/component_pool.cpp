/*
 * Serves components from 32 size classes, 16 bytes apart, under one mutex. Allocate takes a freed
 * slot first, then the rest of the current block, then a new block. Slots carry no header, so Free
 * must get the size that was allocated.
 */
#include "engine/world/component_pool.h"

#include <array>
#include <mutex>
#include <new>

namespace korvo {
namespace {

constexpr std::size_t kGranule = 16;
constexpr std::size_t kLargest = 512;  // bigger components use the heap directly
constexpr std::size_t kBlockBytes = 64 * 1024;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

// Stored inside the freed slot itself, so the free list needs no memory of its own.
struct FreeNode {
  FreeNode* next;
};

struct SizeClass {
  FreeNode* free = nullptr;
  char* cursor = nullptr;
  char* end = nullptr;
};

struct Pools {
  std::mutex mutex;
  std::array<SizeClass, kLargest / kGranule> classes;
};

Pools& State() {
  // Never destroyed: components may still die during static teardown, and
  // blocks are reused for the life of the process.
  static Pools* pools = new Pools();
  return *pools;
}

// Rounds up: 1 to 16 give 0, 17 gives 1, 512 gives 31. Zero would wrap around, so callers sort it
// out first.
std::size_t ClassIndex(std::size_t size) { return (size + kGranule - 1) / kGranule - 1; }

}  // namespace

void* ComponentPool::Allocate(std::size_t size) {
  if (!kPooled || size > kLargest || size == 0) return ::operator new(size);
  Pools& pools = State();
  std::lock_guard lock(pools.mutex);
  SizeClass& sizeClass = pools.classes[ClassIndex(size)];
  if (FreeNode* node = sizeClass.free) {
    sizeClass.free = node->next;
    return node;
  }
  const std::size_t slot = (ClassIndex(size) + 1) * kGranule;
  // A tail too short for one slot is left unused: 40 bytes take a 48-byte slot, and a block holds
  // 1365 of them with 16 bytes over.
  if (sizeClass.cursor == nullptr || sizeClass.cursor + slot > sizeClass.end) {
    char* block = static_cast<char*>(::operator new(kBlockBytes));
    sizeClass.cursor = block;
    sizeClass.end = block + kBlockBytes;
  }
  void* memory = sizeClass.cursor;
  sizeClass.cursor += slot;
  return memory;
}

void ComponentPool::Free(void* memory, std::size_t size) noexcept {
  if (!memory) return;
  // Must match the test in Allocate, or heap memory would end up on a free list.
  if (!kPooled || size > kLargest || size == 0) {
    ::operator delete(memory);
    return;
  }
  Pools& pools = State();
  std::lock_guard lock(pools.mutex);
  SizeClass& sizeClass = pools.classes[ClassIndex(size)];
  auto* node = static_cast<FreeNode*>(memory);
  node->next = sizeClass.free;
  sizeClass.free = node;
}

}  // namespace korvo
