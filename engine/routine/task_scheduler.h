#pragma once
// TaskScheduler: the world module that resumes suspended tasks once their
// waits are over, in the Tasks phase (frames, delays, predicates, pollables)
// and the EndOfFrame phase. Tasks reach it through their promises; game code
// never calls it. When the world ends, every task still waiting is
// destroyed, and with it every task awaiting it.
#include <coroutine>
#include <cstdint>
#include <vector>

#include "engine/routine/wait.h"
#include "engine/world/world.h"

namespace korvo {

class TaskScheduler final : public WorldModule {
 public:
  explicit TaskScheduler(World& world);
  ~TaskScheduler() override;

  void Suspend(std::coroutine_handle<> task, const Wait& wait);
  /// Tasks waiting on a frame, time, predicate or pollable.
  size_t WaitingCount() const { return waiting_.size() + endOfFrame_.size(); }
  /// Reserves room so that this many waiting tasks need no reallocation.
  void Reserve(size_t tasks);

  void OnPhase(FramePhase phase) override;

 private:
  struct Entry {
    std::coroutine_handle<> task;
    double end = 0.0;  // time waits: clock reading at which the wait is over
    void* context = nullptr;
    bool (*isOver)(void*) = nullptr;
    int64_t frame = 0;  // frame in which the wait began
    WaitKind kind = WaitKind::NextFrame;
  };
  void RunFrameWaits();
  void RunEndOfFrameWaits();

  std::vector<Entry> waiting_;
  std::vector<Entry> next_;                 // the list being rebuilt by the walk
  std::vector<Entry>* target_ = &waiting_;  // where a suspending task goes
  std::vector<Entry> endOfFrame_;
  std::vector<Entry> endOfFrameRunning_;
};

}  // namespace korvo
