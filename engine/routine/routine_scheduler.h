#pragma once
// RoutineScheduler: the world module that owns every timed routine of its
// world, component-owned and shared alike, and resumes them in the Routines
// phase (frame and time waits, predicates, pollables) and the EndOfFrame
// phase. Game code uses the free functions of engine/routine/routine.h.
//
// Routines live in slots (index + generation, so a handle to an ended
// routine reads as stale); the walk list holds their coroutine handles. A
// routine waiting for another (co_await Child()) has that child in `child`;
// stopping a routine stops its child first. A frame is never destroyed while
// it, or a routine it waits for, is executing: such a stop is recorded and
// carried out when the step suspends.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/routine/routine.h"
#include "engine/world/object.h"
#include "engine/world/world.h"

namespace korvo {

class RoutineScheduler final : public WorldModule,
                               public detail::RoutineSchedulerBase,
                               private LifecycleListener {
 public:
  explicit RoutineScheduler(World& world);
  ~RoutineScheduler() override;

  /// owner null: the shared runner.
  RoutineHandle Start(Component* owner, Routine routine);
  void Stop(const RoutineHandle& handle);
  void StopAll(Component& owner);
  void StopAllShared();
  bool IsRunning(const RoutineHandle& handle) const;
  /// Routines started and not yet ended (children included).
  size_t RunningCount() const { return running_; }
  /// Reserves room so that this many routines run without reallocating.
  void Reserve(size_t routines);

  void OnPhase(FramePhase phase) override;

  // Called by routine promises and awaiters.
  void QueueEndOfFrame(uint32_t index);
  bool StartChild(uint32_t parent, Routine child);
  void ReportException(uint32_t index) const;

 private:
  using Handle = std::coroutine_handle<detail::RoutinePromise>;
  using Promise = detail::RoutinePromise;
  static constexpr uint32_t kNone = detail::kNoRoutine;

  // The cold half of a routine: its identity and relations. What it waits
  // for is in its promise.
  struct Slot {
    Handle coroutine;
    uint32_t generation = 1;
    uint32_t parent = kNone;
    uint32_t child = kNone;
    uint32_t previousOfOwner = kNone;
    uint32_t nextOfOwner = kNone;
    uint64_t ownerId = 0;  // 0: shared runner
    bool live = false;     // holds a routine (its frame exists)
  };
  struct Entry {
    uint32_t index;
    uint32_t generation;
  };

  void OnComponentDeactivated(Component& component) override;

  uint32_t Allocate(Handle coroutine, uint32_t parent, bool owned, uint64_t ownerId, const Object* owner);
  Promise& PromiseOf(uint32_t index) const { return slots_[index].coroutine.promise(); }
  void LinkOwner(uint32_t index);
  void UnlinkOwner(uint32_t index);
  void StopOwner(uint64_t ownerId);
  void StopSlot(uint32_t index);
  void TryDestroy(uint32_t index);
  /// Resumes a routine, then the routines waiting for it if it ended.
  void Run(uint32_t index);
  /// After a step that stopped or ended the routine: destroys it and returns
  /// the routine to resume next (its waiting parent), or kNone.
  uint32_t AfterStep(uint32_t index);
  void RunFrameWaits();
  void RunEndOfFrameWaits();
  void Compact();

  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
  std::vector<Handle> active_;  // the walk list, in start order; null where a routine ended
  std::vector<Entry> endOfFrame_;
  std::vector<Entry> endOfFrameRunning_;
  // Owner id -> first slot of its list, sorted by id: a flat list, so that a
  // new owner allocates nothing once Reserve made room (ids grow, so it
  // mostly appends).
  std::vector<std::pair<uint64_t, uint32_t>> ownerHeads_;
  using OwnerHead = std::vector<std::pair<uint64_t, uint32_t>>::iterator;
  /// The first head whose id is not below ownerId; FindOwner: the owner's own, or end.
  OwnerHead OwnerBound(uint64_t ownerId);
  OwnerHead FindOwner(uint64_t ownerId);
  size_t running_ = 0;
  size_t stale_ = 0;  // null entries of active_
};

}  // namespace korvo
