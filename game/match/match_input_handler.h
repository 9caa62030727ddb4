#pragma once
// MatchInputHandler: turns pointer events into picks. While a finger is down
// it highlights the object under it; lifting the finger over an object soon
// enough (timeThreshold, real time) and without the handler's object having
// turned (angleThreshold) picks that object. Input stops for good once every
// goal is met or the game is won or failed (each level brings a new handler)
// and pauses while the settings pop-up is open.
#include <glm/glm.hpp>

#include "engine/world/component.h"
#include "engine/world/object.h"
#include "game/match/i_handable.h"

namespace korvo {
class Camera;
}

namespace korvo::game {

class CameraSystem;
struct PointerDownEvent;
struct PointerUpEvent;
struct GameWonEvent;
struct GameFailedEvent;
struct MatchStateCompleteEvent;
struct SettingsPopupEnabledEvent;
struct SettingsPopupDisabledEvent;

class MatchInputHandler : public Component {
 public:
  /// Longest press that can still pick: seconds of real time.
  float timeThreshold = 0.2f;
  /// Largest turn of this object's forward direction during a press that can still pick: degrees.
  float angleThreshold = 5.0f;

  /// The highlighted object; null when none.
  IHandable* CurrentHandable() const;
  bool InputIsActive() const { return inputIsActive; }
  bool GameOver() const { return gameOver; }
  bool Pause() const { return pause; }

  void OnEnabled() override;
  void OnDisabled() override;
  void OnEveryFrame() override;

 private:
  /// An IHandable with a weak reference to the component that implements it,
  /// so that a destroyed object reads as none.
  struct HandableRef {
    Ref<Component> owner;
    IHandable* handable = nullptr;
    IHandable* Get() const { return owner ? handable : nullptr; }
    void Reset() {
      owner.Reset();
      handable = nullptr;
    }
  };

  void OnPointerDownEvent(const PointerDownEvent& event);
  void OnPointerUpEvent(const PointerUpEvent& event);
  void OnGameWonEvent(const GameWonEvent& event);
  void OnGameFailedEvent(const GameFailedEvent& event);
  void OnMatchStateCompleteEvent(const MatchStateCompleteEvent& event);
  void OnSettingsPopupEnabledEvent(const SettingsPopupEnabledEvent& event);
  void OnSettingsPopupDisabledEvent(const SettingsPopupDisabledEvent& event);

  /// Input stops for good: the highlight goes, the press under way is dropped.
  void EndInput();
  /// Highlights what is under the point, or nothing once the press has lasted too long.
  void CheckHover(const glm::vec2& screenPosition, double pressSeconds);
  /// The handable under the screen point, or null.
  IHandable* FindHandable(const glm::vec2& screenPosition);
  void ReleaseCurrentHandble();
  Camera* MainCamera();

  Ref<CameraSystem> _cameraSystem;
  Ref<Camera> _mainCamera;
  HandableRef currentHandable;
  bool inputIsActive = false;
  bool gameOver = false;
  bool pause = false;
  /// Real seconds since start-up at the last accepted pointer-down.
  double lastInputTime = 0.0;
  /// This object's forward direction at the last accepted pointer-down.
  glm::vec3 lastForwardVector{0.0f};
};

}  // namespace korvo::game
