/*
 * Turns platform events and injected touches into finger records and signals, once per frame.
 * HandleEvent and the Inject methods only queue; in the Input phase OnPhase first renews each held
 * finger's last position and age, then applies the queue in arrival order, then emits fingerUpdate
 * for the fingers still down. Down and Up fill the slots of fingers_ and emit fingerDown,
 * fingerTap and fingerUp. A slot can be taken again once its finger is up, so a kept pointer may
 * later show another touch.
 */
#include "engine/input/touch_input.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/render/screen.h"

namespace korvo {

namespace {
constexpr size_t kQueueReserve = 64;
constexpr float kFallbackDpi = 96.0f;

bool IsFinite(glm::vec2 point) { return std::isfinite(point.x) && std::isfinite(point.y); }
}  // namespace

bool Finger::IsOverUi() const { return input_ && input_->IsOverUi(screenPosition); }

TouchInput::TouchInput(World& world) : WorldModule(world) {
  queue_.reserve(kQueueReserve);
  handling_.reserve(kQueueReserve);
  for (int i = 0; i < kMaxFingers; ++i) {
    fingers_[static_cast<size_t>(i)].index = i;
    fingers_[static_cast<size_t>(i)].input_ = this;
  }
  world.Subscribe(FramePhase::Input, this);
}

TouchInput::~TouchInput() { GetWorld().Unsubscribe(this); }

TouchInput& TouchInput::Current() { return World::Current().Module<TouchInput>(); }

float TouchInput::TapMaxPixels() const {
  const float dpi = Screen::Dpi();
  // A screen that reports no density counts as 96 dpi: a limit of 0.25 inch then gives 24 pixels.
  return settings.tapMaxInches * (dpi > 0.0f ? dpi : kFallbackDpi);
}

const Finger* TouchInput::GetFinger(int index) const {
  if (index < 0 || index >= kMaxFingers) return nullptr;
  const Finger& finger = fingers_[static_cast<size_t>(index)];
  return finger.touching ? &finger : nullptr;
}

void TouchInput::GetFingers(std::vector<const Finger*>& out) const {
  for (const Finger& finger : fingers_)
    if (finger.touching) out.push_back(&finger);
}

int TouchInput::TouchCount() const {
  int count = 0;
  for (const Finger& finger : fingers_) count += finger.touching ? 1 : 0;
  return count;
}

// ---- sources ----------------------------------------------------------------

void TouchInput::Queue(Kind kind, Finger::Source source, Units units, int64_t id, glm::vec2 point) {
  // The units travel with the point because Apply converts it later, with the screen metrics of
  // that moment.
  queue_.push_back({kind, source, units, id, point});
}

void TouchInput::InjectDown(int index, glm::vec2 screenPoint) {
  // Down uses an injected id directly as an index into fingers_, so the range must be enforced
  // here.
  if (index < 0 || index >= kMaxFingers || !IsFinite(screenPoint)) {
    Log::Error("Injected finger down refused: index {} must be 0 to {} and the point finite", index,
               kMaxFingers - 1);
    return;
  }
  Queue(Kind::Down, Finger::Source::Injected, Units::Screen, index, screenPoint);
}

void TouchInput::InjectMove(int index, glm::vec2 screenPoint) {
  if (index < 0 || index >= kMaxFingers || !IsFinite(screenPoint)) {
    Log::Error("Injected finger move refused: index {} must be 0 to {} and the point finite", index,
               kMaxFingers - 1);
    return;
  }
  Queue(Kind::Move, Finger::Source::Injected, Units::Screen, index, screenPoint);
}

void TouchInput::InjectUp(int index, glm::vec2 screenPoint) {
  if (index < 0 || index >= kMaxFingers || !IsFinite(screenPoint)) {
    Log::Error("Injected finger up refused: index {} must be 0 to {} and the point finite", index,
               kMaxFingers - 1);
    return;
  }
  Queue(Kind::Up, Finger::Source::Injected, Units::Screen, index, screenPoint);
}

void TouchInput::InjectMousePosition(glm::vec2 screenPoint) {
  if (!IsFinite(screenPoint)) {
    Log::Error("Injected mouse position refused: the point must be finite");
    return;
  }
  Queue(Kind::Pointer, Finger::Source::Injected, Units::Screen, 0, screenPoint);
}

void TouchInput::HandleEvent(const PlatformEvent& event) {
  using Type = PlatformEvent::Type;
  if (event.type == Type::FocusLost) {
    // An up outside an unfocused window never arrives; end the touches now.
    Queue(Kind::LiftAll, Finger::Source::Mouse, Units::Screen, 0, {});
    return;
  }
  if (!event.IsPointer()) return;
  const glm::vec2 point(event.x, event.y);
  if (!IsFinite(point)) return;
  const bool mouse = event.source == PlatformEvent::Source::Mouse;
  const Finger::Source source = mouse ? Finger::Source::Mouse : Finger::Source::Touch;
  const int64_t id = mouse ? 0 : event.pointerId;
  // Mouse events queue this first, so a hover, which matches no case below, still moves the mouse
  // position.
  if (mouse) Queue(Kind::Pointer, source, Units::Window, 0, point);
  switch (event.type) {
    case Type::PointerDown:
      Queue(Kind::Down, source, Units::Window, id, point);
      break;
    case Type::PointerMove:
      Queue(Kind::Move, source, Units::Window, id, point);
      break;
    case Type::PointerUp:
      Queue(Kind::Up, source, Units::Window, id, point);
      break;
    default:
      break;
  }
}

// ---- the frame ----------------------------------------------------------------

void TouchInput::OnPhase(FramePhase phase) {
  if (phase != FramePhase::Input) return;
  const double now = GetWorld().GetClock().realtimeSinceStartup;
  for (Finger& finger : fingers_) {
    if (!finger.touching) continue;
    // Done before the queue is applied, so ScreenDelta covers the moves that arrive this frame.
    finger.lastScreenPosition = finger.screenPosition;
    finger.age = static_cast<float>(now - finger.downRealtime_);
  }
  // Touches injected by the callbacks below wait for the next frame.
  handling_.swap(queue_);
  for (const Pending& event : handling_) Apply(event, now);
  handling_.clear();
  // Set after the events, because Up measures against the previous frame's time.
  previousInputRealtime_ = now;
  for (Finger& finger : fingers_)
    if (finger.touching) fingerUpdate.Emit(finger);
}

void TouchInput::Apply(const Pending& event, double now) {
  const ScreenMetrics& metrics = Screen::Metrics();
  glm::vec2 point = event.point;
  if (event.units == Units::Window) point = WindowToScreenPoint(point, metrics);
  const bool primary =
      event.source == Finger::Source::Mouse || (event.source == Finger::Source::Injected && event.id == 0);
  switch (event.kind) {
    case Kind::Pointer:
      mousePosition_ = point;
      break;
    case Kind::Down:
      if (primary) mousePosition_ = point;
      Down(event.source, event.id, point, now);
      break;
    case Kind::Move:
      // A real mouse move was preceded by its own Pointer event; an injected finger 0 has none and
      // sets the position here.
      if (primary && event.source == Finger::Source::Injected) mousePosition_ = point;
      if (Finger* finger = Find(event.source, event.id)) finger->screenPosition = point;
      break;
    case Kind::Up:
      if (primary) mousePosition_ = point;
      // An up with no matching finger is dropped, such as the real up arriving after LiftAll
      // already ended the touch.
      if (Finger* finger = Find(event.source, event.id)) Up(*finger, point, now, true);
      break;
    case Kind::LiftAll:
      // Ends each press at its last position; mayTap is false, so losing focus cannot produce a
      // tap.
      for (Finger& finger : fingers_)
        if (finger.touching) Up(finger, finger.screenPosition, now, false);
      break;
  }
}

Finger* TouchInput::Find(Finger::Source source, int64_t id) {
  // The source is part of the key, since a mouse, a touch and an injected finger can share id 0.
  for (Finger& finger : fingers_)
    if (finger.touching && finger.source == source && finger.sourceId_ == id) return &finger;
  return nullptr;
}

int TouchInput::FreeIndex(int preferred) const {
  // The mouse prefers index 0; touches pass -1 and take the lowest free one. If a touch holds 0,
  // the mouse gets 1 when that is free.
  if (preferred >= 0 && !fingers_[static_cast<size_t>(preferred)].touching) return preferred;
  for (int i = 0; i < kMaxFingers; ++i)
    if (!fingers_[static_cast<size_t>(i)].touching) return i;
  return -1;
}

void TouchInput::Down(Finger::Source source, int64_t id, glm::vec2 point, double now) {
  if (Finger* same = Find(source, id)) {
    if (source == Finger::Source::Injected)
      Log::Warning("Injected finger {} down refused: that finger is already down", id);
    else
      same->screenPosition = point;  // the platform lost an up: keep the finger
    return;
  }
  int index = -1;
  switch (source) {
    case Finger::Source::Mouse:
      index = FreeIndex(0);
      break;
    case Finger::Source::Touch:
      index = FreeIndex(-1);
      break;
    case Finger::Source::Injected:
      index = static_cast<int>(id);
      // Find looked only for an injected finger; this catches a slot held by the mouse or a touch,
      // which must not be overwritten.
      if (fingers_[static_cast<size_t>(index)].touching) {
        Log::Warning("Injected finger {} down refused: that finger is already down", index);
        return;
      }
      break;
  }
  if (index < 0) {
    // Warns once; the next finger to go up clears the flag, so a later overflow is reported again.
    if (!fullWarned_) Log::Warning("Touch ignored: more than {} fingers at once", kMaxFingers);
    fullWarned_ = true;
    return;
  }
  Finger& finger = fingers_[static_cast<size_t>(index)];
  finger.source = source;
  finger.sourceId_ = id;
  finger.screenPosition = finger.lastScreenPosition = finger.startScreenPosition = point;
  finger.age = 0.0f;
  finger.shortestPress = 0.0f;
  finger.downRealtime_ = now;
  finger.touching = true;
  finger.startedOverUi = IsOverUi(point);
  // Emitted last, so callbacks get a complete record and GetFinger already finds it.
  fingerDown.Emit(finger);
}

void TouchInput::Up(Finger& finger, glm::vec2 point, double now, bool mayTap) {
  finger.screenPosition = point;
  finger.age = static_cast<float>(now - finger.downRealtime_);
  // The up came in after the previous frame's input, the down no earlier than its own frame's.
  finger.shortestPress = static_cast<float>(std::max(0.0, previousInputRealtime_ - finger.downRealtime_));
  // Cleared before the signals, so callbacks no longer count this finger as down.
  finger.touching = false;
  fullWarned_ = false;
  // Only the start and end points are compared, so a finger that wanders off and returns may still
  // tap. A tap is announced before its up.
  const bool tap = mayTap && finger.shortestPress <= settings.tapMaxSeconds &&
                   glm::distance(point, finger.startScreenPosition) <= TapMaxPixels();
  if (tap) fingerTap.Emit(finger);
  fingerUp.Emit(finger);
}

}  // namespace korvo
