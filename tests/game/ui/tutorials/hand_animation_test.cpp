// The hand's loops: tap cycles of 2.4 s then 2.9 s, the swipe between its two
// ends, the figure eight on the animator.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/animator.h"
#include "engine/world/time.h"
#include "tests/game/ui/tutorials/tutorial_fixture.h"

namespace korvo::game::testing {
namespace {

TEST_F(TutorialTest, TapPressesRingsAndRepeatsAfter2Point4ThenEvery2Point9Seconds) {
  TapHandTutorial* tap = ShowFully<TapHandTutorial>();
  ASSERT_NE(tap, nullptr);
  Image* hand = tap->handImage.Get();
  RectTransform* handRect = tap->handRectTransform.Get();
  Image* ring = tap->tapImage.Get();
  RectTransform* ringRect = tap->tapRectTransform.Get();

  // A cycle ends in the frame its hand has faded out. The frame in which the
  // first cycle begins already advances it by a whole frame, so that cycle
  // counts from one frame before the hand first shows.
  double firstShown = -1.0;
  std::vector<double> ends;
  float previousAlpha = hand->GetColor().a;
  float smallestHand = 1.0f, largestRing = 0.0f, brightestRing = 0.0f;
  float handWhenRingFull = 0.0f;
  // Three cycles take 2.4 + 2.9 + 2.9 = 8.2 s, or 82 frames of 0.1 s. The limit of 100 leaves some
  // room and still ends the test if the loop stalls.
  for (int frame = 0; frame < 100 && ends.size() < 3; ++frame) {
    Frames(1);
    const float alpha = hand->GetColor().a;
    // The 0.1 taken off is the one frame described above: a hand first seen at 5.0 s gives 4.9, so
    // the first cycle should end at 7.3 s.
    if (firstShown < 0.0 && alpha > 0.0f) firstShown = Time::TimeSinceStart() - 0.1;
    // Only the step from a visible hand to alpha 0 counts as an end. Frames in which the hand
    // stays hidden add nothing, so a cycle is recorded once.
    if (previousAlpha > 0.0f && alpha == 0.0f) ends.push_back(Time::TimeSinceStart());
    previousAlpha = alpha;
    // The press and the ring are measured in the first cycle only, until its end has been
    // recorded.
    if (ends.empty()) {
      smallestHand = std::min(smallestHand, handRect->LocalScale().x);
      brightestRing = std::max(brightestRing, ring->GetColor().a);
      // The strict comparison keeps the hand's scale from the first frame in which the ring
      // reached its largest size. Later frames at that same size do not overwrite it.
      if (ringRect->LocalScale().x > largestRing) {
        largestRing = ringRect->LocalScale().x;
        handWhenRingFull = handRect->LocalScale().x;
      }
    }
  }
  ASSERT_EQ(ends.size(), 3u);
  EXPECT_NEAR(ends[0] - firstShown, 2.4, 1e-3);
  EXPECT_NEAR(ends[1] - ends[0], 2.9, 1e-3);
  EXPECT_NEAR(ends[2] - ends[1], 2.9, 1e-3);
  EXPECT_NEAR(smallestHand, 0.8f, 0.01f) << "the press (its end falls between two frames)";
  EXPECT_NEAR(largestRing, 1.0f, 1e-3f);
  EXPECT_NEAR(brightestRing, 1.0f, 1e-3f);
  // Together with the next check this puts the hand between 0.8 and 1.0, so it is already lifting
  // but not yet at rest when the ring is full.
  EXPECT_LT(handWhenRingFull, 1.0f) << "the ring is full before the hand has lifted";
  EXPECT_GT(handWhenRingFull, 0.8f);
  EXPECT_TRUE(tap->IsVisible()) << "the loop has no end of its own";
}

TEST_F(TutorialTest, TouchEndingATapMidLoopFreezesItAndTheNextSpawnStartsFromRest) {
  TapHandTutorial* tap = ShowFully<TapHandTutorial>();
  ASSERT_NE(tap, nullptr);
  Frames(15);  // mid-press
  ASSERT_LT(tap->handRectTransform->LocalScale().x, 1.0f);
  TouchScene();
  FramesUntil([&] { return !tap->GetGameObject()->ActiveSelf(); });
  // A tween left running would go on scaling the hand of a copy that lies in the pool, and the
  // next showing would start from a wrong size.
  EXPECT_FALSE(Tweens::IsTweening(tap->handRectTransform.Get()));
  EXPECT_EQ(tap->tapRectTransform->LocalScale(), glm::vec3(0.0f)) << "idle look: no ring";

  // The pool returns the same copy. It has not been shown yet, so the values below are what it was
  // left with: transparent, and without a ring.
  EXPECT_EQ(tutorials->ForceGet<TapHandTutorial>(), tap);
  EXPECT_FLOAT_EQ(tap->CanvasGroup()->Alpha(), 0.0f);
  EXPECT_EQ(tap->tapRectTransform->LocalScale(), glm::vec3(0.0f));
}

TEST_F(TutorialTest, SwipeGoesRightInHalfADurationThenSwingsBetweenItsEnds) {
  SwipeHandTutorial* swipe = ShowFully<SwipeHandTutorial>();
  ASSERT_NE(swipe, nullptr);
  RectTransform* hand = swipe->handRectTransform.Get();
  EXPECT_EQ(hand->AnchoredPosition(), glm::vec2(0.0f));
  Frames(5);  // the first stroke: 0.5 s (the frame the loop starts in counts)
  EXPECT_NEAR(hand->AnchoredPosition().x, 200.0f, 1e-3f);
  EXPECT_FLOAT_EQ(swipe->handImage->GetColor().a, 1.0f);
  // Ten frames are 1.0 s, a whole duration, in which the hand crosses 360 units from 200 to -160.
  // The next ten bring it back.
  Frames(10);
  EXPECT_NEAR(hand->AnchoredPosition().x, -160.0f, 1e-3f);
  Frames(10);
  EXPECT_NEAR(hand->AnchoredPosition().x, 200.0f, 1e-3f) << "no pause between cycles";

  TouchScene();
  FramesUntil([&] { return !swipe->GetGameObject()->ActiveSelf(); });
  EXPECT_EQ(hand->AnchoredPosition(), glm::vec2(0.0f)) << "back at rest in the pool";
}

TEST_F(TutorialTest, EightSlidePlaysTheAnimatorsHandClipAtOneLapPerDuration) {
  auto* prefab = FindPrefab<EightSlideHandTutorial>(tutorials->handTutorialPrefabs);
  // Set on the template before showing, so that the spawned copy starts with it. One lap in 2 s
  // means an animator speed of 1 / 2 = 0.5, which is checked below.
  prefab->duration = 2.0f;
  EightSlideHandTutorial* eight = ShowFully<EightSlideHandTutorial>();
  ASSERT_NE(eight, nullptr);
  Frames(2);
  Animator* animator = eight->GetGameObject()->GetComponentInChildren<Animator>(false);
  ASSERT_NE(animator, nullptr);
  ASSERT_NE(animator->CurrentClip(), nullptr);
  EXPECT_EQ(animator->CurrentClip()->name, "Hand");
  EXPECT_FLOAT_EQ(animator->speed, 0.5f);
  EXPECT_FLOAT_EQ(eight->handImage->GetColor().a, 1.0f);
  Frames(3);
  // Asks only that the hand has left its rest point by more than one unit, so the test does not
  // depend on the exact shape of the path.
  EXPECT_GT(glm::length(eight->handRectTransform->AnchoredPosition()), 1.0f) << "the hand travels";

  TouchScene();
  FramesUntil([&] { return !eight->GetGameObject()->ActiveSelf(); });
  // The copy is inactive but still exists in the pool, so its animator can be read here.
  EXPECT_EQ(animator->CurrentClip()->name, "Idle") << "the animator is back at its start";
}

}  // namespace
}  // namespace korvo::game::testing
