/*
 * Checks single tweens: property shortcuts, generic getter and setter tweens, easing, delay,
 * loops, pausing, time scale, callbacks and refused input. The tests start tweens, step frames of
 * known length and compare the value with the one that time should give. Nothing moves when a
 * tween is made; the first change comes in a later frame's tween phase, and the start value is
 * read when the tween begins, after its delay. A handle may outlive its tween and then just
 * reports it as done.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/world/time.h"
#include "engine/world/transform.h"
#include "tests/engine/tween/tween_fixture.h"
#include "tests/support/expected_log.h"

namespace korvo {
namespace {
using korvo::testing::ExpectedAsserts;

using testing::TweenFixture;
using TweenTest = TweenFixture;

TEST_F(TweenTest, MoveFollowsTheDefaultEaseAndEndsExactly) {
  int completions = 0;
  Tween tween = Tweens::LocalMove(BoxTransform(), {10, 0, 0}, 0.4f).OnComplete([&] { ++completions; });
  EXPECT_FLOAT_EQ(X(), 0.0f) << "a new tween waits for the frame's tween phase";
  Frames(1);
  // 0.1 s of 0.4 s is a quarter of the way; the quadratic ease-out turns that into 1 - 0.75 * 0.75
  // = 0.4375, so x is 4.375.
  EXPECT_NEAR(X(), 10 * Evaluate(Ease::OutQuad, 0.25f), 1e-4);
  EXPECT_FALSE(tween.IsDone());
  Frames(3);
  EXPECT_FLOAT_EQ(X(), 10.0f);
  EXPECT_TRUE(tween.IsDone());
  EXPECT_EQ(completions, 1);
  Frames(2);
  EXPECT_EQ(completions, 1);
}

// The arc starts where the object is when the tween starts (not where it was
// made), rises by its lift at the middle and lands exactly on the end.
TEST_F(TweenTest, ArcMoveStartsWhereTheObjectIsRisesByItsLiftAtTheMiddleAndLandsOnTheEnd) {
  Tween tween = Tweens::LocalMoveArc(BoxTransform(), {4, 0, 0}, {0, 2, -1}, 0.4f).SetEase(Ease::Linear);
  BoxTransform()->SetLocalPosition({2, 0, 0});
  Frames(2);
  const glm::vec3 middle = BoxTransform()->LocalPosition();
  // Halfway from 2 to 4 gives 3. A start read when the tween was made would have been 0 and given
  // 2.
  EXPECT_NEAR(middle.x, 3.0f, 1e-4);
  EXPECT_NEAR(middle.y, 2.0f, 1e-4);
  EXPECT_NEAR(middle.z, -1.0f, 1e-4);
  Frames(2);
  EXPECT_TRUE(tween.IsDone());
  const glm::vec3 end = BoxTransform()->LocalPosition();
  EXPECT_FLOAT_EQ(end.x, 4.0f);
  EXPECT_NEAR(end.y, 0.0f, 1e-6);
  EXPECT_NEAR(end.z, 0.0f, 1e-6);
}

// Frames of 1/128 s add up exactly in float, so each duration ends on a known
// frame: a tween that ends one frame (8 ms) early or late fails.
TEST_F(TweenTest, CompletesOnTheFrameThatReachesItsDurationAndNotBefore) {
  constexpr double kFrame = 1.0 / 128.0;
  world.SetFixedFrameTime(kFrame);
  struct Case {
    float duration;
    float delay;
  };
  for (const Case c : {Case{0.25f, 0.0f}, Case{0.5f, 0.0f}, Case{1.0f, 0.0f}, Case{0.5f, 0.25f}}) {
    SCOPED_TRACE(::testing::Message() << "duration " << c.duration << ", delay " << c.delay);
    BoxTransform()->SetLocalPosition({0, 0, 0});
    int completions = 0;
    Tween tween = Tweens::LocalMove(BoxTransform(), {10, 0, 0}, c.duration).SetDelay(c.delay).OnComplete([&] {
      ++completions;
    });
    // The step is a power of two, so the division is exact and the cast cuts nothing off: 0.25 s
    // gives 32 frames, 0.5 s plus 0.25 s of delay gives 96.
    const int frames = static_cast<int>((c.duration + c.delay) / kFrame);
    Frames(frames - 1);
    EXPECT_FALSE(tween.IsDone());
    EXPECT_EQ(completions, 0);
    // One frame short, the ease-out is very near the end but still below it: after 31 of 32 frames
    // x is about 9.99.
    EXPECT_LT(X(), 10.0f);
    Frames(1);
    EXPECT_TRUE(tween.IsDone());
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(X(), 10.0f);
  }
}

TEST_F(TweenTest, ShortcutsDriveTheirProperty) {
  GameObject* parent = GameObject::Create("Parent");
  parent->GetTransform()->SetLocalPosition({5, 0, 0});
  BoxTransform()->SetParent(parent->GetTransform(), false);

  Tweens::Move(BoxTransform(), {1, 2, 3}, 0.2f);
  Tweens::Scale(BoxTransform(), 2.0f, 0.2f);
  Tweens::LocalRotate(BoxTransform(), {0, 90, 0}, 0.2f).SetEase(Ease::InOutSine);
  Frames(2);
  const Transform* t = BoxTransform();
  EXPECT_NEAR(glm::length(t->Position() - glm::vec3(1, 2, 3)), 0.0f, 1e-4);
  EXPECT_NEAR(t->LocalPosition().x, -4.0f, 1e-4) << "Move works in world space";
  EXPECT_EQ(t->LocalScale(), glm::vec3(2.0f));
  EXPECT_NEAR(t->LocalEulerAngles().y, 90.0f, 1e-2);

  // Beyond360 turns a full circle; the fast way would stay put.
  BoxTransform()->SetLocalRotation(glm::quat(1, 0, 0, 0));
  Tweens::LocalRotate(BoxTransform(), {0, 0, 360}, 0.4f, RotateMode::Beyond360).SetEase(Ease::Linear);
  Frames(2);
  // Half of the full turn is 180 degrees. A quaternion and its negation are the same rotation, so
  // the sign of the dot product is dropped.
  EXPECT_NEAR(std::abs(glm::dot(BoxTransform()->LocalRotation(), EulerToQuat({0, 0, 180}))), 1.0f, 1e-4);
}

TEST_F(TweenTest, GenericGetterSetterAndValueTweens) {
  glm::vec4 colour(1, 0, 0, 1);
  Tweens::To([&] { return colour; }, [&](const glm::vec4& c) { colour = c; }, glm::vec4(0, 0, 1, 0), 0.2f)
      .SetEase(Ease::Linear);
  glm::vec2 anchored(0, -250);
  // How a UI shortcut looks: the x of an anchored position alone, bound to a target.
  Tweens::To(
      box, [&] { return anchored.x; }, [&](float x) { anchored.x = x; }, 100.0f, 0.2f);
  std::vector<float> values;
  Tweens::Value(1.0f, 0.0f, 0.2f, [&](float v) { values.push_back(v); }).SetEase(Ease::Linear);
  Frames(1);
  EXPECT_NEAR(colour.r, 0.5f, 1e-5);
  EXPECT_NEAR(colour.a, 0.5f, 1e-5);
  Frames(1);
  EXPECT_EQ(colour, glm::vec4(0, 0, 1, 0));
  EXPECT_EQ(anchored, glm::vec2(100, -250));
  // One setter call a frame: halfway from 1 to 0, then exactly the end.
  ASSERT_EQ(values.size(), 2u);
  EXPECT_NEAR(values[0], 0.5f, 1e-5);
  EXPECT_EQ(values[1], 0.0f);
}

// Stands in for a UI component: a property with a getter and a setter.
class Fader : public Component {
 public:
  float Alpha() const { return alpha_; }
  void SetAlpha(float alpha) { alpha_ = alpha; }

 private:
  float alpha_ = 1.0f;
};

TEST_F(TweenTest, PropertyTweensTargetTheirObject) {
  auto* fader = box->AddComponent<Fader>();
  Tweens::Property(fader, &Fader::Alpha, &Fader::SetAlpha, 0.0f, 0.2f).SetEase(Ease::Linear);
  Frames(1);
  EXPECT_NEAR(fader->Alpha(), 0.5f, 1e-5);
  EXPECT_TRUE(Tweens::IsTweening(fader));
  // Kill finds the tween by the component it was made from, and completing puts alpha at the end
  // value though half of the time was left.
  EXPECT_EQ(Tweens::Kill(fader, true), 1);
  EXPECT_EQ(fader->Alpha(), 0.0f);

  ExpectedAsserts asserts;
  // A null target raises an assert and yields a handle that is already done. The cast is there
  // because a bare nullptr names no component type.
  EXPECT_TRUE(
      Tweens::Property(static_cast<Fader*>(nullptr), &Fader::Alpha, &Fader::SetAlpha, 1.0f, 1).IsDone());
  EXPECT_TRUE(Tweens::Move(nullptr, {}, 1).IsDone());
  EXPECT_EQ(asserts.Count(), 2);
}

TEST_F(TweenTest, DelayHoldsTheStartAndCapturesItLate) {
  Tween tween = Tweens::LocalMove(BoxTransform(), {10, 0, 0}, 0.2f).SetEase(Ease::Linear).SetDelay(0.2f);
  Frames(1);
  BoxTransform()->SetLocalPosition({2, 0, 0});  // moved during the delay: the tween starts from here
  Frames(1);
  // The 0.2 s delay has just run out, so the move stands at its start. The next frame is halfway
  // from 2 to 10, which is 6.
  EXPECT_NEAR(X(), 2.0f, 1e-4);
  Frames(1);
  EXPECT_NEAR(X(), 6.0f, 1e-4);
  Frames(1);
  EXPECT_FLOAT_EQ(X(), 10.0f);
  EXPECT_TRUE(tween.IsDone());
}

TEST_F(TweenTest, ZeroAndNegativeDurationsJumpToTheEndAtTheNextFrame) {
  for (float duration : {0.0f, -1.0f}) {
    BoxTransform()->SetLocalPosition({0, 0, 0});
    LogCapture log;
    int completions = 0;
    Tween tween = Tweens::LocalMove(BoxTransform(), {3, 0, 0}, duration).OnComplete([&] { ++completions; });
    // Zero is a valid length; a negative one ends the same way but logs a warning.
    EXPECT_EQ(log.Count(LogType::Warning), duration < 0 ? 1 : 0) << duration;
    EXPECT_FLOAT_EQ(X(), 0.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(X(), 3.0f) << duration;
    EXPECT_TRUE(tween.IsDone());
    EXPECT_EQ(completions, 1);
  }
}

TEST_F(TweenTest, NotANumberIsRefusedAndTheValueHolds) {
  ExpectedAsserts asserts;
  int completions = 0;
  BoxTransform()->SetLocalScale({2, 2, 2});
  Tweens::Scale(BoxTransform(), glm::vec3(NAN, 1, 1), 0.2f).OnComplete([&] { ++completions; });
  Tweens::LocalRotate(BoxTransform(), glm::vec3(0, NAN, 0), 0.2f);
  Tweens::LocalMove(BoxTransform(), {1, 0, 0}, NAN);
  // One assert for each of the three bad inputs, raised when the tween is made, before a frame
  // runs.
  EXPECT_EQ(asserts.Count(), 3);
  Frames(3);
  EXPECT_EQ(BoxTransform()->LocalScale(), glm::vec3(2.0f)) << "the refused end leaves the value where it was";
  EXPECT_NEAR(BoxTransform()->LocalRotation().w, 1.0f, 1e-6);
  EXPECT_FLOAT_EQ(X(), 1.0f) << "a NaN duration counts as 0";
  EXPECT_EQ(completions, 1) << "the flow waiting on it goes on";
}

TEST_F(TweenTest, UnscaledTimeRunsAtTimeScaleZero) {
  Time::SetTimeScale(0.0f);
  GameObject* other = GameObject::Create("Other");
  Tween scaled = Tweens::LocalMove(BoxTransform(), {1, 0, 0}, 0.2f);
  Tween real = Tweens::LocalMove(other->GetTransform(), {1, 0, 0}, 0.2f).SetUnscaledTime();
  // Both moves get two frames. At time scale 0 the scaled one gains no time, while the unscaled
  // one uses up its 0.2 s.
  Frames(2);
  EXPECT_FLOAT_EQ(X(), 0.0f);
  EXPECT_FALSE(scaled.IsDone());
  EXPECT_FLOAT_EQ(other->GetTransform()->LocalPosition().x, 1.0f);
  EXPECT_TRUE(real.IsDone());
  Time::SetTimeScale(1.0f);
  Frames(2);
  EXPECT_TRUE(scaled.IsDone());
}

TEST_F(TweenTest, LoopsRestartOrYoyo) {
  struct Case {
    LoopType type;
    std::vector<float> expected;  // per frame; NaN: a round boundary, not checked
  };
  // Frames of 0.1 s against rounds of 0.25 s: the third frame is 0.05 s into round two, which is 2
  // from the start or, played backwards, 8. Three rounds end at 0.75 s, so the eighth frame rests
  // on the end, 10 for both types.
  const std::vector<Case> cases = {
      {LoopType::Restart, {4, 8, 2, 6, NAN, 4, 8, 10}},
      {LoopType::Yoyo, {4, 8, 8, 4, 0, 4, 8, 10}},
  };
  for (const Case& c : cases) {
    float value = -1;
    int completions = 0;
    Tween tween = Tweens::Value(0.0f, 10.0f, 0.25f, [&](float v) { value = v; })
                      .SetEase(Ease::Linear)
                      .SetLoops(3, c.type)
                      .OnComplete([&] { ++completions; });
    for (size_t frame = 0; frame < c.expected.size(); ++frame) {
      Frames(1);
      if (!std::isnan(c.expected[frame])) {
        EXPECT_NEAR(value, c.expected[frame], 1e-3) << "frame " << frame;
      }
    }
    EXPECT_TRUE(tween.IsDone());
    EXPECT_EQ(completions, 1);
  }
}

TEST_F(TweenTest, EndlessLoopsRunUntilKilled) {
  Tween tween = Tweens::LocalMove(BoxTransform(), {1, 0, 0}, 0.3f).SetLoops(-1, LoopType::Yoyo);
  Frames(100);
  EXPECT_FALSE(tween.IsDone());
  // After 10 s the tween is in its 34th round of 0.3 s, on the way back. Completing still lands on
  // the end value, not on the start.
  tween.Complete();
  EXPECT_FLOAT_EQ(X(), 1.0f);
  EXPECT_TRUE(tween.IsDone());
}

TEST_F(TweenTest, CallbacksRunInOrderAndStaleHandlesDoNothing) {
  std::vector<std::string> calls;
  Tween tween = Tweens::LocalMove(BoxTransform(), {1, 0, 0}, 0.2f)
                    .OnUpdate([&] { calls.push_back("update"); })
                    .OnComplete([&] { calls.push_back("complete"); })
                    .OnKill([&] { calls.push_back("kill"); });
  Frames(3);
  EXPECT_EQ(calls, (std::vector<std::string>{"update", "update", "complete", "kill"}));
  // The slot is recycled by the next tween; the old handle must not reach it.
  Tween next = Tweens::LocalMove(BoxTransform(), {5, 0, 0}, 0.2f);
  tween.SetDelay(3).Kill(true);
  tween.Pause();
  EXPECT_TRUE(tween.IsDone());
  EXPECT_TRUE(next.IsPlaying());
  // Had the old handle's 3 s delay or its pause reached this move, it could not end within two
  // frames.
  Frames(2);
  EXPECT_FLOAT_EQ(X(), 5.0f);
  EXPECT_TRUE(Tween().IsDone());
  // A default handle belongs to no tween: it reads as done, and calls on it do nothing.
  Tween().SetEase(Ease::InBack).Kill();
}

TEST_F(TweenTest, PauseStopsTheClockOfOneTween) {
  Tween tween = Tweens::LocalMove(BoxTransform(), {1, 0, 0}, 0.2f).SetEase(Ease::Linear);
  Frames(1);
  tween.Pause();
  Frames(3);
  EXPECT_NEAR(X(), 0.5f, 1e-5);
  EXPECT_FALSE(tween.IsPlaying());
  EXPECT_FALSE(tween.IsDone());
  tween.Play();
  // Half the time was used before the pause and none during it, so one more frame ends the move.
  Frames(1);
  EXPECT_FLOAT_EQ(X(), 1.0f);
}

}  // namespace
}  // namespace korvo
