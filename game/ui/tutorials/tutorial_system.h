#pragma once
// TutorialSystem: hands out hand tutorials by type. A tutorial is taken from
// the object pool and placed inside the main canvas's safe area; a visible
// one of the asked type is handed back as it is.
//
//   auto* info = Korvo::GetSystem<TutorialSystem>()->ForceGet<InfoTutorial>();
//   IWindowExtentions::Show(info);
#include <optional>
#include <vector>

#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"
#include "engine/world/object.h"
#include "game/core/base_system.h"
#include "game/ui/tutorials/base_hand_tutorial.h"
#include "game/ui/window_copy.h"
#include "game/ui/window_list.h"

namespace korvo::game {

class TutorialSystem : public BaseSystem<TutorialSystem> {
 public:
  /// Templates (authored) from which tutorials are spawned.
  std::vector<Ref<BaseHandTutorial>> handTutorialPrefabs;
  const std::vector<Ref<BaseHandTutorial>>& HandTutorialPrefabs() const { return handTutorialPrefabs; }

  /// Takes the main canvas's safe area and every hand tutorial WindowSystem knows.
  void Initialize() override;

  /// The visible tutorial of type T, else a copy of the template (or of the
  /// first T in handTutorialPrefabs) spawned last in the safe area. Without a
  /// template: logged, and the last known (hidden) T or null.
  template <class T>
  T* ForceGet(T* prefab = nullptr);
  /// Starts hiding the visible T; without one, spawns one and hides it at once.
  template <class T>
  void Hide(std::optional<float> delay = std::nullopt, std::optional<float> duration = std::nullopt) {
    if (T* tutorial = ForceGet<T>(nullptr)) tutorial->Disappear(delay, duration, false);
  }

  /// Every tutorial known to the system that is still alive.
  std::vector<IWindow*> HandTutorials() const { return _handTutorials.Live(); }

 private:
  /// The safe area of the main canvas, looked up again while it is missing;
  /// mayCreate lets WindowSystem create the canvas from its templates.
  ::korvo::RectTransform* SafeArea(bool mayCreate);
  /// Spawns a copy of the template under the safe area; null (logged) when it cannot.
  BaseHandTutorial* Spawn(const BaseHandTutorial& prefab);

  Ref<::korvo::RectTransform> _safeAreaRectTransform;
  // Held weakly: a copy destroyed with its scene reads as absent.
  WindowList _handTutorials;
};

// ---- templates -------------------------------------------------------------

template <class T>
T* TutorialSystem::ForceGet(T* prefab) {
  T* known = _handTutorials.Last<T>();
  if (known && known->IsVisible()) return known;
  if (!prefab) prefab = FindPrefab<T>(handTutorialPrefabs);
  if (!prefab) {
    Log::Error(
        "Tutorial prefab can not be found on handTutorialPrefabs List. Please add prefab to list on "
        "TutorialService!");
    return known;
  }
  T* spawned = dynamic_cast<T*>(Spawn(*prefab));
  return spawned ? spawned : known;
}

}  // namespace korvo::game
