#pragma once
// EventSystem: routes pointers to the UI. A raycast finds the topmost graphic
// that takes hits under a screen point: canvases in reverse drawing order,
// and within a canvas the last in hierarchy order first; graphics under a
// canvas group that does not block raycasts are passed through.
//
// Down goes to the nearest handler at or above the hit; up goes to the object
// that took the down; click is sent when up happens over the same object that
// took the down. Pointers come from the touch library (engine/input: the
// mouse, touches and injected fingers, in FramePhase::Input), and the event
// system answers the touch library's over-UI test. PointerDown/Move/Up may
// also be called directly.
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/signal.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/world/object.h"
#include "engine/world/world.h"

namespace korvo {

class Component;
class GameObject;
class Graphic;
class UiModule;

class EventSystem : public WorldModule {
 public:
  explicit EventSystem(World& world);
  ~EventSystem() override;

  /// The event system of the current world (created on first use).
  static EventSystem& Current();

  /// The topmost graphic under the point that takes hits; null when none.
  Graphic* Raycast(glm::vec2 screenPoint);
  /// Every hit-taking graphic under the point, topmost first.
  void RaycastAll(glm::vec2 screenPoint, std::vector<Graphic*>& out);
  /// True when the point is over a graphic that takes hits (the touch layer's over-UI test).
  bool IsPointerOverUI(glm::vec2 screenPoint);
  /// Over-UI test for a pointer currently down or last seen (the mouse when it is not down).
  bool IsPointerOverUI(int pointerId);

  void PointerDown(int pointerId, glm::vec2 screenPoint);
  void PointerMove(int pointerId, glm::vec2 screenPoint);
  void PointerUp(int pointerId, glm::vec2 screenPoint);
  /// Forgets every press without sending up or click (e.g. the UI was torn down).
  void CancelAll();
  bool IsPressed(int pointerId) const;

  /// Whether fingers of the touch library are routed to the UI.
  bool routeFingers = true;
  /// Clicks sent since start (diagnostics and tests).
  int ClicksSent() const { return clicksSent_; }

 private:
  static constexpr int kMaxPointers = 10;
  struct Pointer {
    bool down = false;
    glm::vec2 position{0.0f};
    glm::vec2 pressPosition{0.0f};
    Ref<GameObject> downTarget;   // got the down (or would have: the click handler)
    Ref<GameObject> clickTarget;  // nearest click handler at press time
    Ref<GameObject> dragTarget;
  };
  Pointer* Find(int pointerId);
  PointerEventData MakeEvent(int pointerId, const Pointer& pointer, glm::vec2 position, Graphic* hit) const;
  template <class Handler>
  static GameObject* FindHandlerObject(GameObject* start);
  template <class Handler, class Call>
  void Send(GameObject* object, Call&& call);

  UiModule* ui_ = nullptr;
  Pointer pointers_[kMaxPointers];
  std::vector<Ref<Component>> scratch_;
  Connection downConnection_, updateConnection_, upConnection_;
  int clicksSent_ = 0;
};

}  // namespace korvo
