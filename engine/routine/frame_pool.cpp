/*
 * Recycles the memory of coroutine frames so that routines starting and ending often seldom reach
 * the heap. Sizes are rounded up to multiples of 64 bytes, each with its own free list; an empty
 * list is served by cutting a block from a larger slab. Freed blocks return to their list, and
 * slabs are never released. FreeFrame must get the same byte count as AllocateFrame, since it
 * picks both the list and the choice between pool and heap. One mutex guards the lists and the
 * slab position.
 */
#include "engine/routine/frame_pool.h"

#include <array>
#include <mutex>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
// A free block is poisoned, so a frame used after its routine ended is still reported.
#define KORVO_FRAME_POISON(block, bytes) ASAN_POISON_MEMORY_REGION(block, bytes)
#define KORVO_FRAME_UNPOISON(block, bytes) ASAN_UNPOISON_MEMORY_REGION(block, bytes)
#else
// The void casts use the arguments without effect, avoiding unused warnings.
#define KORVO_FRAME_POISON(block, bytes) ((void)(block), (void)(bytes))
#define KORVO_FRAME_UNPOISON(block, bytes) ((void)(block), (void)(bytes))
#endif

namespace korvo::detail {
namespace {

constexpr std::size_t kFrameGranule = 64;  // a cache line: a frame of one line never straddles two
constexpr std::size_t kFrameClasses = 64;  // up to 4 KiB
constexpr std::size_t kFrameSlabBytes = 64 * 1024;

// The link is stored inside the free block itself, so the lists need no extra memory.
struct FreeFrameBlock {
  FreeFrameBlock* next;
};

class FramePool {
 public:
  // 1 to 64 bytes give class 0, 65 gives 1 and 4096 gives 63, the last one. Zero would wrap
  // around, which is why Pooled tests it first.
  static std::size_t ClassOf(std::size_t bytes) { return (bytes + kFrameGranule - 1) / kFrameGranule - 1; }
  static bool Pooled(std::size_t bytes) { return bytes > 0 && ClassOf(bytes) < kFrameClasses; }

  void* Take(std::size_t bytes) {
    const std::lock_guard lock(mutex_);
    const std::size_t index = ClassOf(bytes);
    if (FreeFrameBlock* block = free_[index]) {
      // Must come before next is read, because the link lies in the poisoned block.
      KORVO_FRAME_UNPOISON(block, (index + 1) * kFrameGranule);
      free_[index] = block->next;
      --freeCount_[index];
      return block;
    }
    return Carve((index + 1) * kFrameGranule);
  }
  void Give(void* block, std::size_t bytes) {
    const std::lock_guard lock(mutex_);
    Push(block, ClassOf(bytes));
  }
  void Prewarm(std::size_t bytes, int count) {
    const std::lock_guard lock(mutex_);
    // Tops up the smaller classes too: 200 bytes and a count of 10 leave at least 10 free blocks
    // each of 64, 128, 192 and 256 bytes.
    for (std::size_t index = 0; index <= ClassOf(bytes) && index < kFrameClasses; ++index)
      while (freeCount_[index] < static_cast<std::size_t>(count))
        Push(Carve((index + 1) * kFrameGranule), index);
  }
  std::size_t FreeCount(std::size_t bytes) {
    const std::lock_guard lock(mutex_);
    return Pooled(bytes) ? freeCount_[ClassOf(bytes)] : 0;
  }

 private:
  // The caller holds mutex_, as for Carve. Poisoning comes last because writing the link touches
  // the block.
  void Push(void* memory, std::size_t index) {
    auto* block = static_cast<FreeFrameBlock*>(memory);
    block->next = free_[index];
    free_[index] = block;
    ++freeCount_[index];
    KORVO_FRAME_POISON(block, (index + 1) * kFrameGranule);
  }
  void* Carve(std::size_t blockBytes) {
    // A remainder too short for this block is abandoned. Block sizes are multiples of the slab's
    // alignment, so every block starts on a 64-byte boundary.
    if (slabLeft_ < blockBytes) {
      slabs_.push_back(
          static_cast<unsigned char*>(::operator new (kFrameSlabBytes, std::align_val_t{kFrameGranule})));
      slabNext_ = slabs_.back();
      slabLeft_ = kFrameSlabBytes;
    }
    void* block = slabNext_;
    slabNext_ += blockBytes;
    slabLeft_ -= blockBytes;
    return block;
  }

  std::mutex mutex_;
  std::array<FreeFrameBlock*, kFrameClasses> free_{};
  std::array<std::size_t, kFrameClasses> freeCount_{};
  std::vector<unsigned char*> slabs_;  // kept for good: frames may outlive any owner of the pool
  unsigned char* slabNext_ = nullptr;
  std::size_t slabLeft_ = 0;
};

FramePool& ThePool() {
  static auto* pool = new FramePool;  // never destroyed: frames of static objects end after it
  return *pool;
}

}  // namespace

void* AllocateFrame(std::size_t bytes) {
  return FramePool::Pooled(bytes) ? ThePool().Take(bytes) : ::operator new(bytes);
}

void FreeFrame(void* block, std::size_t bytes) noexcept {
  if (!block) return;
  if (FramePool::Pooled(bytes))
    ThePool().Give(block, bytes);
  else
    ::operator delete(block);  // unsized: clang 14 declares sized delete only with -fsized-deallocation
}

}  // namespace korvo::detail

namespace korvo {

void PrewarmCoroutineFrames(std::size_t bytes, int count) { detail::ThePool().Prewarm(bytes, count); }

std::size_t FreeCoroutineFrames(std::size_t bytes) { return detail::ThePool().FreeCount(bytes); }

}  // namespace korvo
