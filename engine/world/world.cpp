/*
 * Runs one world frame by frame: scene loads and unloads, input, fixed steps, first-frame hooks,
 * every-frame hooks, routines, tasks and tweens, late hooks, rendering, then queued destroys.
 * Modules take part by subscribing to phases, while components are called from frame lists. Static
 * lookups go through current_, which Frame and the destructor point at this world while they work
 * and set again at the end.
 */
#include "engine/world/world.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/core/log.h"
#include "engine/world/application.h"
#include "engine/world/game_object.h"
#include "engine/world/lifecycle.h"
#include "engine/world/scene.h"
#include "engine/world/scene_manager.h"

namespace korvo {

World* World::current_ = nullptr;

namespace {
// At most this many physics steps per frame; a longer stall drops the rest.
constexpr int kMaxFixedStepsPerFrame = 5;
}  // namespace

World::World() : previous_(current_) {
  // Set before the members are made, so that code they run can already reach this world through
  // Current.
  current_ = this;
  scenes_ = std::make_unique<SceneManager>(*this);
  application_ = std::make_unique<Application>(*this);
}

World::~World() {
  World* outer = current_;
  current_ = this;  // hooks run during teardown see this world
  scenes_->DestroyAll();
  // Carries out destroys queued by the teardown hooks while modules and scenes still exist.
  FlushDestroyQueue();
  // Modules go in reverse creation order: later ones may use earlier ones.
  for (auto it = moduleOrder_.rbegin(); it != moduleOrder_.rend(); ++it) {
    for (auto& [type, module] : modules_) {
      if (module.get() == *it) {
        // Only the pointer is released; the entry stays as null until the clear below, so the map
        // is not changed while it is being walked.
        module.reset();
        break;
      }
    }
  }
  modules_.clear();
  scenes_.reset();
  // If this world was current when teardown began, the one before it takes over; otherwise the
  // other current world is left in place.
  current_ = outer == this ? previous_ : outer;
}

World& World::Current() {
  if (!current_) {
    std::fputs("korvo: no world exists; create a korvo::World before using the engine\n", stderr);
    std::abort();
  }
  return *current_;
}

void World::Subscribe(FramePhase phase, WorldModule* module) {
  auto& list = phases_[static_cast<size_t>(phase)];
  // A module is listed once per phase, and modules run in the order they subscribed.
  if (std::find(list.begin(), list.end(), module) == list.end()) list.push_back(module);
}

void World::Unsubscribe(WorldModule* module) {
  for (auto& list : phases_) std::erase(list, module);
}

void World::AddLifecycleListener(LifecycleListener* listener) { lifecycleListeners_.push_back(listener); }

void World::RemoveLifecycleListener(LifecycleListener* listener) {
  std::erase(lifecycleListeners_, listener);
}

void World::WatchLifecycle(Component& component) { component.lifecycleWatched_ = true; }

void World::NotifyDeactivated(Component& component) {
  if (!component.lifecycleWatched_) return;
  // Indexed with the size read each time, so a listener may add another during the call without
  // breaking the loop.
  for (size_t i = 0; i < lifecycleListeners_.size(); ++i)
    lifecycleListeners_[i]->OnComponentDeactivated(component);
}

void World::RunPhase(FramePhase phase) {
  phase_ = phase;
  // Index loop: a module subscribing during its phase joins from the next frame.
  auto& list = phases_[static_cast<size_t>(phase)];
  const size_t count = list.size();
  // The second bound covers a list that shrinks because modules unsubscribe during the phase.
  for (size_t i = 0; i < count && i < list.size(); ++i) list[i]->OnPhase(phase);
}

void World::Reserve(size_t components) {
  everyFrame_.Reserve(components);
  lateFrame_.Reserve(components);
  startQueue_.Reserve(components);
}

void World::RunStarts() {
  startQueue_.ForEach([this](Component* component) {
    // Started once, when first enabled; a component that is disabled again
    // before its first frame keeps waiting.
    startQueue_.Remove(component);
    if (!component->enabledState_ || component->started_) return;
    // Set before the hook, so that the hook can't run a second time if the component is queued
    // again from inside it.
    component->started_ = true;
    Ref<Component> alive(component);
    component->OnBeforeFirstFrame();
    // The hook may destroy or disable its own component, so both are checked again before it joins
    // the frame lists.
    if (alive && component->enabledState_) ComponentLifecycle::JoinFrameLists(*component);
  });
}

void World::Frame(double realDeltaSeconds) {
  World* outer = current_;
  current_ = this;
  // A positive fixedFrameTime_ replaces the measured time, making every such frame equally long.
  const double delta = fixedFrameTime_ > 0.0 ? fixedFrameTime_ : realDeltaSeconds;
  clock_.frameCount += 1;
  clock_.BeginFrame(delta, clock_.realtimeSinceStartup + std::max(0.0, delta), fixedFrameTime_ <= 0.0);

  scenes_->Step();
  RunPhase(FramePhase::BeginFrame);
  RunPhase(FramePhase::Input);

  int steps = 0;
  // Read once, so a step length changed during a fixed step counts from the next frame.
  const double fixed = clock_.fixedDeltaTime;
  // With a step of 0.02 and 0.05 accumulated, two steps run and about 0.01 carries over.
  while (clock_.fixedAccumulator >= fixed && steps < kMaxFixedStepsPerFrame) {
    RunPhase(FramePhase::FixedStep);
    clock_.fixedAccumulator -= fixed;
    ++steps;
  }
  // After a stall at most one step is carried over. With 1.0 accumulated and a step of 0.02, five
  // steps leave 0.9, which is cut to 0.02 so that the backlog can't pile up.
  if (steps == kMaxFixedStepsPerFrame) clock_.fixedAccumulator = std::min(clock_.fixedAccumulator, fixed);
  RunPhase(FramePhase::AfterFixed);

  RunStarts();
  everyFrame_.ForEach([](Component* component) { component->OnEveryFrame(); });
  RunPhase(FramePhase::Routines);
  RunPhase(FramePhase::Tasks);
  RunPhase(FramePhase::Tweens);
  lateFrame_.ForEach([](Component* component) { component->OnLateFrame(); });
  if (renderingEnabled_) RunPhase(FramePhase::Render);
  RunPhase(FramePhase::EndOfFrame);
  FlushDestroyQueue();
  current_ = outer;
}

void World::FlushDestroyQueue() {
  // Destroys requested by destroy hooks are handled in the same flush.
  for (int round = 0; round < 16 && !destroyQueue_.empty(); ++round) {
    // After the swap new requests go to the other vector, so the one being walked doesn't change.
    destroying_.swap(destroyQueue_);
    for (RefBase& ref : destroying_)
      if (Object* object = ref.GetObject()) Object::DestroyImmediate(object);
    destroying_.clear();
  }
}

template <class F>
void World::ForEachCreatedComponent(uint32_t hook, F&& function) {
  // Targets are collected first and called afterwards, so that hooks can create or destroy objects
  // without breaking the walk. Those destroyed meanwhile are skipped.
  std::vector<Ref<Component>> targets;
  for (Scene* scene : scenes_->SearchableScenes()) {
    // Pushed in reverse so that the first root is popped first; children are handled the same way,
    // giving depth-first order.
    std::vector<Transform*> stack(scene->Roots().rbegin(), scene->Roots().rend());
    while (!stack.empty()) {
      Transform* next = stack.back();
      stack.pop_back();
      GameObject* object = next->GetGameObject();
      // Skipping here also leaves out the whole subtree, as the children are never pushed.
      if (!object->ActiveInHierarchy()) continue;
      for (const auto& component : object->Components())
        if ((component->hooks_ & hook) && component->created_ && !component->destroyed_)
          targets.emplace_back(component.get());
      const auto& children = next->Children();
      for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
    }
  }
  for (auto& target : targets)
    if (Component* component = target.Get()) function(*component);
}

void World::NotifyPause(bool paused) {
  ForEachCreatedComponent(kHookPause,
                          [paused](Component& component) { component.OnApplicationPaused(paused); });
}

void World::NotifyQuit() {
  ForEachCreatedComponent(kHookQuit, [](Component& component) { component.OnApplicationQuit(); });
}

}  // namespace korvo
