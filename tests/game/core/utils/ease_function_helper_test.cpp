/*
 * Checks the easing curves against values worked out independently of the helper. One table drives
 * the plain and the ranged form of each listed curve through the same loop, so a curve is covered
 * by adding a row with its values at 0.25 and 0.5. The curves with rules of their own, such as
 * clamping, angle wrapping and a decaying swing, have separate tests, and the last test ties the
 * vector forms to the scalar ones. All the functions are called without an object and the tests
 * keep no state between them.
 */
#include "game/core/utils/ease_function_helper.h"

#include <gtest/gtest.h>

#include <cmath>

namespace korvo::game {
namespace {

using Curve = float (*)(float);
using RangedCurve = float (*)(float, float, float);

// One row of the table. The end points need no fields, because every listed curve must start at 0
// and end at 1.
struct Sample {
  const char* name;
  Curve curve;
  RangedCurve ranged;
  float atQuarter;  // f(0.25)
  float atHalf;     // f(0.5)
};

// Fills the first three fields of a Sample, so their order must stay as it is. The function name
// is overloaded, and the type of the field being filled picks the one-argument or the
// three-argument form.
#define KORVO_EASE(name) #name, &EaseFunctionHelper::name, &EaseFunctionHelper::name

TEST(EaseFunctionHelperTest, CurvesAtSamplePoints) {
  const Sample samples[] = {
      {KORVO_EASE(EaseInQuad), 0.0625f, 0.25f},
      {KORVO_EASE(EaseOutQuad), 0.4375f, 0.75f},
      {KORVO_EASE(EaseInOutQuad), 0.125f, 0.5f},
      {KORVO_EASE(EaseInCubic), 0.015625f, 0.125f},
      {KORVO_EASE(EaseOutCubic), 0.578125f, 0.875f},
      {KORVO_EASE(EaseInOutCubic), 0.0625f, 0.5f},
      {KORVO_EASE(EaseInQuart), 0.00390625f, 0.0625f},
      {KORVO_EASE(EaseOutQuart), 0.68359375f, 0.9375f},
      {KORVO_EASE(EaseInOutQuart), 0.03125f, 0.5f},
      {KORVO_EASE(EaseInQuint), 0.0009765625f, 0.03125f},
      {KORVO_EASE(EaseOutQuint), 0.7626953125f, 0.96875f},
      {KORVO_EASE(EaseInOutQuint), 0.015625f, 0.5f},
      {KORVO_EASE(EaseInSine), 1.0f - std::cos(0.125f * 3.14159265f), 1.0f - std::cos(0.25f * 3.14159265f)},
      {KORVO_EASE(EaseOutSine), std::sin(0.125f * 3.14159265f), std::sin(0.25f * 3.14159265f)},
      {KORVO_EASE(EaseInOutSine), 0.5f * (1.0f - std::cos(0.25f * 3.14159265f)), 0.5f},
      {KORVO_EASE(EaseInExpo), std::pow(2.0f, -7.5f), 0.03125f},
      {KORVO_EASE(EaseOutExpo), 1.0f - std::pow(2.0f, -2.5f), 0.96875f},
      {KORVO_EASE(EaseInOutExpo), 0.015625f, 0.5f},
      {KORVO_EASE(EaseInCirc), 1.0f - std::sqrt(1.0f - 0.0625f), 1.0f - std::sqrt(0.75f)},
      {KORVO_EASE(EaseOutCirc), std::sqrt(1.0f - 0.5625f), std::sqrt(0.75f)},
      {KORVO_EASE(EaseInOutCirc), 0.5f * (1.0f - std::sqrt(0.75f)), 0.5f},
      {KORVO_EASE(EaseInBounce), 0.02734375f, 0.234375f},
      {KORVO_EASE(EaseOutBounce), 0.47265625f, 0.765625f},
      {KORVO_EASE(EaseInOutBounce), 0.1171875f, 0.5f},
      {KORVO_EASE(EaseInBack), 0.0625f * (2.70158f * 0.25f - 1.70158f), 0.25f * (2.70158f * 0.5f - 1.70158f)},
      {KORVO_EASE(EaseOutBack), 1.0f + 0.5625f * (2.70158f * -0.75f + 1.70158f),
       1.0f + 0.25f * (2.70158f * -0.5f + 1.70158f)},
      {KORVO_EASE(EaseInOutBack), 0.5f * 0.25f * ((1.70158f * 1.525f + 1.0f) * 0.5f - 1.70158f * 1.525f),
       0.5f},
      {KORVO_EASE(EaseInElastic), -std::pow(2.0f, -7.5f) * std::sin((-0.75f - 0.075f) * 6.2831853f / 0.3f),
       -std::pow(2.0f, -5.0f) * std::sin((-0.5f - 0.075f) * 6.2831853f / 0.3f)},
      {KORVO_EASE(EaseOutElastic),
       std::pow(2.0f, -2.5f) * std::sin((0.25f - 0.075f) * 6.2831853f / 0.3f) + 1.0f,
       std::pow(2.0f, -5.0f) * std::sin((0.5f - 0.075f) * 6.2831853f / 0.3f) + 1.0f},
      {KORVO_EASE(EaseInOutElastic),
       -0.5f * std::pow(2.0f, -5.0f) * std::sin((-0.5f - 0.075f) * 6.2831853f / 0.3f), 0.5f},
  };
  for (const Sample& s : samples) {
    SCOPED_TRACE(s.name);
    // The tight tolerance matters for the exponential curves: a bare 2^(10(t - 1)) is about 0.001
    // at t = 0, so these curves have to reach their end points exactly and not just come near
    // them.
    EXPECT_NEAR(s.curve(0.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(s.curve(1.0f), 1.0f, 1e-6f);
    EXPECT_NEAR(s.curve(0.25f), s.atQuarter, 1e-5f);
    EXPECT_NEAR(s.curve(0.5f), s.atHalf, 1e-5f);
    // The ranged form scales the same curve.
    EXPECT_NEAR(s.ranged(10.0f, 30.0f, 0.25f), 10.0f + 20.0f * s.atQuarter, 1e-4f);
  }
}

TEST(EaseFunctionHelperTest, NotClampedExceptLinearAndSpring) {
  EXPECT_FLOAT_EQ(EaseFunctionHelper::EaseInQuad(2.0f), 4.0f);
  EXPECT_FLOAT_EQ(EaseFunctionHelper::Linear(1.5f), 1.0f);
  EXPECT_FLOAT_EQ(EaseFunctionHelper::Linear(10.0f, 20.0f, -1.0f), 10.0f);
  EXPECT_FLOAT_EQ(EaseFunctionHelper::Linear(10.0f, 20.0f, 0.5f), 15.0f);
  EXPECT_FLOAT_EQ(EaseFunctionHelper::Spring(0.0f, 10.0f, 2.0f), 10.0f);
  EXPECT_FLOAT_EQ(EaseFunctionHelper::Spring(0.0f, 10.0f, 0.0f), 0.0f);
  // Spring overshoots on its way: at 0.5, (sin(pi/2 * 0.2 + ...)...) above the straight line.
  const float v = 0.5f;
  // Here the sine term adds about 0.157 to 0.5, and the factor 1.6 lifts the sum to about 1.051,
  // already past the end value of 1.
  const float s = (std::sin(v * 3.14159265f * (0.2f + 2.5f * v * v * v)) * std::pow(1.0f - v, 2.2f) + v) *
                  (1.0f + 1.2f * (1.0f - v));
  EXPECT_NEAR(EaseFunctionHelper::Spring(v), s, 1e-6f);
}

TEST(EaseFunctionHelperTest, SlerpTakesTheShortWayAroundAndPunchDecays) {
  // The difference of 340 degrees is replaced by 340 - 360 = -20, and half of that takes 10 down
  // to 0. The result is not wrapped into 0 to 360, as the next case shows by ending at 360.
  EXPECT_FLOAT_EQ(EaseFunctionHelper::Slerp(10.0f, 350.0f, 0.5f),
                  10.0f - 10.0f);  // d > 180: backwards through 0
  EXPECT_FLOAT_EQ(EaseFunctionHelper::Slerp(350.0f, 10.0f, 0.5f),
                  350.0f + 10.0f);  // d < -180: forwards through 360
  EXPECT_FLOAT_EQ(EaseFunctionHelper::Slerp(10.0f, 100.0f, 0.5f), 55.0f);
  EXPECT_FLOAT_EQ(EaseFunctionHelper::Slerp(0.3f), 0.3f);
  EXPECT_EQ(EaseFunctionHelper::Punch(2.0f, 0.0f), 0.0f);
  // The swing formula itself is not zero at t = 1, where it still gives about 0.0017 for an
  // amplitude of 2, so the exact comparison requires the end to be handled apart.
  EXPECT_EQ(EaseFunctionHelper::Punch(2.0f, 1.0f), 0.0f);
  EXPECT_NEAR(EaseFunctionHelper::Punch(2.0f, 0.1f),
              2.0f * std::pow(2.0f, -1.0f) * std::sin(0.1f * 6.2831853f / 0.3f), 1e-5f);
}

TEST(EaseFunctionHelperTest, VectorFormsArePerComponent) {
  const glm::vec3 start(0, 10, -4), end(2, 20, 4);
  const glm::vec3 mid = EaseFunctionHelper::EaseOutCirc(start, end, 0.5f);
  EXPECT_FLOAT_EQ(mid.y, EaseFunctionHelper::EaseOutCirc(10.0f, 20.0f, 0.5f));
  // Compared exactly, so that an animated position lands on its target without a rounding
  // remainder.
  EXPECT_EQ(EaseFunctionHelper::EaseInSine(start, end, 1.0f), end);
  EXPECT_FLOAT_EQ(EaseFunctionHelper::EaseOutSine(start, end, 0.0f).z, -4.0f);
}

}  // namespace
}  // namespace korvo::game
