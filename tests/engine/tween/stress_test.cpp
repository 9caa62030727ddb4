// Random mixes of starts, kills, completions, destroyed targets and callbacks
// that kill or start tweens, under the sanitizers: nothing may crash, and the
// module's count of running tweens must match the handles that are not done.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/core/log.h"
#include "engine/world/transform.h"
#include "tests/engine/tween/tween_fixture.h"

namespace korvo {
namespace {

using StressTest = testing::TweenFixture;

// Runs 3000 random steps, weighted in tenths: three start a tween, one builds a sequence, two
// kill, one may replace an object and three step a frame. The fixed seed makes a failing run
// repeatable.
TEST_F(StressTest, RandomOperationsKeepTheModuleConsistent) {
  Log::SetFilter(LogType::Error);  // the refused operations would flood the output
  std::mt19937 random(12345);
  // Gives 0 to count - 1. The count is the divisor and must not be 0, which is why the kill by
  // handle first checks that the list isn't empty.
  auto pick = [&](int count) { return static_cast<int>(random() % static_cast<unsigned>(count)); };
  std::vector<GameObject*> objects;
  for (int i = 0; i < 12; ++i) objects.push_back(GameObject::Create("Item"));
  std::vector<TweenHandleBase> handles;
  auto target = [&]() -> Transform* {
    GameObject* object = objects[pick(static_cast<int>(objects.size()))];
    return object ? object->GetTransform() : nullptr;
  };
  auto makeTween = [&]() -> Tween {
    Transform* t = target();
    // Lengths run from 0 to 0.35 s, so zero-length tweens are in the mix.
    const float duration = 0.05f * static_cast<float>(pick(8));
    switch (pick(5)) {
      case 0:
        return Tweens::LocalMove(t, {1, 2, 3}, duration).SetLoops(pick(3) + 1, LoopType::Yoyo);
      case 1:
        return Tweens::Scale(t, 2.0f, duration).SetDelay(0.1f).OnComplete([&] { Tweens::Kill(target()); });
      case 2:
        return Tweens::PunchScale(t, glm::vec3(0.3f), duration);
      case 3:
        return Tweens::LocalRotate(t, {0, 90, 0}, duration).OnUpdate([&] {
          if (pick(10) == 0) Tweens::LocalMove(target(), {0, 0, 0}, 0.1f);
        });
      default:
        return Tweens::ShakePosition(t, duration, 1.0f);
    }
  };
  for (int step = 0; step < 3000; ++step) {
    switch (pick(10)) {
      case 0:
      case 1:
      case 2:
        handles.push_back(makeTween());
        break;
      case 3: {
        Sequence sequence = Tweens::CreateSequence().Append(makeTween()).Join(makeTween());
        // The callback may kill all tweens, its own sequence among them, while that sequence is
        // being played.
        sequence.AppendCallback([&] { Tweens::KillAll(pick(2) == 0); }).Insert(0.1f, makeTween());
        handles.push_back(sequence.SetTarget(target()).SetLoops(pick(2) + 1));
        break;
      }
      case 4:
        Tweens::Kill(target(), pick(2) == 0);
        break;
      case 5:
        if (!handles.empty()) handles[pick(static_cast<int>(handles.size()))].Kill(pick(2) == 0);
        break;
      case 6: {
        const int index = pick(static_cast<int>(objects.size()));
        if (objects[index] && pick(4) == 0) {
          pick(2) ? Object::DestroyImmediate(objects[index]) : Object::Destroy(objects[index]);
          // The slot is refilled at once, so later picks don't get the destroyed object, even when
          // its destruction is deferred.
          objects[index] = GameObject::Create("Item");
        }
        break;
      }
      default:
        Frames(1);
        break;
    }
    if (step % 100 == 0) {
      size_t running = 0;
      for (const TweenHandleBase& handle : handles) running += handle.IsDone() ? 0 : 1;
      // A bound, not an equality: moves started by the update callbacks have no handle in this
      // list, yet they can be running in the module.
      EXPECT_LE(running, Tweens::Module().RunningCount());
    }
  }
  Tweens::KillAll(true);
  // A 0.1 s move started by an update callback while the kill was going on would need this frame
  // to finish.
  Frames(1);
  EXPECT_EQ(Tweens::Module().RunningCount(), 0u);
  for (const TweenHandleBase& handle : handles) EXPECT_TRUE(handle.IsDone());
  Log::SetFilter(LogType::Exception);
}

}  // namespace
}  // namespace korvo
