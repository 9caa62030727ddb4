/*
 * Builds one tween sequence per swipe cycle and starts the next from its completion callback, so
 * the swipe repeats until its tweens are killed.
 */
#include "game/ui/tutorials/swipe_hand_tutorial.h"

#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"

namespace korvo::game {
namespace {
constexpr float kHandFadeIn = 0.15f;  // seconds
}  // namespace

void SwipeHandTutorial::SetDefaults() {
  BaseHandTutorial::SetDefaults();
  if (::korvo::RectTransform* hand = handRectTransform.Get()) hand->SetAnchoredPosition({0.0f, 0.0f});
}

void SwipeHandTutorial::PlayTutorialAnimation(bool isFirst) {
  KillHandTweens();
  ::korvo::RectTransform* hand = handRectTransform.Get();
  if (!hand) return;
  Sequence sequence = Tweens::CreateSequence().SetTarget(TweenIdentifier());
  if (isFirst) {
    // The first stroke starts from the middle, so it is half as long.
    hand->SetAnchoredPosition({0.0f, 0.0f});
    if (Image* picture = handImage.Get()) sequence.Append(UiTweens::Fade(picture, 1.0f, kHandFadeIn));
    // Joined to the fade, so both start together: with duration 1 the hand reaches rightTo in 0.5
    // s, then leftTo 1 s later.
    sequence.Join(UiTweens::AnchoredMove(hand, rightTo, 0.5f * duration).SetEase(ease));
  } else {
    // Later cycles set off from leftTo, where the last one ended, and take twice the duration.
    sequence.Append(UiTweens::AnchoredMove(hand, rightTo, duration).SetEase(ease));
  }
  sequence.Append(UiTweens::AnchoredMove(hand, leftTo, duration).SetEase(ease));
  sequence.OnComplete([tutorial = Ref<SwipeHandTutorial>(this)] {
    if (SwipeHandTutorial* alive = tutorial.Get()) alive->PlayTutorialAnimation(false);
  });
  sequence.Play();
}

}  // namespace korvo::game
