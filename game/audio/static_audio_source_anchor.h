#pragma once
// StaticAudioSourceAnchor: keeps a system's static audio source under the
// main camera across level loads. The main camera belongs to the game scene,
// which every level load replaces: when the level unloads the source steps
// out into the persistent scene (so a playing track goes on), and once the
// next level has loaded it hangs under the new main camera again. A source
// made before any camera existed (the boot scene starts first) moves under
// the camera at the first level load.
#include "engine/world/component.h"

namespace korvo::game {

struct LevelLoadedEvent;
struct LevelUnloadedEvent;

class StaticAudioSourceAnchor : public Component {
 public:
  void OnEnabled() override;
  void OnDisabled() override;

  /// Under the main camera at local position zero; stays where it is without one.
  void MoveUnderMainCamera();
  /// Out of every scene that a level load replaces.
  void StepOut();

 private:
  void OnLevelLoadedEvent(const LevelLoadedEvent& event);
  void OnLevelUnloadedEvent(const LevelUnloadedEvent& event);
};

}  // namespace korvo::game
