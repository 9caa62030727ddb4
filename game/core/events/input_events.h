#pragma once
// Event records of touch input; each finger record belongs to the touch library.
#include "game/core/events/event_manager.h"
#include "game/core/events/event_types.h"

namespace korvo::game {

/// The first accepted pointer-down after a level load, before play starts.
struct FirstInputEvent : EventRecord<FirstInputEvent> {
  static FirstInputEvent Create();
};

/// A finger went down (not over the UI).
struct PointerDownEvent : EventRecord<PointerDownEvent> {
  const Finger* finger = nullptr;
  static PointerDownEvent Create(const Finger* touch);
  void Trace(EventTrace& trace) const;
};

/// A finger went up.
struct PointerUpEvent : EventRecord<PointerUpEvent> {
  const Finger* finger = nullptr;
  static PointerUpEvent Create(const Finger* touch);
  void Trace(EventTrace& trace) const;
};

/// A tap (not over the UI).
struct PointerTapEvent : EventRecord<PointerTapEvent> {
  const Finger* finger = nullptr;
  static PointerTapEvent Create(const Finger* touch);
  void Trace(EventTrace& trace) const;
};

/// A pan began, right after a pointer-down.
struct PanBeganEvent : EventRecord<PanBeganEvent> {
  const Finger* finger = nullptr;
  static PanBeganEvent Create(const Finger* touch);
  void Trace(EventTrace& trace) const;
};

/// A pan goes on: every update of a touching finger.
struct PanExecutingEvent : EventRecord<PanExecutingEvent> {
  const Finger* finger = nullptr;
  static PanExecutingEvent Create(const Finger* touch);
  void Trace(EventTrace& trace) const;
};

/// The pointer-up that ends a pan.
struct PanEndedEvent : EventRecord<PanEndedEvent> {
  const Finger* finger = nullptr;
  static PanEndedEvent Create(const Finger* touch);
  void Trace(EventTrace& trace) const;
};

}  // namespace korvo::game
