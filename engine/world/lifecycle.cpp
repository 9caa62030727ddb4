/*
 * Moves components through created, enabled, disabled and destroyed, and keeps the world's frame
 * lists and start queue in step with that. Attached either activates a component at once or, while
 * a HookBatch is open, leaves it for the outermost batch to activate. State flags change before
 * the matching hook runs, so a hook that calls back in here finds the new state and does not run
 * twice.
 */
#include "engine/world/lifecycle.h"

#include <algorithm>

#include "engine/world/game_object.h"
#include "engine/world/world.h"

namespace korvo {

void ComponentLifecycle::Attached(Component& component) {
  World& world = *component.GetGameObject()->GetWorld();
  if (world.hookBatchDepth_ > 0) {
    world.pendingCreation_.emplace_back(&component);
    return;
  }
  if (component.GetGameObject()->ActiveInHierarchy()) Activate(component);
}

// OnCreated is game code and may destroy the component or deactivate its object, so both are
// checked again before enabling.
void ComponentLifecycle::Activate(Component& component) {
  Ref<Component> alive(&component);
  if (!component.created_ && !component.destroyed_) {
    component.created_ = true;
    component.OnCreated();
  }
  if (alive && component.GetGameObject()->ActiveInHierarchy()) Enable(component);
}

void ComponentLifecycle::Enable(Component& component) {
  GameObject* object = component.GetGameObject();
  if (component.enabledState_ || !component.enabled_ || component.destroyed_ || !component.created_ ||
      !object->ActiveInHierarchy())
    return;
  World& world = *object->GetWorld();
  component.enabledState_ = true;
  // Frame lists hold only started components, so the hot walk needs no check.
  if (component.started_)
    JoinFrameLists(component);
  else
    world.startQueue_.Add(&component);
  component.OnEnabled();
}

void ComponentLifecycle::JoinFrameLists(Component& component) {
  World& world = *component.GetGameObject()->GetWorld();
  if (component.hooks_ & kHookEveryFrame) world.everyFrame_.Add(&component);
  if (component.hooks_ & kHookLateFrame) world.lateFrame_.Add(&component);
}

void ComponentLifecycle::Disable(Component& component) {
  if (!component.enabledState_) return;
  component.enabledState_ = false;
  LeaveLists(component);
  component.OnDisabled();
}

void ComponentLifecycle::LeaveLists(Component& component) {
  World& world = *component.GetGameObject()->GetWorld();
  world.everyFrame_.Remove(&component);
  world.lateFrame_.Remove(&component);
  world.startQueue_.Remove(&component);
}

// Disabling and NotifyDeactivated may each end the component's life, or run this function again
// from inside, hence the repeated checks. OnDestroyed is skipped for a component that never got
// OnCreated.
void ComponentLifecycle::RunDestroyHooks(Component& component) {
  if (component.destroyed_) return;
  Ref<Component> alive(&component);
  Disable(component);
  if (!alive || component.destroyed_) return;
  component.destroyed_ = true;
  component.GetGameObject()->GetWorld()->NotifyDeactivated(component);
  if (!alive) return;
  if (component.created_) component.OnDestroyed();
}

HookBatch::HookBatch(World& world) : world_(world) { ++world_.hookBatchDepth_; }

HookBatch::~HookBatch() {
  if (--world_.hookBatchDepth_ > 0) return;
  // The queue is moved out first because hooks run below may attach components or open batches of
  // their own, which would change it during the walk.
  std::vector<RefBase> pending = std::move(world_.pendingCreation_);
  world_.pendingCreation_.clear();
  std::stable_sort(pending.begin(), pending.end(), [](const RefBase& a, const RefBase& b) {
    const auto* left = static_cast<Component*>(a.GetObject());
    const auto* right = static_cast<Component*>(b.GetObject());
    // Dead references sort last, which keeps the ordering consistent. Priorities 5, -1, 5 run as
    // -1, then the two 5s in queue order.
    if (!left || !right) return left != nullptr && right == nullptr;
    return left->ExecutionPriority() < right->ExecutionPriority();
  });
  // Each reference is read again here, as an earlier hook may have destroyed the component. One on
  // an inactive object leaves the queue with created_ still false, so a later Activate can still
  // create it.
  for (const RefBase& ref : pending) {
    auto* component = static_cast<Component*>(ref.GetObject());
    if (component && component->GetGameObject()->ActiveInHierarchy())
      ComponentLifecycle::Activate(*component);
  }
}

}  // namespace korvo
