#include "game/ui/tutorials/tap_hand_tutorial.h"

#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"

namespace korvo::game {
namespace {
constexpr float kTapHandFadeIn = 0.15f;  // seconds
constexpr float kFadeOut = 0.25f;        // seconds, hand and ring
constexpr float kPressedScale = 0.8f;    // the hand's scale at the bottom of the press
constexpr float kRingShare = 0.8f;       // the ring grows in this share of the lift
}  // namespace

void TapHandTutorial::SetDefaults() {
  BaseHandTutorial::SetDefaults();
  if (::korvo::RectTransform* ring = tapRectTransform.Get()) ring->SetLocalScale(glm::vec3(0.0f));
}

void TapHandTutorial::FadeRing(float alpha, float seconds) {
  if (Image* ringPicture = tapImage.Get())
    UiTweens::Fade(ringPicture, alpha, seconds).SetTarget(TweenIdentifier());
}

void TapHandTutorial::PlayTutorialAnimation(bool isFirst) {
  KillHandTweens();
  ::korvo::RectTransform* ring = tapRectTransform.Get();
  if (ring) ring->SetLocalScale(glm::vec3(0.0f));
  ::korvo::RectTransform* hand = handRectTransform.Get();
  Image* handPicture = handImage.Get();
  if (!hand || !handPicture) return;  // nothing to animate on a template without its hand
  Sequence sequence = Tweens::CreateSequence().SetTarget(TweenIdentifier());
  // The rectangle already sits at the origin: this is the pause between loops.
  if (!isFirst) sequence.Append(UiTweens::AnchoredMove(RectTransform(), {0.0f, 0.0f}, delayBetweenLoops));
  sequence.Append(UiTweens::Fade(handPicture, 1.0f, kTapHandFadeIn));

  Tween press = Tweens::Scale(hand, kPressedScale, duration).SetEase(ease);
  press.OnComplete([tutorial = Ref<TapHandTutorial>(this)] {
    if (TapHandTutorial* alive = tutorial.Get()) alive->FadeRing(1.0f, kTapHandFadeIn);
  });
  sequence.Append(press);

  sequence.Append(Tweens::Scale(hand, 1.0f, duration).SetEase(ease));
  if (ring) {
    Tween grow = Tweens::Scale(ring, 1.0f, kRingShare * duration).SetEase(ease);
    grow.OnComplete([tutorial = Ref<TapHandTutorial>(this)] {
      if (TapHandTutorial* alive = tutorial.Get()) alive->FadeRing(0.0f, kFadeOut);
    });
    sequence.Join(grow);
  }

  sequence.Append(UiTweens::Fade(handPicture, 0.0f, kFadeOut));
  sequence.OnComplete([tutorial = Ref<TapHandTutorial>(this)] {
    if (TapHandTutorial* alive = tutorial.Get()) alive->PlayTutorialAnimation(false);
  });
  sequence.Play();
}

}  // namespace korvo::game
