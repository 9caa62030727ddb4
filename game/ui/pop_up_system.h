#pragma once
// PopUpSystem: creates pop-ups inside the main canvas's safe area, finds
// them among WindowSystem's windows (pop-ups have no registry of their own)
// and hides them all on request.
#include <optional>
#include <vector>

#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"
#include "engine/world/object.h"
#include "game/core/base_system.h"
#include "game/ui/base_pop_up.h"
#include "game/ui/window_copy.h"

namespace korvo::game {

class PopUpSystem : public BaseSystem<PopUpSystem> {
 public:
  /// Templates (authored) from which pop-ups are created.
  std::vector<Ref<BasePopUp>> popupPrefabs;

  /// A copy of the template (or of the first T in popupPrefabs) as the last
  /// child of the safe area, keeping its local layout; null (logged) without a
  /// template or without a main canvas to hold it.
  template <class T>
  T* Create(T* prefab = nullptr);
  /// The pop-up of type T registered last, or null.
  template <class T>
  T* Get() const {
    const std::vector<IPopUp*> registered = popUps();
    for (auto entry = registered.rbegin(); entry != registered.rend(); ++entry)
      if (T* typed = dynamic_cast<T*>(*entry)) return typed;
    return nullptr;
  }
  template <class T>
  T* ForceGet(T* prefab = nullptr) {
    if (T* found = Get<T>()) return found;
    return Create<T>(prefab);
  }
  /// Unlike WindowSystem::Show, a missing pop-up is created first.
  template <class T>
  void Show(std::optional<float> delay = std::nullopt, std::optional<float> duration = std::nullopt) {
    if (T* popUp = ForceGet<T>(nullptr)) popUp->Appear(delay, duration);
  }
  template <class T>
  void Hide(std::optional<float> delay = std::nullopt, std::optional<float> duration = std::nullopt) {
    if (T* popUp = Get<T>()) popUp->Disappear(delay, duration, false);
  }
  template <class T>
  bool IsVisible() const {
    const T* popUp = Get<T>();
    return popUp && popUp->IsVisible();
  }
  /// Disappears every registered pop-up (each then destroys itself).
  void HideAll(std::optional<float> delay = std::nullopt, std::optional<float> duration = std::nullopt);

 private:
  /// The safe area of the main canvas, found or created through WindowSystem.
  ::korvo::RectTransform* safeAreaRectTransform() const;
  /// Every registered window that is a pop-up, in registration order; a new list on every read.
  std::vector<IPopUp*> popUps() const;
};

// ---- templates -------------------------------------------------------------

template <class T>
T* PopUpSystem::Create(T* prefab) {
  if (!prefab) prefab = FindPrefab<T>(popupPrefabs);
  if (!prefab) {
    Log::Error(
        "Popup prefab can not be found on popupPrefabs List. Please add prefab to list on PopupService!");
    return nullptr;
  }
  ::korvo::RectTransform* safeArea = safeAreaRectTransform();
  if (!safeArea) {
    // Outside the main canvas a pop-up would draw nowhere.
    Log::Error("PopUpSystem cannot create a pop-up: no main canvas with a safe area was found");
    return nullptr;
  }
  return static_cast<T*>(CopyWindow(*prefab, safeArea));
}

}  // namespace korvo::game
