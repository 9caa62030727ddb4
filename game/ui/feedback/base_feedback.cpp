/*
 * Plays a one-shot effect on the content rectangle: it pops up from zero, swings from side to
 * side, then either drifts away fading or turns upright and shrinks. The whole effect is the
 * window's appearance, and its completion hook returns the object to the pool or switches it off.
 * Spawning and despawning both kill the content's tweens and restore full alpha and zero scale, so
 * a pooled copy does not inherit a half-finished effect. appearPosition has to be set before
 * Appear, because OnPreAppear reads it.
 */
#include "game/ui/feedback/base_feedback.h"

#include <algorithm>

#include "engine/pool/object_pool.h"
#include "engine/routine/wait.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_tweens.h"
#include "engine/world/shared_random.h"

namespace korvo::game {
namespace {
constexpr float kPopSeconds = 0.25f;
constexpr float kFirstSwingDelay = 0.1f;  // seconds after the pop begins
constexpr float kDriftExtraSeconds = 0.5f;
}  // namespace

BaseFeedback::BaseFeedback(const BaseFeedback& other)
    : IWindow(other),
      BaseWindow(other),
      IFeedback(other),
      IPoolable(other),
      content(other.content),
      duration(other.duration),
      scale(other.scale),
      rotationAngle(other.rotationAngle),
      rotationRepeat(other.rotationRepeat),
      appearPosition(other.appearPosition),
      appearAncPosition(other.appearAncPosition),
      disappearAncOffset(other.disappearAncOffset),
      hasFadeOffDisappear(other.hasFadeOffDisappear) {}

void BaseFeedback::Initialize() {
  BaseWindow::Initialize();
  // Recorded here, before any drift has moved the content, so that OnPreAppear can put it back for
  // each showing.
  if (content && !ContentIsWindow()) contentAncPosition = content->AnchoredPosition();
  SetDefaults();
  isInitialized = true;
}

void BaseFeedback::SetDefaults() {
  if (::korvo::CanvasGroup* group = CanvasGroup()) group->SetAlpha(1.0f);
  if (content) content->SetLocalScale(glm::vec3(0.0f));
}

void BaseFeedback::KillContentTweens() const { Tweens::Kill(content.Get(), false); }

void BaseFeedback::OnSpawn() {
  KillContentTweens();
  SetDefaults();
}

void BaseFeedback::OnDespawn() {
  KillContentTweens();
  SetDefaults();
}

glm::vec2 BaseFeedback::ContentRestPosition() const {
  return ContentIsWindow() ? appearAncPosition : contentAncPosition;
}

void BaseFeedback::OnPreAppear() {
  BaseWindow::OnPreAppear();
  KillContentTweens();
  // Flips the field itself, so the sign carries over to the next showing. Only the side of the
  // first swing changes, not its size.
  if (SharedRandom().Range(0, 2) == 0) rotationAngle = -rotationAngle;

  if (::korvo::RectTransform* rect = RectTransform()) {
    rect->SetPosition(appearPosition);
    rect->SetAnchoredPosition3D({rect->AnchoredPosition(), 0.0f});
    // Read back after the move, because ContentRestPosition returns it when the content is the
    // window itself.
    appearAncPosition = rect->AnchoredPosition();
  }
  // Content inside the window drifted away last time: it starts from its place again.
  if (content && !ContentIsWindow()) content->SetAnchoredPosition(contentAncPosition);
}

Routine BaseFeedback::AppearProgress() {
  ::korvo::RectTransform* rect = content.Get();
  if (!rect) co_return;  // nothing to animate: the feedback goes back at once
  // A count below one would loop forever or not at all: one swing at least.
  const int swings = std::max(rotationRepeat, 1);
  // With a duration of 1.2 and three swings, each takes 0.4 s and the opening half swing 0.2 s.
  const float swing = duration / static_cast<float>(swings);  // seconds per swing

  Sequence sequence = Tweens::CreateSequence().SetTarget(rect);
  sequence.Append(Tweens::Scale(rect, scale, kPopSeconds).From(glm::vec3(0.0f)).SetEase(Ease::OutBack));
  sequence.Join(Tweens::LocalRotate(rect, {0.0f, 0.0f, rotationAngle}, swing / 2.0f)
                    .SetDelay(kFirstSwingDelay)
                    .SetEase(Ease::InOutSine));
  // Starts once both the pop and the opening half swing are over: with 0.4 s swings that is at 0.3
  // s (0.1 delay plus 0.2), since the pop ends at 0.25. Yoyo reverses every second loop, so an odd
  // count ends at -rotationAngle and an even one at rotationAngle.
  sequence.Append(Tweens::LocalRotate(rect, {0.0f, 0.0f, -rotationAngle}, swing)
                      .SetEase(Ease::InOutSine)
                      .SetLoops(swings, LoopType::Yoyo));
  if (hasFadeOffDisappear) {
    // The drift runs alongside the swings and outlasts them: three swings of 0.4 s give 1.2 + 0.5
    // = 1.7 s.
    const float drift = swing * static_cast<float>(swings) + kDriftExtraSeconds;
    sequence.Join(UiTweens::AnchoredMove(rect, disappearAncPosition(), drift).SetEase(Ease::OutSine));
    if (::korvo::CanvasGroup* group = CanvasGroup())
      sequence.Join(UiTweens::Fade(group, 0.0f, drift).SetEase(Ease::OutSine));
  } else {
    sequence.Append(Tweens::LocalRotate(rect, glm::vec3(0.0f), swing / 2.0f).SetEase(Ease::InOutSine));
    sequence.Append(Tweens::Scale(rect, 0.0f, kPopSeconds).SetEase(Ease::InBack));
  }
  co_await sequence;
}

// This is the last step of AppearRoutine, so deactivating the object here cuts nothing off.
void BaseFeedback::OnAppearingComplete() {
  ObjectPool& pool = ObjectPool::Current();
  if (pool.IsSpawned(GetGameObject())) {
    pool.Despawn(GetGameObject());
  } else {
    // Placed by hand, not by the pool: it has nowhere to go back to, so it only goes out of sight.
    SetActive(false);
  }
}

}  // namespace korvo::game
