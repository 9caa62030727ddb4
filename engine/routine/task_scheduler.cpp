#include "engine/routine/task_scheduler.h"

#include <exception>
#include <string>

#include "engine/core/log.h"
#include "engine/routine/routine_scheduler.h"
#include "engine/routine/task.h"
#include "engine/routine/wait_clock.h"

namespace korvo {

namespace detail {

void SuspendTask(TaskScheduler*& scheduler, std::coroutine_handle<> task, const Wait& wait) {
  if (!scheduler) scheduler = &World::Current().Module<TaskScheduler>();
  scheduler->Suspend(task, wait);
}

void LogTaskException(const std::exception_ptr& error) noexcept {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& exception) {
    Log::Exception("Task ended by an exception: {}", exception.what());
  } catch (...) {
    Log::Exception("Task ended by an unknown exception");
  }
}

}  // namespace detail

TaskScheduler::TaskScheduler(World& world) : WorldModule(world) {
  // The routine module subscribes first, so that at the end of a frame
  // routines always resume before tasks, whichever module was needed first.
  world.Module<RoutineScheduler>();
  world.Subscribe(FramePhase::Tasks, this);
  world.Subscribe(FramePhase::EndOfFrame, this);
}

TaskScheduler::~TaskScheduler() {
  GetWorld().Unsubscribe(this);
  // Destroying a frame may run destructors that start tasks: repeat a few times.
  std::vector<Entry> doomed;
  for (int round = 0; round < 8 && WaitingCount() > 0; ++round) {
    doomed.clear();
    doomed.swap(waiting_);
    doomed.insert(doomed.end(), endOfFrame_.begin(), endOfFrame_.end());
    endOfFrame_.clear();
    for (const Entry& entry : doomed) entry.task.destroy();
  }
}

void TaskScheduler::Reserve(size_t tasks) {
  waiting_.reserve(tasks);
  next_.reserve(tasks);
  endOfFrame_.reserve(tasks);
  endOfFrameRunning_.reserve(tasks);
}

void TaskScheduler::Suspend(std::coroutine_handle<> task, const Wait& wait) {
  const Clock& clock = GetWorld().GetClock();
  // Written in place, field by field: copying a freshly built entry would
  // stall on store forwarding, and this runs for every waiting task each frame.
  Entry& entry = (wait.kind == WaitKind::EndOfFrame ? endOfFrame_ : *target_).emplace_back();
  entry.task = task;
  entry.context = wait.context;
  entry.isOver = wait.isOver;
  entry.frame = clock.frameCount;
  entry.kind = wait.kind;
  if (wait.kind == WaitKind::ScaledTime || wait.kind == WaitKind::RealTime)
    entry.end = detail::WaitEnd(wait, clock);
}

void TaskScheduler::OnPhase(FramePhase phase) {
  if (phase == FramePhase::Tasks)
    RunFrameWaits();
  else if (phase == FramePhase::EndOfFrame)
    RunEndOfFrameWaits();
}

void TaskScheduler::RunFrameWaits() {
  const Clock& clock = GetWorld().GetClock();
  const int64_t frame = clock.frameCount;
  // The walk rebuilds the list into `next_` in the same order: entries not
  // due are copied, and tasks that suspend again (or start) while it runs
  // land there too, after everything walked so far.
  next_.clear();
  target_ = &next_;
  for (size_t i = 0; i < waiting_.size(); ++i) {
    const Entry& entry = waiting_[i];
    bool ready = false;
    if (entry.frame < frame) {
      switch (entry.kind) {
        case WaitKind::ScaledTime:
        case WaitKind::RealTime:
          ready = detail::TimeReached(entry.kind, entry.end, clock);
          break;
        case WaitKind::Poll:
          ready = entry.isOver(entry.context);
          break;
        default:
          ready = true;
          break;
      }
    }
    if (ready)
      entry.task.resume();
    else
      next_.push_back(entry);
  }
  target_ = &waiting_;
  waiting_.swap(next_);
  next_.clear();
}

void TaskScheduler::RunEndOfFrameWaits() {
  endOfFrameRunning_.swap(endOfFrame_);
  for (size_t i = 0; i < endOfFrameRunning_.size(); ++i) endOfFrameRunning_[i].task.resume();
  endOfFrameRunning_.clear();
}

}  // namespace korvo
