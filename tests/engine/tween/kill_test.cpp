/*
 * Checks what becomes of running tweens when they are killed by target, by id or all at once, when
 * their target is destroyed, and when their own callbacks kill them. Each test starts tweens on
 * the fixture's 0.1 s clock, steps a known number of frames, ends some of them and compares
 * results such as the returned count, the handle's state, the position and the callbacks that ran.
 * Callbacks capture the test's locals by reference, so those locals have to outlive the last frame
 * that can call them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/world/transform.h"
#include "tests/engine/tween/tween_fixture.h"

namespace korvo {
namespace {

using KillTest = testing::TweenFixture;

TEST_F(KillTest, KillWithAndWithoutCompletion) {
  for (bool complete : {false, true}) {
    BoxTransform()->SetLocalPosition({0, 0, 0});
    std::vector<std::string> calls;
    Tween tween = Tweens::LocalMove(BoxTransform(), {10, 0, 0}, 0.4f)
                      .SetEase(Ease::Linear)
                      .OnComplete([&] { calls.push_back("complete"); })
                      .OnKill([&] { calls.push_back("kill"); });
    Frames(2);
    // Two frames are 0.2 s of 0.4 s, so the linear move stands at 5. Completing jumps to 10 and
    // runs the completion before the kill callback; a plain kill runs the kill callback alone.
    EXPECT_EQ(Tweens::Kill(BoxTransform(), complete), 1);
    EXPECT_TRUE(tween.IsDone());
    EXPECT_FALSE(Tweens::IsTweening(BoxTransform()));
    if (complete) {
      EXPECT_FLOAT_EQ(X(), 10.0f);
      EXPECT_EQ(calls, (std::vector<std::string>{"complete", "kill"}));
    } else {
      EXPECT_NEAR(X(), 5.0f, 1e-4) << "left where it was";
      EXPECT_EQ(calls, (std::vector<std::string>{"kill"})) << "no completion callbacks";
    }
    // Three frames outlast the 0.2 s that were left, so a tween that had survived the plain kill
    // would show here by reaching 10.
    Frames(3);
    EXPECT_FLOAT_EQ(X(), complete ? 10.0f : 5.0f);
  }
}

TEST_F(KillTest, KillAllHonoursCompleteForEveryTween) {
  std::vector<GameObject*> objects;
  int completions = 0;
  int started = 0;
  for (int i = 0; i < 5; ++i) {
    objects.push_back(GameObject::Create("Item"));
    Tweens::LocalMove(objects.back()->GetTransform(), {1.0f + i, 0, 0}, 1.0f)
        .SetDelay(i == 4 ? 5.0f : 0.0f)  // one still waiting: completes too
        .OnComplete([&, i] {
          ++completions;
          // A completion that starts a new tween: it survives the kill.
          if (i == 0) Tweens::LocalMove(box->GetTransform(), {7, 0, 0}, 0.1f).OnComplete([&] { ++started; });
        });
  }
  Sequence sequence = Tweens::CreateSequence().AppendCallback([&] { ++completions; }).AppendInterval(3);
  Frames(1);
  // Five moves and the sequence make 6. The move on the box, started by the first completion while
  // the kill is going on, isn't in that count.
  EXPECT_EQ(Tweens::KillAll(true), 6);
  EXPECT_EQ(completions, 6);
  EXPECT_TRUE(sequence.IsDone());
  for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(objects[i]->GetTransform()->LocalPosition().x, 1.0f + i);
  Frames(1);
  EXPECT_EQ(started, 1);
  EXPECT_FLOAT_EQ(X(), 7.0f);
}

TEST_F(KillTest, KillByIdLeavesOthers) {
  Tween first = Tweens::LocalMove(BoxTransform(), {1, 0, 0}, 1).SetId(42);
  Tween second = Tweens::Scale(BoxTransform(), 2.0f, 1).SetId(7);
  EXPECT_EQ(Tweens::KillById(42), 1);
  EXPECT_TRUE(first.IsDone());
  EXPECT_FALSE(second.IsDone());
  LogCapture log;
  EXPECT_EQ(Tweens::KillById(0), 0);
  EXPECT_TRUE(log.Contains(LogType::Warning, "id 0"));
}

TEST_F(KillTest, DestroyedTargetEndsItsTweenQuietly) {
  int calls = 0;
  GameObject* doomed = GameObject::Create("Doomed");
  Transform* transform = doomed->GetTransform();
  Tween tween = Tweens::LocalMove(transform, {1, 0, 0}, 0.5f)
                    .OnUpdate([&] { ++calls; })
                    .OnComplete([&] { ++calls; })
                    .OnKill([&] { ++calls; });
  GameObject* deferred = GameObject::Create("Deferred");
  Tween other = Tweens::Scale(deferred->GetTransform(), 3.0f, 0.5f).OnKill([&] { ++calls; });
  Frames(1);
  EXPECT_EQ(calls, 1);
  Object::DestroyImmediate(doomed);
  EXPECT_TRUE(tween.IsDone()) << "done as soon as the target is gone";
  Object::Destroy(deferred);
  Frames(1);  // the deferred destroy happens at the end of this frame, after the tweens
  // Ten frames are well past both 0.5 s durations: had either tween lived on, its callbacks would
  // have raised the count above 1.
  Frames(10);
  EXPECT_EQ(calls, 1) << "no update, completion or kill callback after the target is gone";
  EXPECT_TRUE(other.IsDone());
  EXPECT_EQ(Tweens::Module().RunningCount(), 0u);
  EXPECT_EQ(Tweens::Kill(transform), 0) << "a dangling pointer of a destroyed target matches nothing";
}

TEST_F(KillTest, CallbackThatKillsItsOwnTween) {
  int updates = 0;
  int completions = 0;
  Tween tween;
  // The handle is declared first and captured by reference, since the callback is built before the
  // assignment happens; it first runs in a later frame, when the handle is set.
  tween = Tweens::LocalMove(BoxTransform(), {1, 0, 0}, 0.5f).OnUpdate([&] {
    ++updates;
    tween.Kill();
  });
  tween.OnComplete([&] { ++completions; });
  Frames(5);
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(completions, 0);
  EXPECT_TRUE(tween.IsDone());

  // Completing from its own completion callback must not complete twice.
  Tween self;
  self = Tweens::Scale(BoxTransform(), 2.0f, 0.1f).OnComplete([&] {
    ++completions;
    self.Kill(true);
    Tweens::Kill(BoxTransform(), true);
  });
  Frames(2);
  EXPECT_EQ(completions, 1);
}

TEST_F(KillTest, CallbackThatStartsANewTweenOnTheSameTarget) {
  // The usual loop: when one move ends, kill what runs on the target and start the next.
  int rounds = 0;
  std::function<void()> next = [&] {
    if (++rounds == 3) return;
    // The tween that just completed is still inside its own callback here, and this kill must not
    // complete it again.
    Tweens::Kill(BoxTransform());
    Tweens::LocalMove(BoxTransform(), {static_cast<float>(rounds) * 10, 0, 0}, 0.2f).OnComplete([&] {
      next();
    });
  };
  Tweens::LocalMove(BoxTransform(), {1, 0, 0}, 0.2f).OnComplete([&] { next(); });
  Frames(2);
  // Still 1: the move to 10 was started by this frame's completion but makes no progress until the
  // next frame.
  EXPECT_FLOAT_EQ(X(), 1.0f);
  EXPECT_EQ(rounds, 1);
  Frames(2);
  EXPECT_FLOAT_EQ(X(), 10.0f);
  Frames(2);
  EXPECT_FLOAT_EQ(X(), 20.0f);
  EXPECT_EQ(rounds, 3);
  EXPECT_FALSE(Tweens::IsTweening(BoxTransform()));
}

}  // namespace
}  // namespace korvo
