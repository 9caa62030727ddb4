#pragma once
// The rules that decide when a component's hooks run. Internal to the engine:
// game code only sees the hooks themselves.
#include "engine/world/component.h"

namespace korvo {

class World;

class ComponentLifecycle {
 public:
  /// A component was attached: run its creation hooks now, or queue them while a batch is open.
  static void Attached(Component& component);
  /// Creation hook once, then the enabled hook when the object is active and the component enabled.
  static void Activate(Component& component);
  static void Enable(Component& component);
  static void Disable(Component& component);
  /// After its first-frame hook a component enters the every-frame and late lists.
  static void JoinFrameLists(Component& component);
  /// Disabled and destroyed hooks (each at most once); the component stays attached.
  static void RunDestroyHooks(Component& component);
  /// Leaves every frame list of its world (before the component is freed).
  static void LeaveLists(Component& component);
};

/// While a batch is open, creation hooks wait; closing the outermost batch runs
/// them in execution-priority order (stable, so tree order breaks ties).
class HookBatch {
 public:
  explicit HookBatch(World& world);
  ~HookBatch();
  HookBatch(const HookBatch&) = delete;
  HookBatch& operator=(const HookBatch&) = delete;

 private:
  World& world_;
};

}  // namespace korvo
