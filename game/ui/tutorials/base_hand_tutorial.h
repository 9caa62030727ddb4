#pragma once
// BaseHandTutorial: a window taken from the object pool that teaches a
// gesture by looping a hand animation until the player touches the scene.
//
// Life of a copy: spawned (idle look, alpha 0) -> appearing (the base's one
// frame) -> visible: fades in over 0.15 s, then loops -> disappearing (a
// touch on the scene, Dissapear, TutorialSystem::Hide) -> fades out over
// 0.15 s -> despawned to the pool. Every tween it starts is identified by
// (targets) handRectTransform, so killing those and stopping the loop's
// routine halts it at any point.
#include "engine/pool/poolable.h"
#include "engine/routine/routine.h"
#include "engine/tween/ease.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/text.h"
#include "game/ui/base_window.h"
#include "game/ui/tutorials/i_hand_tutorial.h"

namespace korvo::game {

struct LevelLoadedEvent;
struct LevelUnloadedEvent;
struct PointerDownEvent;

class BaseHandTutorial : public BaseWindow,
                         public IHandTutorial,
                         public IPoolable,
                         public PointerDownHandler {
 public:
  BaseHandTutorial() = default;
  /// A copy takes the authored fields; subscriptions and the running loop belong to one live copy.
  BaseHandTutorial(const BaseHandTutorial& other);

  // ---- authored -------------------------------------------------------------
  /// The hand picture.
  Ref<Image> handImage;
  /// The hand's rectangle; also the identifier (target) of every tween the tutorial starts.
  Ref<::korvo::RectTransform> handRectTransform;
  /// An optional caption and its rectangle (left as authored).
  Ref<::korvo::RectTransform> textRectTransform;
  Ref<Text> text;
  /// Seconds (scaled) of one movement of the hand.
  float duration = 1.0f;
  /// Seconds (scaled) of the pause before a repeated loop.
  float delayBetweenLoops = 0.5f;
  ::korvo::Ease ease = ::korvo::Ease::InOutSine;

  float Duration() const { return duration; }
  float DelayBetweenLoops() const { return delayBetweenLoops; }
  // Named like the type it returns: write the type qualified in tutorial classes.
  ::korvo::Ease Ease() const { return ease; }

  /// Puts the tutorial in its idle look; the base makes the window transparent.
  virtual void SetDefaults();
  /// Restarts the loop: after delayBetweenLoops seconds when delay is set, else
  /// the next frame, PlayTutorialAnimation(isFirst) runs.
  virtual void PlayAnimation(bool isFirst, bool delay);

  // ---- pool and UI hooks ----------------------------------------------------------
  void OnSpawned() override { ResetLook(); }
  void OnDespawned() override { ResetLook(); }
  /// Presses on the tutorial's own graphics are taken and ignored.
  void OnPointerDown(const PointerEventData& /*event*/) override {}
  void OnDestroyed() override;

  void OnLevelLoaded(const LevelLoadedEvent& event);
  void OnLevelUnloaded(const LevelUnloadedEvent& event);
  void OnPointerDownEvent(const PointerDownEvent& event);

 protected:
  /// One cycle of the hand's gesture; isFirst for the cycle right after the fade-in.
  virtual void PlayTutorialAnimation(bool isFirst) = 0;

  void Initialize() override;
  void OnPreAppear() override;
  void OnAppearingComplete() override;
  void OnDisappearingComplete() override;

  /// What identifies the tutorial's tweens: the hand, or the window's own rectangle without one.
  const Object* TweenIdentifier() const;
  /// Stops every tween identified by the hand, leaving values where they are.
  void KillHandTweens() const;

 private:
  void ResetLook();
  /// Fades the window's group to alpha over 0.15 s, then calls done (at once without a group).
  void FadeWindow(float alpha, void (*done)(BaseHandTutorial& tutorial));
  void StopLoop();
  Routine DelayedLoop(bool isFirst, float seconds);
  void ListenForTouch();
  void StopListeningForTouch();

  // The loop's pause. Only this routine is stopped when the loop restarts or a
  // touch ends the tutorial: the window's own appear and disappear routines
  // run on the same component and must finish, or the window would stay
  // disappearing for good.
  RoutineHandle loopRoutine;
};

}  // namespace korvo::game
