#pragma once
// Event records of touch input; each finger record belongs to the touch library.
#include "game/core/events/event_manager.h"
#include "game/core/events/event_trace.h"
#include "game/core/events/event_types.h"

namespace korvo::game {

/// The first accepted pointer-down after a level load, before play starts.
struct FirstInputEvent : EventRecord<FirstInputEvent> {
  static FirstInputEvent Create();
};

/// A record that carries the finger record of the touch that caused it.
template <class Self>
struct FingerEventRecord : EventRecord<Self> {
  const Finger* finger = nullptr;
  static Self Create(const Finger* touch) {
    Self record;
    record.finger = touch;
    return record;
  }
  void Trace(EventTrace& trace) const { trace.Field("finger", finger); }
};

/// A finger went down (not over the UI).
struct PointerDownEvent : FingerEventRecord<PointerDownEvent> {};
/// A finger went up.
struct PointerUpEvent : FingerEventRecord<PointerUpEvent> {};
/// A tap (not over the UI).
struct PointerTapEvent : FingerEventRecord<PointerTapEvent> {};
/// A pan began, right after a pointer-down.
struct PanBeganEvent : FingerEventRecord<PanBeganEvent> {};
/// A pan goes on: every update of a touching finger.
struct PanExecutingEvent : FingerEventRecord<PanExecutingEvent> {};
/// The pointer-up that ends a pan.
struct PanEndedEvent : FingerEventRecord<PanEndedEvent> {};

}  // namespace korvo::game
