/*
 * Checks the punch and shake effects at two levels. The fixture test plays whole tweens on a
 * transform and compares where they end with where they began. The other tests call PunchOffset
 * and ShakeOffset directly with a normalized time, to examine direction, bounds, fading and
 * seeding without a running world.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/tween/tween_effects.h"
#include "engine/world/transform.h"
#include "tests/engine/tween/tween_fixture.h"

namespace korvo {
namespace {

using EffectsTest = testing::TweenFixture;

TEST_F(EffectsTest, PunchAndShakeReturnExactlyToTheStart) {
  // The flag selects whether scale or position is set and watched. The lambdas capture nothing, so
  // they convert to the plain function pointer.
  struct Case {
    const char* name;
    bool scale;
    Tween (*start)(Transform*);
  };
  const std::vector<Case> cases = {
      {"punch scale", true,
       [](Transform* t) { return Tweens::PunchScale(t, glm::vec3(1.25f), 0.3f, 4, 1.0f); }},
      {"punch position", false,
       [](Transform* t) {
         return Tweens::PunchPosition(t, {0, 2, 0}, 0.5f, 3, 0.5f);
       }},
      {"shake position", false,
       [](Transform* t) { return Tweens::ShakePosition(t, 0.5f, 2.0f, 10, 90, true); }},
      {"shake scale", true,
       [](Transform* t) {
         return Tweens::ShakeScale(t, 0.5f, {1, 1, 0}, 10, 180, false);
       }},
  };
  for (const Case& c : cases) {
    const glm::vec3 start(1.0f, 2.0f, 3.0f);
    // All cases share one box, so the property is set again before each. Its three components
    // differ, so a reset to zero or one, or a swap of axes, would show.
    c.scale ? BoxTransform()->SetLocalScale(start) : BoxTransform()->SetLocalPosition(start);
    auto value = [&] { return c.scale ? BoxTransform()->LocalScale() : BoxTransform()->LocalPosition(); };
    Tween tween = c.start(BoxTransform());
    float largest = 0.0f;
    while (!tween.IsDone()) {
      Frames(1);
      // Keeps the largest distance seen on any frame. Without it, an effect that never moved the
      // box would pass the final comparison.
      largest = std::max(largest, glm::length(value() - start));
    }
    EXPECT_GT(largest, 0.1f) << c.name << " moved";
    // Exact equality is intended: not even a rounding error may remain once the tween is done.
    EXPECT_EQ(value(), start) << c.name;
  }
}

TEST(TweenEffects, PunchSwingsTowardsTheStrengthThenBackLessWithLowElasticity) {
  const glm::vec3 strength(0, 2, 0);
  EXPECT_EQ(PunchOffset(0.0f, strength, 4, 1), glm::vec3(0.0f));
  EXPECT_EQ(PunchOffset(1.0f, strength, 4, 1), glm::vec3(0.0f));
  EXPECT_GT(PunchOffset(0.05f, strength, 4, 1).y, 0.0f) << "the first swing goes the punch's way";
  float lowestStiff = 0.0f;
  float lowestElastic = 0.0f;
  for (float t = 0.0f; t < 1.0f; t += 0.01f) {
    const glm::vec3 offset = PunchOffset(t, strength, 4, 1);
    EXPECT_LE(std::abs(offset.y), 2.0f);
    EXPECT_EQ(offset.x, 0.0f);
    // Both minima start at 0 and can only fall, so a final 0 means that no sample was negative.
    lowestElastic = std::min(lowestElastic, offset.y);
    lowestStiff = std::min(lowestStiff, PunchOffset(t, strength, 4, 0).y);
  }
  EXPECT_LT(lowestElastic, -0.5f);
  EXPECT_EQ(lowestStiff, 0.0f) << "elasticity 0 never goes back past the start";
}

TEST(TweenEffects, ShakeStaysWithinItsStrengthFadesAndRepeatsPerSeed) {
  const glm::vec3 strength(1, 2, 0);
  float early = 0.0f;
  float late = 0.0f;
  for (float t = 0.0f; t <= 1.0f; t += 0.01f) {
    const glm::vec3 offset = ShakeOffset(t, strength, 10, 90, true, 7);
    EXPECT_LE(std::abs(offset.x), 1.0f + 1e-5f);
    EXPECT_LE(std::abs(offset.y), 2.0f + 1e-5f);
    // The strength has no z component, so there must be no movement on that axis, not even a tiny
    // one.
    EXPECT_EQ(offset.z, 0.0f);
    // A second call with the same arguments must match exactly, so the offset cannot depend on
    // state kept between calls.
    EXPECT_EQ(offset, ShakeOffset(t, strength, 10, 90, true, 7));
    // Compares the largest jolt of the first 30 percent with that of the last 30 percent.
    if (t < 0.3f) early = std::max(early, glm::length(offset));
    if (t > 0.7f) late = std::max(late, glm::length(offset));
  }
  EXPECT_GT(early, late) << "the fade-out shrinks the jolts";
  // Only the seed differs between these two calls.
  EXPECT_NE(ShakeOffset(0.35f, strength, 10, 90, true, 7), ShakeOffset(0.35f, strength, 10, 90, true, 8));
}

}  // namespace
}  // namespace korvo
