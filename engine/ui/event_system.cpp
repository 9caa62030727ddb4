/*
 * Turns pointer positions into down, drag, up and click calls on UI components. A press raycasts,
 * walks up from the hit to find the handler objects and keeps them in the pointer's slot; moves
 * and the release then work from that slot, wherever the pointer has gone. Send delivers to the
 * components of one object through the shared scratch_ list. For each pointer id the order is
 * down, moves, up; a release without a press is ignored.
 */
#include "engine/ui/event_system.h"

#include "engine/core/log.h"
#include "engine/input/touch_input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_module.h"
#include "engine/world/game_object.h"

namespace korvo {
EventSystem::EventSystem(World& world) : WorldModule(world) {
  ui_ = &world.Module<UiModule>();
  scratch_.reserve(16);
  TouchInput& touch = world.Module<TouchInput>();
  touch.SetOverUiTest([this](glm::vec2 point) { return IsPointerOverUI(point); });
  downConnection_ = touch.fingerDown.Connect([this](const Finger& finger) {
    if (routeFingers) PointerDown(finger.index, finger.screenPosition);
  });
  updateConnection_ = touch.fingerUpdate.Connect([this](const Finger& finger) {
    // The range is checked here because the slot is read directly, before PointerMove can reject a
    // bad index. A finger that stays put sends no drag.
    if (routeFingers && finger.index >= 0 && finger.index < kMaxPointers &&
        finger.screenPosition != pointers_[finger.index].position)
      PointerMove(finger.index, finger.screenPosition);
  });
  upConnection_ = touch.fingerUp.Connect([this](const Finger& finger) {
    if (routeFingers) PointerUp(finger.index, finger.screenPosition);
  });
}

EventSystem::~EventSystem() {
  // The touch library was created first, so it is still there.
  if (TouchInput* touch = GetWorld().FindModule<TouchInput>()) {
    // The test captured this, so it must not outlive the event system.
    touch->SetOverUiTest(nullptr);
  }
}

EventSystem& EventSystem::Current() { return World::Current().Module<EventSystem>(); }

Graphic* EventSystem::Raycast(glm::vec2 screenPoint) {
  // Refreshed first so that the canvas order is current; the list is in drawing order, so walking
  // it backwards meets the topmost canvas first.
  ui_->Refresh();
  const auto& canvases = ui_->SortedCanvases();
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
    if (Graphic* hit = (*it)->Raycast(screenPoint)) return hit;
  return nullptr;
}

void EventSystem::RaycastAll(glm::vec2 screenPoint, std::vector<Graphic*>& out) {
  ui_->Refresh();
  const auto& canvases = ui_->SortedCanvases();
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) (*it)->RaycastAll(screenPoint, out);
}

bool EventSystem::IsPointerOverUI(glm::vec2 screenPoint) { return Raycast(screenPoint) != nullptr; }

bool EventSystem::IsPointerOverUI(int pointerId) {
  Pointer* pointer = Find(pointerId);
  return pointer && IsPointerOverUI(pointer->position);
}

bool EventSystem::IsPressed(int pointerId) const {
  return pointerId >= 0 && pointerId < kMaxPointers && pointers_[pointerId].down;
}

EventSystem::Pointer* EventSystem::Find(int pointerId) {
  if (pointerId < 0 || pointerId >= kMaxPointers) {
    Log::Error("EventSystem: pointer id {} ignored (0..{} are tracked)", pointerId, kMaxPointers - 1);
    return nullptr;
  }
  return &pointers_[pointerId];
}

// Climbs from start to the nearest object with an enabled Handler, so a press on a label inside a
// button reaches the button. A disabled handler does not stop the climb.
template <class Handler>
GameObject* EventSystem::FindHandlerObject(GameObject* start) {
  for (const Transform* t = start ? start->GetTransform() : nullptr; t; t = t->Parent()) {
    GameObject* object = t->GetGameObject();
    for (const auto& component : object->Components())
      if (dynamic_cast<Handler*>(component.get()) && component->IsActiveAndEnabled()) return object;
  }
  return nullptr;
}

template <class Handler, class Call>
void EventSystem::Send(GameObject* object, Call&& call) {
  if (!object || !object->ActiveInHierarchy()) return;
  // Handlers may destroy or add components: take weak references first, and
  // work by index so that a nested send (which appends and trims) is safe.
  const size_t first = scratch_.size();
  for (const auto& component : object->Components())
    if (dynamic_cast<Handler*>(component.get())) scratch_.emplace_back(component.get());
  const size_t last = scratch_.size();
  for (size_t i = first; i < last; ++i) {
    Component* component = scratch_[i].Get();
    // Checked again just before each call, since an earlier handler may have destroyed or disabled
    // this component.
    if (!component || !component->IsActiveAndEnabled()) continue;
    call(*dynamic_cast<Handler*>(component));
  }
  scratch_.resize(first);
}

PointerEventData EventSystem::MakeEvent(int pointerId, const Pointer& pointer, glm::vec2 position,
                                        Graphic* hit) const {
  PointerEventData event;
  event.pointerId = pointerId;
  event.position = position;
  event.pressPosition = pointer.pressPosition;
  // Measured from the slot's last position, so callers build the event before they store the new
  // one: from (100, 100) to (110, 95) gives (10, -5).
  event.delta = position - pointer.position;
  // Falls back to the click target when nothing under the press handles down.
  event.pressTarget = pointer.downTarget ? pointer.downTarget.Get() : pointer.clickTarget.Get();
  event.hitObject = hit ? hit->GetGameObject() : nullptr;
  return event;
}

void EventSystem::PointerDown(int pointerId, glm::vec2 screenPoint) {
  Pointer* pointer = Find(pointerId);
  if (!pointer) return;
  if (pointer->down) PointerUp(pointerId, pointer->position);  // a lost release: finish the old press first
  Graphic* hit = Raycast(screenPoint);
  GameObject* hitObject = hit ? hit->GetGameObject() : nullptr;
  pointer->down = true;
  pointer->pressPosition = screenPoint;
  // The three targets are looked up separately and may be different objects, such as a button
  // inside a draggable list.
  pointer->downTarget = FindHandlerObject<PointerDownHandler>(hitObject);
  pointer->clickTarget = FindHandlerObject<PointerClickHandler>(hitObject);
  pointer->dragTarget = FindHandlerObject<DragHandler>(hitObject);
  const PointerEventData event = MakeEvent(pointerId, *pointer, screenPoint, hit);
  pointer->position = screenPoint;
  Send<PointerDownHandler>(pointer->downTarget.Get(), [&](PointerDownHandler& h) { h.OnPointerDown(event); });
}

void EventSystem::PointerMove(int pointerId, glm::vec2 screenPoint) {
  Pointer* pointer = Find(pointerId);
  if (!pointer) return;
  // Without a press or a living drag target only the position is kept, which IsPointerOverUI(int)
  // reads later.
  if (!pointer->down || !pointer->dragTarget) {
    pointer->position = screenPoint;
    return;
  }
  // No raycast is made for a drag, so the event carries no hit object; the target stays the one
  // chosen at the press.
  const PointerEventData event = MakeEvent(pointerId, *pointer, screenPoint, nullptr);
  pointer->position = screenPoint;
  Send<DragHandler>(pointer->dragTarget.Get(), [&](DragHandler& h) { h.OnDrag(event); });
}

void EventSystem::PointerUp(int pointerId, glm::vec2 screenPoint) {
  Pointer* pointer = Find(pointerId);
  if (!pointer || !pointer->down) return;
  Graphic* hit = Raycast(screenPoint);
  // Built while the slot still holds its targets and last position, as pressTarget and delta come
  // from them.
  const PointerEventData event = MakeEvent(pointerId, *pointer, screenPoint, hit);
  pointer->down = false;
  pointer->position = screenPoint;
  // Take the targets out first: a handler may press again.
  Ref<GameObject> downTarget = std::move(pointer->downTarget);
  Ref<GameObject> clickTarget = std::move(pointer->clickTarget);
  pointer->downTarget.Reset();
  pointer->clickTarget.Reset();
  pointer->dragTarget.Reset();
  Send<PointerUpHandler>(downTarget.Get(), [&](PointerUpHandler& h) { h.OnPointerUp(event); });
  GameObject* releasedOver = FindHandlerObject<PointerClickHandler>(event.hitObject);
  // Handler objects are compared, not graphics, so pressing a button's icon and releasing on its
  // label still clicks. The null check keeps a press and a release over empty space from counting
  // as a click.
  if (clickTarget && releasedOver == clickTarget.Get()) {
    ++clicksSent_;
    Send<PointerClickHandler>(releasedOver, [&](PointerClickHandler& h) { h.OnPointerClick(event); });
  }
}

void EventSystem::CancelAll() {
  // Positions return to (0, 0) as well, and a release that arrives later finds down false and does
  // nothing.
  for (Pointer& pointer : pointers_) pointer = Pointer{};
}

}  // namespace korvo
