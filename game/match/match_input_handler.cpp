/*
 * Follows one press from pointer-down to pointer-up and keeps at most one current object.
 * Pointer-down stores the time and the forward direction that later checks measure against; each
 * frame and the pointer-up then run the same hover check, which sets, swaps or releases the
 * highlight. The pick goes to whatever is still current after that last check. Three flags gate
 * the path: one for a press under way, one for the pause and one for the end of the game, which
 * nothing here clears.
 */
#include "game/match/match_input_handler.h"

#include <algorithm>
#include <cmath>

#include "engine/input/finger.h"
#include "engine/input/touch_input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/world/game_object.h"
#include "engine/world/time.h"
#include "engine/world/world.h"
#include "game/core/events/game_flow_events.h"
#include "game/core/events/input_events.h"
#include "game/core/events/interface_events.h"
#include "game/core/events/match_events.h"
#include "game/core/korvo.h"
#include "game/device/camera_system.h"
#include "game/match/picking_ray.h"

namespace korvo::game {

namespace {

/// Degrees between two directions; 0 when either has no length.
float AngleBetween(const glm::vec3& a, const glm::vec3& b) {
  const float lengths = glm::length(a) * glm::length(b);
  // Written as a negation so that a NaN length also gives 0.
  if (!(lengths > 0.0f)) return 0.0f;
  // Rounding can carry the quotient just past 1, where acos gives NaN.
  const float cosine = std::clamp(glm::dot(a, b) / lengths, -1.0f, 1.0f);
  return glm::degrees(std::acos(cosine));
}

}  // namespace

IHandable* MatchInputHandler::CurrentHandable() const { return currentHandable.Get(); }

// Keep this list in step with OnDisabled, which takes each handler off again.
void MatchInputHandler::OnEnabled() {
  EventManager::RegisterHandler<&MatchInputHandler::OnPointerDownEvent>(this);
  EventManager::RegisterHandler<&MatchInputHandler::OnPointerUpEvent>(this);
  EventManager::RegisterHandler<&MatchInputHandler::OnGameWonEvent>(this);
  EventManager::RegisterHandler<&MatchInputHandler::OnGameFailedEvent>(this);
  EventManager::RegisterHandler<&MatchInputHandler::OnMatchStateCompleteEvent>(this);
  EventManager::RegisterHandler<SettingsPopupEnabledEvent>(this,
                                                           &MatchInputHandler::OnSettingsPopupEnabledEvent);
  EventManager::RegisterHandler<SettingsPopupDisabledEvent>(this,
                                                            &MatchInputHandler::OnSettingsPopupDisabledEvent);
}

void MatchInputHandler::OnDisabled() {
  EventManager::UnregisterHandler<&MatchInputHandler::OnPointerDownEvent>(this);
  EventManager::UnregisterHandler<&MatchInputHandler::OnPointerUpEvent>(this);
  EventManager::UnregisterHandler<&MatchInputHandler::OnGameWonEvent>(this);
  EventManager::UnregisterHandler<&MatchInputHandler::OnGameFailedEvent>(this);
  EventManager::UnregisterHandler<MatchStateCompleteEvent>(this,
                                                           &MatchInputHandler::OnMatchStateCompleteEvent);
  EventManager::UnregisterHandler<SettingsPopupEnabledEvent>(this,
                                                             &MatchInputHandler::OnSettingsPopupEnabledEvent);
  EventManager::UnregisterHandler<SettingsPopupDisabledEvent>(
      this, &MatchInputHandler::OnSettingsPopupDisabledEvent);
}

void MatchInputHandler::OnEveryFrame() {
  if (gameOver || !inputIsActive) return;
  // The mouse pointer follows the finger in scripted runs and on desktop;
  // the pick itself is decided at pointer-up from the finger's own position.
  CheckHover(GetGameObject()->GetWorld()->Module<TouchInput>().MousePosition(),
             Time::RealtimeSinceStartup() - lastInputTime);
}

Camera* MatchInputHandler::MainCamera() {
  // Looked up again whenever the reference is empty, so a camera that was not there at first can
  // be found later.
  if (!_mainCamera) {
    if (!_cameraSystem) _cameraSystem = Korvo::GetSystem<CameraSystem>();
    if (CameraSystem* cameras = _cameraSystem.Get()) _mainCamera = cameras->MainCamera();
  }
  return _mainCamera.Get();
}

void MatchInputHandler::CheckHover(const glm::vec2& screenPosition, double pressSeconds) {
  if (gameOver || pause) return;
  if (pressSeconds > static_cast<double>(timeThreshold)) {
    ReleaseCurrentHandble();
    return;
  }
  if (AngleBetween(GetTransform()->Forward(), lastForwardVector) > angleThreshold) {
    ReleaseCurrentHandble();
    return;
  }
  IHandable* found = FindHandable(screenPosition);
  if (!found) {
    ReleaseCurrentHandble();
    return;
  }
  // Still over the same object: its enter action must not run again.
  if (found == currentHandable.Get()) return;
  // The old object's exit runs before the new one's enter, so one highlight ends before the next
  // begins.
  if (IHandable* previous = currentHandable.Get()) previous->PointerHoverExitAction();
  // A handable that is not a Component would leave the owner null, and Get would then read as
  // none.
  currentHandable.owner = dynamic_cast<Component*>(found);
  currentHandable.handable = found;
  found->PointerHoverEnterAction();
}

IHandable* MatchInputHandler::FindHandable(const glm::vec2& screenPosition) {
  Camera* camera = MainCamera();
  if (!camera) return nullptr;
  // Only bodies pick: a bare collider or a trigger volume in front of an object hides it from that ray.
  const std::optional<RaycastHit> hit = CastTouch(*camera, screenPosition, TouchRadius());
  if (!hit) return nullptr;
  // CastTouch returns only hits with a rigid body, so the pointer is set. The component is sought
  // on the body's object, which need not be the one holding the collider.
  return hit->rigidBody->GetGameObject()->GetComponent<IHandable>();
}

void MatchInputHandler::ReleaseCurrentHandble() {
  if (IHandable* handable = currentHandable.Get()) handable->PointerHoverExitAction();
  currentHandable.Reset();
}

void MatchInputHandler::OnPointerDownEvent(const PointerDownEvent& event) {
  if (gameOver || pause || !event.finger) return;
  lastInputTime = Time::RealtimeSinceStartup();
  // The direction must be stored before the hover check below, which measures the turn against it.
  lastForwardVector = GetTransform()->Forward();
  CheckHover(event.finger->screenPosition, 0.0);
  inputIsActive = true;
}

// The final check may still swap or release the highlight: a shortest press of 0.25 s against the
// default threshold of 0.2 leaves nothing to pick.
void MatchInputHandler::OnPointerUpEvent(const PointerUpEvent& event) {
  if (gameOver || pause || !event.finger) return;
  inputIsActive = false;
  // The least the press can have lasted: a quick tap across a slow frame still picks.
  CheckHover(event.finger->screenPosition, event.finger->shortestPress);
  if (IHandable* handable = currentHandable.Get()) {
    // No hover exit: the picked object turns its own outline off.
    currentHandable.Reset();
    // Runs after the reset, so code called from here already finds no current object.
    handable->PointerUpAction();
  }
}

void MatchInputHandler::OnGameWonEvent(const GameWonEvent&) { EndInput(); }
void MatchInputHandler::OnGameFailedEvent(const GameFailedEvent&) { EndInput(); }
// The level is won from here on (the win itself follows the time-left stars).
void MatchInputHandler::OnMatchStateCompleteEvent(const MatchStateCompleteEvent&) { EndInput(); }

void MatchInputHandler::EndInput() {
  // A press under way picks nothing and leaves no outline behind.
  ReleaseCurrentHandble();
  inputIsActive = false;
  gameOver = true;
}

void MatchInputHandler::OnSettingsPopupEnabledEvent(const SettingsPopupEnabledEvent&) {
  currentHandable.Reset();
  pause = true;
  // A pointer-up during the pause is ignored, so the press has to end here, or hover checks would
  // go on after the pop-up closes.
  inputIsActive = false;
}

// Hover tracking stays off until the next accepted pointer-down turns it on.
void MatchInputHandler::OnSettingsPopupDisabledEvent(const SettingsPopupDisabledEvent&) { pause = false; }

}  // namespace korvo::game
