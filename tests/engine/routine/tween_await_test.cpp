// Tween handles through the polling contract: awaited by routines and tasks,
// ending the wait when the tween completes, is killed or loses its target.
#include <gtest/gtest.h>

#include "engine/routine/routine.h"
#include "engine/routine/task.h"
#include "engine/tween/tweens.h"
#include "engine/world/game_object.h"
#include "engine/world/time.h"
#include "engine/world/world.h"

namespace korvo {
namespace {

class AwaitHost : public Component {};

Routine AwaitTween(Tween tween, int64_t* resumedAt) {
  co_await tween;
  *resumedAt = Time::FrameCount();
}

Task<> AwaitTweenAndTask(Tween tween, Task<> task, int64_t* resumedAt) {
  co_await WhenAll(tween, task);
  *resumedAt = Time::FrameCount();
}

Task<> FramesTask(int frames) {
  for (int i = 0; i < frames; ++i) co_await NextFrame();
}

TEST(TweenAwaitTest, CompletedKilledOrOrphanedTweensEndTheWait) {
  World world;
  world.SetFixedFrameTime(0.1);
  world.Frame(0);
  AwaitHost* host = GameObject::Create("AwaitHost")->AddComponent<AwaitHost>();
  GameObject* moving = GameObject::Create("Moving");
  GameObject* doomed = GameObject::Create("Doomed");
  Tween completes = Tweens::Move(moving->GetTransform(), glm::vec3(1, 0, 0), 0.3f);
  Tween killed = Tweens::Move(moving->GetTransform(), glm::vec3(0, 1, 0), 5.0f);
  Tween orphaned = Tweens::Move(doomed->GetTransform(), glm::vec3(0, 0, 1), 5.0f);
  int64_t completedAt = -1, killedAt = -1, allAt = -1;
  const int64_t start = Time::FrameCount();
  StartRoutine(*host, AwaitTween(completes, &completedAt));
  StartRoutine(*host, AwaitTween(killed, &killedAt));
  AwaitTweenAndTask(orphaned, FramesTask(1), &allAt);

  world.Frame(0);
  killed.Kill();
  Object::DestroyImmediate(doomed);
  world.Frame(0);
  EXPECT_EQ(killedAt, start + 2);
  EXPECT_EQ(allAt, start + 2);
  for (int i = 0; i < 3; ++i) world.Frame(0);
  // Tweens advance after routines: a tween ending in frame N is seen in N + 1.
  EXPECT_EQ(completedAt, start + 4);
}

}  // namespace
}  // namespace korvo
