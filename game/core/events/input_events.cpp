#include "game/core/events/input_events.h"

namespace korvo::game {

FirstInputEvent FirstInputEvent::Create() { return {}; }

PointerDownEvent PointerDownEvent::Create(const Finger* touch) {
  PointerDownEvent record;
  record.finger = touch;
  return record;
}
void PointerDownEvent::Trace(EventTrace& trace) const { trace.Field("finger", finger); }

PointerUpEvent PointerUpEvent::Create(const Finger* touch) {
  PointerUpEvent record;
  record.finger = touch;
  return record;
}
void PointerUpEvent::Trace(EventTrace& trace) const { trace.Field("finger", finger); }

PointerTapEvent PointerTapEvent::Create(const Finger* touch) {
  PointerTapEvent record;
  record.finger = touch;
  return record;
}
void PointerTapEvent::Trace(EventTrace& trace) const { trace.Field("finger", finger); }

PanBeganEvent PanBeganEvent::Create(const Finger* touch) {
  PanBeganEvent record;
  record.finger = touch;
  return record;
}
void PanBeganEvent::Trace(EventTrace& trace) const { trace.Field("finger", finger); }

PanExecutingEvent PanExecutingEvent::Create(const Finger* touch) {
  PanExecutingEvent record;
  record.finger = touch;
  return record;
}
void PanExecutingEvent::Trace(EventTrace& trace) const { trace.Field("finger", finger); }

PanEndedEvent PanEndedEvent::Create(const Finger* touch) {
  PanEndedEvent record;
  record.finger = touch;
  return record;
}
void PanEndedEvent::Trace(EventTrace& trace) const { trace.Field("finger", finger); }

}  // namespace korvo::game
