// Every curve against Penner's equations, written here in their original
// (t, b, c, d) form with b = 0, c = 1, d = 1.
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

namespace korvo {
namespace {

constexpr double kPi = std::numbers::pi;

// Four parabolas of equal steepness, since 7.5625 is 2.75 squared. Each branch moves t to the
// middle of its own bounce and adds the height of that bounce's lowest point. For t = 0.5 the
// second branch applies: t becomes about -0.04545, the square term 0.015625, and the result
// 0.765625. The first condition also divides t by d, so the later comparisons depend on it having
// run.
double OutBounce(double t, double b = 0, double c = 1, double d = 1) {
  if ((t /= d) < (1 / 2.75)) return c * (7.5625 * t * t) + b;
  if (t < (2 / 2.75)) {
    t -= (1.5 / 2.75);
    return c * (7.5625 * t * t + .75) + b;
  }
  if (t < (2.5 / 2.75)) {
    t -= (2.25 / 2.75);
    return c * (7.5625 * t * t + .9375) + b;
  }
  t -= (2.625 / 2.75);
  return c * (7.5625 * t * t + .984375) + b;
}

// A sine wave whose amplitude grows as 2^(10(t - 1)). The return for t = 0 is needed because the
// formula would leave about -0.0005 there instead of 0.
double InElastic(double t, double b = 0, double c = 1, double d = 1) {
  if (t == 0) return b;
  if ((t /= d) == 1) return b + c;
  const double p = d * .3, a = c, s = p / 4;
  t -= 1;
  return -(a * std::pow(2, 10 * t) * std::sin((t * d - s) * (2 * kPi) / p)) + b;
}

// A sine wave fading out around the end value. At t = 0.25 the envelope is 2^-2.5, about 0.177,
// and the sine is -0.5, giving about 0.912. Here the return for t = 1 matters, as the formula
// would end about 0.0005 too high.
double OutElastic(double t, double b = 0, double c = 1, double d = 1) {
  if (t == 0) return b;
  if ((t /= d) == 1) return b + c;
  const double p = d * .3, a = c, s = p / 4;
  return a * std::pow(2, -10 * t) * std::sin((t * d - s) * (2 * kPi) / p) + c + b;
}

double InOutElastic(double t, double b = 0, double c = 1, double d = 1) {
  if (t == 0) return b;
  // Dividing by d / 2 stretches t to the range 0 to 2, so the end is 2 and the halves meet at 1.
  // An input of 0.5 takes the second half, where the sine is -1 and the result is 0.5.
  if ((t /= d / 2) == 2) return b + c;
  const double p = d * (.3 * 1.5), a = c, s = p / 4;
  if (t < 1) {
    t -= 1;
    return -.5 * (a * std::pow(2, 10 * t) * std::sin((t * d - s) * (2 * kPi) / p)) + b;
  }
  t -= 1;
  return a * std::pow(2, -10 * t) * std::sin((t * d - s) * (2 * kPi) / p) * .5 + c + b;
}

// Pairs an Ease with its reference equation. std::function is needed because the Back curves
// capture the overshoot, which a plain function pointer cannot hold.
struct Curve {
  Ease ease;
  std::function<double(double)> penner;
};

std::vector<Curve> Curves() {
  // The overshoot of the Back curves. The lambdas capture it by value because they outlive this
  // function.
  const double s = 1.70158;
  return {
      {Ease::Linear, [](double t) { return t; }},
      {Ease::InSine, [](double t) { return -std::cos(t * (kPi / 2)) + 1; }},
      {Ease::OutSine, [](double t) { return std::sin(t * (kPi / 2)); }},
      {Ease::InOutSine, [](double t) { return -0.5 * (std::cos(kPi * t) - 1); }},
      {Ease::InQuad, [](double t) { return t * t; }},
      {Ease::OutQuad, [](double t) { return -t * (t - 2); }},
      {Ease::InOutQuad, [](double t) { return (t *= 2) < 1 ? 0.5 * t * t : -0.5 * ((t - 1) * (t - 3) - 1); }},
      {Ease::InCubic, [](double t) { return t * t * t; }},
      {Ease::OutCubic, [](double t) { return (t - 1) * (t - 1) * (t - 1) + 1; }},
      {Ease::InOutCubic,
       [](double t) { return (t *= 2) < 1 ? 0.5 * t * t * t : 0.5 * ((t - 2) * (t - 2) * (t - 2) + 2); }},
      {Ease::InQuart, [](double t) { return std::pow(t, 4); }},
      {Ease::OutQuart, [](double t) { return -(std::pow(t - 1, 4) - 1); }},
      {Ease::InOutQuart,
       [](double t) { return (t *= 2) < 1 ? 0.5 * std::pow(t, 4) : -0.5 * (std::pow(t - 2, 4) - 2); }},
      {Ease::InQuint, [](double t) { return std::pow(t, 5); }},
      {Ease::OutQuint, [](double t) { return std::pow(t - 1, 5) + 1; }},
      {Ease::InOutQuint,
       [](double t) { return (t *= 2) < 1 ? 0.5 * std::pow(t, 5) : 0.5 * (std::pow(t - 2, 5) + 2); }},
      {Ease::InExpo, [](double t) { return t == 0 ? 0 : std::pow(2, 10 * (t - 1)); }},
      {Ease::OutExpo, [](double t) { return t == 1 ? 1 : -std::pow(2, -10 * t) + 1; }},
      {Ease::InOutExpo,
       [](double t) {
         // The exponential never quite reaches its limits, so both ends are returned exactly. They
         // are written as doubles because all returns of the lambda must deduce the same type.
         if (t == 0) return 0.0;
         if (t == 1) return 1.0;
         // The doubled t is kept for the line below: an input of 0.75 becomes 1.5 and gives 0.5 *
         // (2 - 2^-5) = 0.984375.
         if ((t *= 2) < 1) return 0.5 * std::pow(2, 10 * (t - 1));
         return 0.5 * (-std::pow(2, -10 * (t - 1)) + 2);
       }},
      {Ease::InCirc, [](double t) { return -(std::sqrt(1 - t * t) - 1); }},
      {Ease::OutCirc, [](double t) { return std::sqrt(1 - (t - 1) * (t - 1)); }},
      {Ease::InOutCirc,
       [](double t) {
         if ((t *= 2) < 1) return -0.5 * (std::sqrt(1 - t * t) - 1);
         return 0.5 * (std::sqrt(1 - (t - 2) * (t - 2)) + 1);
       }},
      {Ease::InBack, [s](double t) { return t * t * ((s + 1) * t - s); }},
      {Ease::OutBack,
       [s](double t) {
         t -= 1;
         return t * t * ((s + 1) * t + s) + 1;
       }},
      {Ease::InOutBack,
       [s](double t) {
         // The in-out form uses a larger overshoot, about 2.595, in each of its halves.
         const double k = s * 1.525;
         if ((t *= 2) < 1) return 0.5 * (t * t * ((k + 1) * t - k));
         t -= 2;
         return 0.5 * (t * t * ((k + 1) * t + k) + 2);
       }},
      {Ease::InElastic, [](double t) { return InElastic(t); }},
      {Ease::OutElastic, [](double t) { return OutElastic(t); }},
      {Ease::InOutElastic, [](double t) { return InOutElastic(t); }},
      {Ease::InBounce, [](double t) { return 1 - OutBounce(1 - t); }},
      {Ease::OutBounce, [](double t) { return OutBounce(t); }},
      {Ease::InOutBounce,
       [](double t) {
         // The first half is a mirrored bounce at half height: t = 0.25 gives (1 - OutBounce(0.5))
         // / 2 = 0.1171875.
         return t < 0.5 ? (1 - OutBounce(1 - 2 * t)) * 0.5 : OutBounce(2 * t - 1) * 0.5 + 0.5;
       }},
  };
}

TEST(Ease, EveryCurveMatchesPennerAtSamplePoints) {
  const auto curves = Curves();
  // A curve added to the enum without a row in the table changes only one of these sizes and stops
  // the test here.
  ASSERT_EQ(curves.size(), static_cast<size_t>(Ease::Count)) << "a curve is missing from the table";
  for (const Curve& curve : curves) {
    // These samples hit both ends and the point where the in-out curves switch halves, and all are
    // exact as floats, so the cast does not move them.
    for (double t : {0.0, 0.25, 0.5, 0.75, 1.0}) {
      EXPECT_NEAR(Evaluate(curve.ease, static_cast<float>(t)), curve.penner(t), 1e-5)
          << EaseName(curve.ease) << " at t = " << t;
    }
  }
}

TEST(Ease, BackOvershootAndElasticShapeAreParameters) {
  // A larger overshoot swings further below zero early on.
  EXPECT_LT(Evaluate(Ease::InBack, 0.2f, {3.0f}), Evaluate(Ease::InBack, 0.2f));
  const double s = 1.3;
  const double t = 0.25;
  // With these numbers the equation gives 0.0625 * (0.575 - 1.3), about -0.0453.
  EXPECT_NEAR(Evaluate(Ease::InBack, 0.25f, {1.3f}), t * t * ((s + 1) * t - s), 1e-6);
  // Elastic with amplitude 2 and period 0.5: Penner's general form.
  const double a = 2.0, p = 0.5, phase = p / (2 * kPi) * std::asin(1 / a);
  // The phase is 0.5 / 12, about 0.0417, so the sine is 0.5 at t = 0.25 and the expected value is
  // about 1.177, above the end value.
  const double expected = a * std::pow(2, -10 * t) * std::sin((t - phase) * (2 * kPi) / p) + 1;
  EXPECT_NEAR(Evaluate(Ease::OutElastic, 0.25f, {.amplitude = 2.0f, .period = 0.5f}), expected, 1e-5);
}

TEST(Ease, NamesAndOutOfRange) {
  EXPECT_EQ(EaseName(Ease::OutQuad), "OutQuad");
  EXPECT_EQ(EaseName(Ease::InOutBounce), "InOutBounce");
  EXPECT_EQ(EaseName(static_cast<Ease>(200)), "?");
  // A value outside the enum must behave like the linear curve and return its input.
  EXPECT_FLOAT_EQ(Evaluate(static_cast<Ease>(200), 0.3f), 0.3f);
  EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

}  // namespace
}  // namespace korvo
