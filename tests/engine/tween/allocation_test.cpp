/*
 * Checks that the tween system stops allocating once its storage has grown. StartRound creates a
 * varied set of tweens, and the test runs it once unmeasured, then counts allocations while tweens
 * only run, and again while they are created, killed and recycled. The order matters: growth has
 * to happen before a counting scope opens.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/world/transform.h"
#include "tests/engine/tween/tween_fixture.h"
#include "tests/support/counting_allocator.h"

namespace korvo {
namespace {

using AllocationTest = testing::TweenFixture;

// A round of typical game tweening: moves with callbacks, a punch, a shake
// and a sequence with a joined interval, children and a callback.
void StartRound(const std::vector<Transform*>& transforms, int& counter) {
  for (Transform* t : transforms) {
    Tweens::LocalMove(t, {1, 2, 3}, 0.3f).SetEase(Ease::OutBack).OnComplete([&counter] { ++counter; });
    // This callback captures a pointer besides the counter, so a larger closure than the others is
    // stored as well.
    Tweens::Scale(t, 0.5f, 0.2f).SetDelay(0.1f).OnUpdate([&counter, t] { counter += t != nullptr; });
  }
  Tweens::PunchScale(transforms[0], glm::vec3(0.25f), 0.3f, 4, 1);
  Tweens::ShakePosition(transforms[1], 0.3f, 1.0f);
  Tweens::CreateSequence()
      .AppendInterval(0.2f)
      .Join(Tweens::LocalRotate(transforms[2], {0, 90, 0}, 0.2f))
      .Append(Tweens::LocalMove(transforms[3], {0, 0, 0}, 0.1f))
      .AppendCallback([&counter] { ++counter; })
      .SetTarget(transforms[2]);
}

TEST_F(AllocationTest, RunningAndRestartingTweensAllocateNothing) {
  Tweens::Reserve(250, 100);
  // 350 is 250 + 100: the slots must have room for the reserved tweens and sequences together.
  EXPECT_GE(Tweens::Module().SlotCapacity(), 350u);
  EXPECT_GE(Tweens::Module().SequenceCapacity(), 100u);
  std::vector<Transform*> transforms;
  // StartRound indexes the first four transforms directly, so there must be at least four.
  for (int i = 0; i < 40; ++i) transforms.push_back(GameObject::Create("Item")->GetTransform());
  int counter = 0;
  StartRound(transforms, counter);  // warm-up: everything reaches its steady size
  Frames(5);
  Tweens::Value(0.0f, 1.0f, 10.0f, [&counter](float v) { counter += v > 2; }).SetLoops(-1);
  StartRound(transforms, counter);
  {
    ::korvo::testing::AllocationScope scope;
    Frames(2);
    EXPECT_EQ(scope.Allocations(), 0u) << "frames of running tweens";
  }
  Frames(5);
  {
    ::korvo::testing::AllocationScope scope;
    // Repeating the round makes later ones start after earlier tweens were killed or had frames to
    // run.
    for (int round = 0; round < 3; ++round) {
      StartRound(transforms, counter);
      Frames(2);
      Tweens::Kill(transforms[0], true);
      Frames(3);
    }
    EXPECT_EQ(scope.Allocations(), 0u) << "creating, killing and recycling after warm-up";
  }
  // Shows that callbacks really ran, so the zero counts do not come from idle tweens.
  EXPECT_GT(counter, 0);
}

}  // namespace
}  // namespace korvo
