#include "game/ui/tutorials/base_hand_tutorial.h"

#include "engine/pool/object_pool.h"
#include "engine/routine/wait.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_tweens.h"
#include "game/core/events/game_flow_events.h"
#include "game/core/events/input_events.h"
#include "game/core/events/interface_events.h"

namespace korvo::game {
namespace {
/// Seconds of the window's fade in and out.
constexpr float kFadeSeconds = 0.15f;
}  // namespace

BaseHandTutorial::BaseHandTutorial(const BaseHandTutorial& other)
    : IWindow(other),
      BaseWindow(other),
      IHandTutorial(other),
      IPoolable(other),
      PointerDownHandler(other),
      handImage(other.handImage),
      handRectTransform(other.handRectTransform),
      textRectTransform(other.textRectTransform),
      text(other.text),
      duration(other.duration),
      delayBetweenLoops(other.delayBetweenLoops),
      ease(other.ease) {}

const Object* BaseHandTutorial::TweenIdentifier() const {
  if (::korvo::RectTransform* hand = handRectTransform.Get()) return hand;
  return RectTransform();
}

void BaseHandTutorial::KillHandTweens() const { Tweens::Kill(TweenIdentifier(), false); }

void BaseHandTutorial::SetDefaults() {
  if (::korvo::CanvasGroup* group = CanvasGroup()) group->SetAlpha(0.0f);
}

void BaseHandTutorial::ResetLook() {
  KillHandTweens();
  SetDefaults();
}

void BaseHandTutorial::Initialize() {
  ForceInitialize();
  SetDefaults();
  EventManager::RegisterHandler<&BaseHandTutorial::OnLevelLoaded>(this);
  EventManager::RegisterHandler<&BaseHandTutorial::OnLevelUnloaded>(this);
}

void BaseHandTutorial::OnDestroyed() {
  BaseWindow::OnDestroyed();
  EventManager::UnregisterHandler<&BaseHandTutorial::OnLevelLoaded>(this);
  EventManager::UnregisterHandler<&BaseHandTutorial::OnLevelUnloaded>(this);
  StopListeningForTouch();
}

// ---- touches ---------------------------------------------------------------

void BaseHandTutorial::ListenForTouch() {
  // The bus keeps one registration of the same handler.
  EventManager::RegisterHandler<&BaseHandTutorial::OnPointerDownEvent>(this);
}

void BaseHandTutorial::StopListeningForTouch() {
  EventManager::UnregisterHandler<&BaseHandTutorial::OnPointerDownEvent>(this);
}

void BaseHandTutorial::OnLevelLoaded(const LevelLoadedEvent& /*event*/) { ListenForTouch(); }

void BaseHandTutorial::OnLevelUnloaded(const LevelUnloadedEvent& /*event*/) { StopListeningForTouch(); }

void BaseHandTutorial::OnPointerDownEvent(const PointerDownEvent& /*event*/) {
  // A touch during the appearance, or once hidden, is not for us.
  if (!IsVisible()) return;
  StopLoop();
  KillHandTweens();
  Disappear(std::nullopt, std::nullopt, false);
  StopListeningForTouch();
}

// ---- the window's steps -----------------------------------------------------

void BaseHandTutorial::OnPreAppear() { ListenForTouch(); }

void BaseHandTutorial::FadeWindow(float alpha, void (*done)(BaseHandTutorial& tutorial)) {
  ::korvo::CanvasGroup* group = CanvasGroup();
  if (!group) {
    done(*this);
    return;
  }
  UiTweens::Fade(group, alpha, kFadeSeconds)
      .SetTarget(TweenIdentifier())
      .OnComplete([tutorial = Ref<BaseHandTutorial>(this), done] {
        if (BaseHandTutorial* alive = tutorial.Get()) done(*alive);
      });
}

void BaseHandTutorial::OnAppearingComplete() {
  // The base step (switching a blocker off) is left out: tutorials have none.
  TutorialAppearingCompletedEvent::Create().Send();
  FadeWindow(1.0f, [](BaseHandTutorial& tutorial) { tutorial.PlayAnimation(true, false); });
}

void BaseHandTutorial::OnDisappearingComplete() {
  KillHandTweens();
  FadeWindow(0.0f, [](BaseHandTutorial& tutorial) {
    tutorial.SetDefaults();
    // A tutorial placed in a scene by hand has no pool to go back to: it stays, hidden.
    ObjectPool& pool = ObjectPool::Current();
    if (pool.IsSpawned(tutorial.GetGameObject())) pool.Despawn(tutorial.GetGameObject());
  });
}

// ---- the loop --------------------------------------------------------------------

void BaseHandTutorial::StopLoop() { StopRoutine(loopRoutine); }

void BaseHandTutorial::PlayAnimation(bool isFirst, bool delay) {
  StopLoop();
  if (!GetGameObject()->ActiveInHierarchy()) return;  // despawned meanwhile: nothing to animate
  loopRoutine = StartRoutine(*this, DelayedLoop(isFirst, delay ? delayBetweenLoops : 0.0f));
}

Routine BaseHandTutorial::DelayedLoop(bool isFirst, float seconds) {
  // Even without a pause the loop starts a frame later.
  if (seconds > 0.0f)
    co_await WaitForSeconds(seconds);
  else
    co_await NextFrame();
  PlayTutorialAnimation(isFirst);
}

}  // namespace korvo::game
