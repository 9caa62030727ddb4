/*
 * Checks how a sequence lays its children out on one timeline: appended in turn, joined to start
 * with the previous entry, or inserted at a set time. The tests build sequences from linear moves,
 * callbacks and intervals, step the 0.1 s clock and compare positions and event order at known
 * times. They also cover loops, kills, nesting and a child's dependence on its sequence. Children
 * are added before the first frame, as a playing sequence refuses new ones.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/world/transform.h"
#include "tests/engine/tween/tween_fixture.h"
#include "tests/support/expected_log.h"

namespace korvo {
namespace {
using korvo::testing::ExpectedAsserts;

// Adds a second object, so that two children can move at once and be told apart. MoveX is linear,
// which keeps each expected value a plain fraction of the way; it also sends y and z to 0.
class SequenceTest : public testing::TweenFixture {
 protected:
  SequenceTest() { other = GameObject::Create("Other"); }
  float OtherX() const { return other->GetTransform()->LocalPosition().x; }
  Tween MoveX(GameObject* object, float x, float duration) {
    return Tweens::LocalMove(object->GetTransform(), {x, 0, 0}, duration).SetEase(Ease::Linear);
  }
  GameObject* other = nullptr;
};

TEST_F(SequenceTest, AppendPlaysInTurnAndJoinTogether) {
  Sequence sequence = Tweens::CreateSequence()
                          .Append(MoveX(box, 10, 0.2f))
                          .Join(MoveX(other, 10, 0.2f))
                          .Append(MoveX(box, 0, 0.2f));
  EXPECT_FLOAT_EQ(sequence.Duration(), 0.4f);
  // Each pair is the box's x and the other's x. The second append starts at 0.2 s, after the
  // joined pair, so the third frame has the box halfway back at 5 while the other rests at 10.
  const std::vector<std::pair<float, float>> expected = {{5, 5}, {10, 10}, {5, 10}, {0, 10}};
  for (size_t frame = 0; frame < expected.size(); ++frame) {
    Frames(1);
    EXPECT_NEAR(X(), expected[frame].first, 1e-4) << "frame " << frame;
    EXPECT_NEAR(OtherX(), expected[frame].second, 1e-4) << "frame " << frame;
  }
  EXPECT_TRUE(sequence.IsDone());
}

TEST_F(SequenceTest, InsertIntervalAndCallbacksKeepTheirTimes) {
  std::vector<std::string> events;
  int frame = 0;
  // The returned callback copies the text pointer, because the parameter is gone by the time it
  // runs, and reads the frame number by reference, so the event records the frame that fired it.
  auto at = [&](const char* what) { return [&, what] { events.push_back(what + std::to_string(frame)); }; };
  Sequence sequence = Tweens::CreateSequence()
                          .AppendInterval(0.2f)
                          .AppendCallback(at("callback@"))
                          .Insert(0.1f, MoveX(box, 10, 0.2f).OnComplete(at("move@")))
                          .InsertCallback(0.35f, at("late@"))
                          .OnComplete(at("done@"));
  // The last entry sets the length: interval to 0.2, move from 0.1 to 0.3, callback at 0.35. Frame
  // 4 stands at 0.4 s, so it fires both the late callback and the completion.
  EXPECT_FLOAT_EQ(sequence.Duration(), 0.35f);
  const std::vector<float> xs = {0, 5, 10, 10};
  for (frame = 1; frame <= 4; ++frame) {
    Frames(1);
    EXPECT_NEAR(X(), xs[frame - 1], 1e-4) << "frame " << frame;
  }
  EXPECT_EQ(events, (std::vector<std::string>{"callback@2", "move@3", "late@4", "done@4"}));
}

TEST_F(SequenceTest, JoinAfterAnIntervalStartsWithIt) {
  // The tray's gap closing: an interval, every slide joined to it.
  Sequence sequence =
      Tweens::CreateSequence().AppendInterval(0.25f).Join(MoveX(box, 4, 0.25f)).Join(MoveX(other, 8, 0.25f));
  EXPECT_FLOAT_EQ(sequence.Duration(), 0.25f);
  Frames(1);
  // 0.1 s of 0.25 s is 0.4 of the way: 1.6 of 4 and 3.2 of 8. Moves placed after the interval
  // would still be at 0.
  EXPECT_NEAR(X(), 1.6f, 1e-4);
  EXPECT_NEAR(OtherX(), 3.2f, 1e-4);
  Frames(2);
  EXPECT_TRUE(sequence.IsDone());
  EXPECT_FLOAT_EQ(X(), 4.0f);
}

TEST_F(SequenceTest, LoopsRewindChildrenOrPlayThemBackwards) {
  for (LoopType type : {LoopType::Restart, LoopType::Yoyo}) {
    BoxTransform()->SetLocalPosition({0, 0, 0});
    std::vector<float> xs;
    int callbacks = 0;
    Sequence sequence = Tweens::CreateSequence()
                            .Append(MoveX(box, 10, 0.2f))
                            .Append(MoveX(box, 20, 0.2f))
                            .AppendCallback([&] { ++callbacks; })
                            .SetLoops(2, type)
                            .OnUpdate([&] { xs.push_back(X()); });
    Frames(8);
    EXPECT_TRUE(sequence.IsDone());
    // A round lasts 0.4 s, four frames. Restart plays 0 to 20 twice; Yoyo runs the second round
    // backwards from 20 to 0, so the callback at the round's end is passed forwards just once.
    const std::vector<float> expected = type == LoopType::Restart
                                            ? std::vector<float>{5, 10, 15, NAN, 5, 10, 15, 20}
                                            : std::vector<float>{5, 10, 15, 20, 15, 10, 5, 0};
    ASSERT_EQ(xs.size(), expected.size());
    // NaN: the round boundary, where either end is right.
    for (size_t i = 0; i < xs.size(); ++i) {
      if (!std::isnan(expected[i])) {
        EXPECT_NEAR(xs[i], expected[i], 1e-3) << "frame " << i;
      }
    }
    EXPECT_EQ(callbacks, type == LoopType::Restart ? 2 : 1) << "callbacks fire on forward passes";
  }
}

TEST_F(SequenceTest, KillWithCompleteRunsTheRestInOrder) {
  std::vector<std::string> events;
  Sequence sequence = Tweens::CreateSequence()
                          .Append(MoveX(box, 10, 0.2f).OnComplete([&] { events.push_back("first"); }))
                          .AppendCallback([&] { events.push_back("callback"); })
                          .Append(MoveX(box, 30, 0.2f).OnComplete([&] { events.push_back("second"); }))
                          .SetTarget(other)
                          .OnComplete([&] { events.push_back("sequence"); });
  Frames(1);
  // Both children move the box, yet the sequence is found through the target set on it. The kill
  // comes halfway through the first child and still plays the remaining entries.
  EXPECT_EQ(Tweens::Kill(other, true), 1);
  EXPECT_FLOAT_EQ(X(), 30.0f);
  EXPECT_EQ(events, (std::vector<std::string>{"first", "callback", "second", "sequence"}));
  EXPECT_TRUE(sequence.IsDone());

  // Without completion nothing more happens.
  events.clear();
  Sequence quiet =
      Tweens::CreateSequence().Append(MoveX(box, 0, 0.2f)).AppendCallback([&] { events.push_back("x"); });
  Frames(1);
  quiet.Kill();
  Frames(3);
  EXPECT_TRUE(events.empty());
  EXPECT_NEAR(X(), 15.0f, 1e-4);
}

TEST_F(SequenceTest, TheSequenceOwnsItsChildren) {
  Tween child = MoveX(box, 10, 0.2f);
  Sequence sequence = Tweens::CreateSequence().Append(child).Append(MoveX(other, 5, 0.2f));
  LogCapture log;
  EXPECT_EQ(Tweens::Kill(BoxTransform()), 0) << "a child is not killed by its own target";
  child.Kill();
  EXPECT_TRUE(log.Contains(LogType::Warning, "sequence"));
  Frames(2);
  EXPECT_TRUE(child.IsDone()) << "a child is done once it has played its part";
  EXPECT_FALSE(sequence.IsDone());
  ExpectedAsserts asserts;
  sequence.AppendCallback([] {}).AppendInterval(1);
  EXPECT_EQ(asserts.Count(), 2) << "a playing sequence refuses new children";
  Frames(2);
  // The two moves take 0.4 s, now used up. Had the 1 s interval been accepted, the sequence would
  // still be playing.
  EXPECT_TRUE(sequence.IsDone());
  EXPECT_FLOAT_EQ(OtherX(), 5.0f);
}

TEST_F(SequenceTest, ChildWithADestroyedTargetIsSkipped) {
  GameObject* doomed = GameObject::Create("Doomed");
  int completions = 0;
  Sequence sequence = Tweens::CreateSequence()
                          .Append(MoveX(doomed, 10, 0.2f).OnComplete([&] { ++completions; }))
                          .Join(MoveX(box, 10, 0.2f))
                          .OnComplete([&] { ++completions; });
  Frames(1);
  Object::DestroyImmediate(doomed);
  Frames(2);
  EXPECT_TRUE(sequence.IsDone());
  EXPECT_FLOAT_EQ(X(), 10.0f);
  EXPECT_EQ(completions, 1) << "only the sequence's own completion";
}

TEST_F(SequenceTest, NestedSequencesAndChildDelays) {
  Sequence inner = Tweens::CreateSequence().Append(MoveX(other, 10, 0.2f)).Append(MoveX(other, 0, 0.2f));
  Sequence outer = Tweens::CreateSequence()
                       .Append(MoveX(box, 10, 0.2f).SetDelay(0.1f))
                       .Append(inner)
                       .Join(MoveX(box, 0, 0.1f).SetLoops(2, LoopType::Yoyo));
  // Delay 0.1 plus move 0.2 gives 0.3, then the inner sequence adds 0.4. The joined yoyo takes two
  // rounds of 0.1 s, so it fits inside and adds nothing.
  EXPECT_FLOAT_EQ(outer.Duration(), 0.7f);
  Frames(3);
  EXPECT_NEAR(X(), 10.0f, 1e-4);
  EXPECT_NEAR(OtherX(), 0.0f, 1e-4);
  Frames(1);
  EXPECT_NEAR(X(), 0.0f, 1e-4);
  EXPECT_NEAR(OtherX(), 5.0f, 1e-4);
  Frames(1);
  EXPECT_NEAR(X(), 10.0f, 1e-4) << "the yoyo child came back";
  EXPECT_NEAR(OtherX(), 10.0f, 1e-4);
  Frames(2);
  EXPECT_NEAR(OtherX(), 0.0f, 1e-4);
  EXPECT_TRUE(outer.IsDone());
  EXPECT_TRUE(inner.IsDone());
}

}  // namespace
}  // namespace korvo
