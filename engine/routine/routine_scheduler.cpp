#include "engine/routine/routine_scheduler.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/log.h"
#include "engine/routine/wait_clock.h"
#include "engine/world/component.h"
#include "engine/world/game_object.h"

namespace korvo {

// ---- promise and awaiter glue ----------------------------------------------

namespace detail {

void RoutinePromise::unhandled_exception() const {
  if (scheduler_) static_cast<RoutineScheduler*>(scheduler_)->ReportException(slot_);
}

void QueueEndOfFrame(RoutineSchedulerBase& scheduler, uint32_t slot) {
  static_cast<RoutineScheduler&>(scheduler).QueueEndOfFrame(slot);
}

bool RoutineAwaiter::await_suspend(std::coroutine_handle<RoutinePromise> handle) {
  const RoutinePromise& promise = handle.promise();
  return static_cast<RoutineScheduler*>(promise.scheduler_)->StartChild(promise.slot_, std::move(routine_));
}

}  // namespace detail

// ---- free functions ---------------------------------------------------------

namespace {
/// Routines ahead of the walk whose frames are fetched early.
constexpr size_t kPrefetchDistance = 8;
constexpr size_t kCacheLine = 64;

RoutineScheduler* CurrentScheduler() {
  World* world = World::CurrentOrNull();
  return world ? world->FindModule<RoutineScheduler>() : nullptr;
}
}  // namespace

bool RoutineHandle::IsRunning() const {
  const RoutineScheduler* scheduler = CurrentScheduler();
  return scheduler && scheduler->IsRunning(*this);
}

RoutineHandle StartRoutine(Component& owner, Routine routine) {
  GameObject* object = owner.GetGameObject();
  if (!object) {
    Log::AssertFailure("Routine not started: the component belongs to no object");
    return {};
  }
  return object->GetWorld()->Module<RoutineScheduler>().Start(&owner, std::move(routine));
}

void StopRoutine(RoutineHandle& handle) {
  if (!handle) return;
  if (RoutineScheduler* scheduler = CurrentScheduler()) scheduler->Stop(handle);
  handle = {};
}

void StopAllRoutines(Component& owner) {
  GameObject* object = owner.GetGameObject();
  if (!object) return;
  if (auto* scheduler = object->GetWorld()->FindModule<RoutineScheduler>()) scheduler->StopAll(owner);
}

RoutineHandle StartSharedRoutine(Routine routine) {
  return World::Current().Module<RoutineScheduler>().Start(nullptr, std::move(routine));
}

void StopAllSharedRoutines() {
  if (RoutineScheduler* scheduler = CurrentScheduler()) scheduler->StopAllShared();
}

// ---- scheduler --------------------------------------------------------------

RoutineScheduler::RoutineScheduler(World& world)
    : WorldModule(world), RoutineSchedulerBase(world.GetClock()) {
  world.Subscribe(FramePhase::Routines, this);
  world.Subscribe(FramePhase::EndOfFrame, this);
  world.AddLifecycleListener(this);
}

RoutineScheduler::~RoutineScheduler() {
  GetWorld().RemoveLifecycleListener(this);
  GetWorld().Unsubscribe(this);
  // A destructor run by a stopped frame may start another routine: repeat a few times.
  for (int round = 0; round < 8 && running_ > 0; ++round)
    for (uint32_t i = 0; i < slots_.size(); ++i)
      if (slots_[i].live) StopSlot(i);
}

void RoutineScheduler::Reserve(size_t routines) {
  slots_.reserve(routines);
  waits_.reserve(routines);
  free_.reserve(routines);
  active_.reserve(routines);
  endOfFrame_.reserve(routines);
  endOfFrameRunning_.reserve(routines);
  ownerHeads_.reserve(routines);
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
  if (!routine) {
    Log::AssertFailure("Routine not started: it is empty (already started or moved from)");
    return {};
  }
  if (owner) {
    const GameObject* object = owner->GetGameObject();
    if (!object || !object->ActiveInHierarchy()) {
      Log::Warning("Routine not started: '{}' is inactive", owner->Name());
      return {};
    }
    World::WatchLifecycle(*owner);
  }
  const uint32_t index = Allocate(routine.Release(), kNone, owner != nullptr, owner ? owner->Id() : 0, owner);
  const RoutineHandle handle(this, index, slots_[index].generation);
  Run(index);
  return handle;
}

bool RoutineScheduler::StartChild(uint32_t parent, Routine child) {
  if (!child) return false;  // nothing to wait for
  const Promise& outer = PromiseOf(parent);
  if (outer.stopped_) return true;  // stopped earlier in this step: start nothing, just end
  const uint32_t index = Allocate(child.Release(), parent, outer.owned_, slots_[parent].ownerId,
                                  waits_[parent].owner.GetObject());
  slots_[parent].child = index;
  Run(index);
  Promise& after = PromiseOf(parent);
  if (after.stopped_) return true;                  // stays suspended; its step's end destroys it
  if (slots_[parent].child == kNone) return false;  // the child ended in its first step: go on at once
  after.kind_ = WaitKind::Child;
  after.frame_ = clock_.frameCount;
  return true;
}

uint32_t RoutineScheduler::Allocate(Handle coroutine, uint32_t parent, bool owned, uint64_t ownerId,
                                    const Object* owner) {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
    waits_.emplace_back();
  }
  Slot& slot = slots_[index];
  slot.coroutine = coroutine;
  slot.live = true;
  slot.parent = parent;
  slot.child = kNone;
  slot.ownerId = ownerId;
  Promise& promise = coroutine.promise();
  promise.scheduler_ = this;
  promise.slot_ = index;
  promise.kind_ = WaitKind::NextFrame;
  promise.frame_ = clock_.frameCount;
  promise.owned_ = owned;
  waits_[index].owner = RefBase(owner);
  waits_[index].activeIndex = static_cast<uint32_t>(active_.size());
  active_.push_back(coroutine);
  LinkOwner(index);
  ++running_;
  return index;
}

RoutineScheduler::OwnerHead RoutineScheduler::OwnerBound(uint64_t ownerId) {
  return std::lower_bound(
      ownerHeads_.begin(), ownerHeads_.end(), ownerId,
      [](const std::pair<uint64_t, uint32_t>& head, uint64_t id) { return head.first < id; });
}

RoutineScheduler::OwnerHead RoutineScheduler::FindOwner(uint64_t ownerId) {
  const OwnerHead it = OwnerBound(ownerId);
  return it != ownerHeads_.end() && it->first == ownerId ? it : ownerHeads_.end();
}

void RoutineScheduler::LinkOwner(uint32_t index) {
  Slot& slot = slots_[index];
  slot.previousOfOwner = kNone;
  const OwnerHead it = OwnerBound(slot.ownerId);
  if (it == ownerHeads_.end() || it->first != slot.ownerId) {
    slot.nextOfOwner = kNone;
    ownerHeads_.insert(it, {slot.ownerId, index});
    return;
  }
  slot.nextOfOwner = it->second;
  slots_[it->second].previousOfOwner = index;
  it->second = index;
}

void RoutineScheduler::UnlinkOwner(uint32_t index) {
  Slot& slot = slots_[index];
  if (slot.previousOfOwner != kNone) {
    slots_[slot.previousOfOwner].nextOfOwner = slot.nextOfOwner;
  } else {
    auto it = FindOwner(slot.ownerId);
    if (it != ownerHeads_.end()) {
      if (slot.nextOfOwner == kNone)
        ownerHeads_.erase(it);
      else
        it->second = slot.nextOfOwner;
    }
  }
  if (slot.nextOfOwner != kNone) slots_[slot.nextOfOwner].previousOfOwner = slot.previousOfOwner;
  slot.previousOfOwner = kNone;
  slot.nextOfOwner = kNone;
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
  if (IsRunning(handle)) StopSlot(handle.index_);
}

bool RoutineScheduler::IsRunning(const RoutineHandle& handle) const {
  if (handle.scheduler_ != this || handle.index_ >= slots_.size()) return false;
  const Slot& slot = slots_[handle.index_];
  return slot.live && slot.generation == handle.generation_;  // a stop changes the generation
}

void RoutineScheduler::StopAll(Component& owner) { StopOwner(owner.Id()); }

void RoutineScheduler::StopAllShared() { StopOwner(0); }

void RoutineScheduler::OnComponentDeactivated(Component& component) { StopOwner(component.Id()); }

void RoutineScheduler::StopOwner(uint64_t ownerId) {
  // Each stop unlinks the head; the bound guards against destructors that
  // keep starting routines on the same owner.
  const size_t bound = slots_.size() + 1;
  for (size_t i = 0; i < bound; ++i) {
    auto it = FindOwner(ownerId);
    if (it == ownerHeads_.end()) return;
    StopSlot(it->second);
  }
}

void RoutineScheduler::StopSlot(uint32_t index) {
  if (!slots_[index].live) return;
  Promise& promise = PromiseOf(index);
  if (promise.stopped_) return;
  promise.stopped_ = true;
  ++slots_[index].generation;
  --running_;
  UnlinkOwner(index);
  active_[waits_[index].activeIndex] = {};
  waits_[index].activeIndex = kNone;
  ++stale_;
  // The child goes first: it may use our locals.
  if (const uint32_t child = slots_[index].child; child != kNone) StopSlot(child);
  TryDestroy(index);
}

void RoutineScheduler::TryDestroy(uint32_t index) {
  Slot& slot = slots_[index];
  if (!slot.live) return;
  const Promise& promise = slot.coroutine.promise();
  if (!promise.stopped_ || promise.executing_ || slot.child != kNone) return;
  const Handle coroutine = slot.coroutine;
  const uint32_t parent = slot.parent;
  slot.live = false;
  slot.coroutine = {};
  slot.parent = kNone;
  waits_[index].owner.Reset();
  free_.push_back(index);
  coroutine.destroy();  // locals' destructors run here and may start or stop routines
  if (parent == kNone) return;
  Slot& waiting = slots_[parent];
  if (!waiting.live || waiting.child != index) return;
  waiting.child = kNone;  // a parent still running resumes (see Run and RunFrameWaits)
  if (PromiseOf(parent).stopped_) TryDestroy(parent);
}

void RoutineScheduler::QueueEndOfFrame(uint32_t index) {
  endOfFrame_.push_back({index, slots_[index].generation});
}

void RoutineScheduler::Run(uint32_t index) {
  for (;;) {
    const Handle coroutine = slots_[index].coroutine;
    Promise& promise = coroutine.promise();  // the frame does not move, slots_ may
    promise.executing_ = true;
    coroutine.resume();
    promise.executing_ = false;
    if (!promise.stopped_ && !coroutine.done()) {
      promise.frame_ = clock_.frameCount;  // waiting again, from this frame on
      return;
    }
    index = AfterStep(index);
    if (index == kNone) return;
  }
}

uint32_t RoutineScheduler::AfterStep(uint32_t index) {
  const Promise& promise = PromiseOf(index);
  if (promise.stopped_) {
    TryDestroy(index);
    return kNone;
  }
  const uint32_t parent = slots_[index].parent;
  StopSlot(index);  // ended
  if (parent == kNone || !slots_[parent].live || slots_[parent].child != kNone) return kNone;
  const Promise& waiting = PromiseOf(parent);
  if (waiting.stopped_ || waiting.executing_ || waiting.kind_ != WaitKind::Child) return kNone;
  return parent;  // the outer routine goes on in the same step
}

void RoutineScheduler::OnPhase(FramePhase phase) {
  if (phase == FramePhase::Routines)
    RunFrameWaits();
  else if (phase == FramePhase::EndOfFrame)
    RunEndOfFrameWaits();
}

void RoutineScheduler::RunFrameWaits() {
  const int64_t frame = clock_.frameCount;
  // Routines started during the walk are appended; they began waiting in
  // this frame and are not due before the next one.
  const size_t count = active_.size();
  for (size_t i = 0; i < count; ++i) {
    // Frames lie apart in memory and the walk needs two cache lines of each
    // (the promise, then the resume point): ask for those a few routines ahead.
    if (i + kPrefetchDistance < count) {
      const auto* ahead = static_cast<const char*>(active_[i + kPrefetchDistance].address());
      __builtin_prefetch(ahead);
      __builtin_prefetch(ahead + kCacheLine);
    }
    const Handle coroutine = active_[i];
    if (!coroutine) continue;
    Promise& promise = coroutine.promise();
    if (promise.frame_ >= frame || promise.executing_) continue;
    if (promise.owned_ && !waits_[promise.slot_].owner.IsAlive()) {  // owner freed without a lifecycle report
      StopSlot(promise.slot_);
      continue;
    }
    if (promise.kind_ != WaitKind::NextFrame) {  // the commonest wait needs no test
      bool ready = false;
      switch (promise.kind_) {
        case WaitKind::ScaledTime:
        case WaitKind::RealTime:
          ready = detail::TimeReached(promise.kind_, waits_[promise.slot_].end, clock_);
          break;
        case WaitKind::Poll:
          // User code that may stop this very routine, while the awaiter it
          // runs in lives in the frame: count it as executing meanwhile.
          promise.executing_ = true;
          ready = waits_[promise.slot_].poll.isOver(waits_[promise.slot_].poll.context);
          promise.executing_ = false;
          if (promise.stopped_) {
            TryDestroy(promise.slot_);
            continue;
          }
          break;
        case WaitKind::Child:
          ready = slots_[promise.slot_].child == kNone;  // the child was stopped on its own
          break;
        default:
          break;
      }
      if (!ready) continue;
    }
    // The common case inline: resume, and leave the rest to AfterStep only
    // when the step stopped or ended the routine. The new wait keeps the old
    // frame_: the walk is past this entry and will not see it again before
    // the next frame.
    promise.executing_ = true;
    coroutine.resume();
    promise.executing_ = false;
    if (promise.stopped_ || coroutine.done()) {
      if (const uint32_t next = AfterStep(promise.slot_); next != kNone) Run(next);
    }
  }
  // Holes cost a test each; squeeze them out once they are a fair share.
  if (stale_ > 0 && stale_ * 8 >= active_.size()) Compact();
}

void RoutineScheduler::RunEndOfFrameWaits() {
  // Waits registered while this list runs belong to the next frame's end.
  endOfFrameRunning_.swap(endOfFrame_);
  for (size_t i = 0; i < endOfFrameRunning_.size(); ++i) {
    const Entry entry = endOfFrameRunning_[i];
    const Slot& slot = slots_[entry.index];
    if (!slot.live || slot.generation != entry.generation) continue;
    Promise& promise = slot.coroutine.promise();
    if (promise.stopped_ || promise.executing_ || promise.kind_ != WaitKind::EndOfFrame) continue;
    if (promise.owned_ && !waits_[entry.index].owner.IsAlive()) {
      StopSlot(entry.index);
      continue;
    }
    Run(entry.index);
  }
  endOfFrameRunning_.clear();
}

void RoutineScheduler::Compact() {
  size_t kept = 0;
  for (const Handle coroutine : active_) {
    if (!coroutine) continue;
    waits_[coroutine.promise().slot_].activeIndex = static_cast<uint32_t>(kept);
    active_[kept++] = coroutine;
  }
  active_.resize(kept);
  stale_ = 0;
}

void RoutineScheduler::ReportException(uint32_t index) const {
  std::string what = "an unknown exception";
  try {
    throw;
  } catch (const std::exception& error) {
    what = error.what();
  } catch (...) {
  }
  if (const Object* owner = waits_[index].owner.GetObject())
    Log::Exception("Routine on '{}' ended by an exception: {}", owner->Name(), what);
  else
    Log::Exception("Routine ended by an exception: {}", what);
}

}  // namespace korvo
