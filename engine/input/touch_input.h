#pragma once
// TouchInput: the touch library. Turns the mouse's left button, touches
// (platform events the player hands on) and injected touches (tests, the
// player's scripts) into fingers, and reports them through four callbacks,
// all in FramePhase::Input:
//
//   fingerDown    once, at the down (position = start position);
//   fingerUpdate  every frame, for every finger still touching, after the
//                 frame's downs, moves and ups;
//   fingerTap     at the up, before fingerUp, when the finger was down at most
//                 tapMaxSeconds of real time and ends within tapMaxInches of
//                 where it started;
//   fingerUp      once, at the up.
//
// Events that arrive in one frame are handled in their order, so a finger
// that goes down and up within one frame still reports down, tap and up.
// The over-UI test is supplied by the UI layer; without one nothing is over UI.
#include <array>
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/platform_event.h"
#include "engine/core/signal.h"
#include "engine/input/finger.h"
#include "engine/world/world.h"

namespace korvo {

struct TouchSettings {
  /// Longest press that still counts as a tap, real seconds.
  float tapMaxSeconds = 0.2f;
  /// Farthest a tap may end from its start, inches (screen DPI converts it).
  float tapMaxInches = 0.15f;
};

class TouchInput : public WorldModule {
 public:
  static constexpr int kMaxFingers = 10;
  using OverUiTest = std::function<bool(glm::vec2 screenPoint)>;

  explicit TouchInput(World& world);
  ~TouchInput() override;

  /// The touch library of the current world (created on first use).
  static TouchInput& Current();

  Signal<const Finger&> fingerDown;
  Signal<const Finger&> fingerUpdate;
  Signal<const Finger&> fingerTap;
  Signal<const Finger&> fingerUp;

  TouchSettings settings;
  /// The tap distance limit in screen pixels at the current DPI.
  float TapMaxPixels() const;

  /// Set by the UI layer; an empty test means nothing is over UI.
  void SetOverUiTest(OverUiTest test) { overUi_ = std::move(test); }
  bool IsOverUi(glm::vec2 screenPoint) const { return overUi_ && overUi_(screenPoint); }

  /// The mouse pointer, screen pixels; follows injected finger 0 too.
  glm::vec2 MousePosition() const { return mousePosition_; }
  /// The touching finger with this index, or null.
  const Finger* GetFinger(int index) const;
  /// Touching fingers, in index order.
  void GetFingers(std::vector<const Finger*>& out) const;
  int TouchCount() const;

  /// Injected touches, screen pixels; handled at the next Input phase in order.
  void InjectDown(int index, glm::vec2 screenPoint);
  void InjectMove(int index, glm::vec2 screenPoint);
  void InjectUp(int index, glm::vec2 screenPoint);
  void InjectMousePosition(glm::vec2 screenPoint);

  /// Takes a platform event; pointers are handled at the next Input phase in
  /// order, losing the focus lifts every finger without taps.
  void HandleEvent(const PlatformEvent& event);

  void OnPhase(FramePhase phase) override;

 private:
  enum class Kind : uint8_t { Down, Move, Up, Pointer, LiftAll };
  /// Screen pixels; window pixels (top-left origin, y down).
  enum class Units : uint8_t { Screen, Window };
  struct Pending {
    Kind kind;
    Finger::Source source;
    Units units;
    int64_t id;  // injected: the finger index; touch: the platform's pointer id
    glm::vec2 point;
  };

  void Queue(Kind kind, Finger::Source source, Units units, int64_t id, glm::vec2 point);
  void Apply(const Pending& event, double now);
  void Down(Finger::Source source, int64_t id, glm::vec2 point, double now);
  void Up(Finger& finger, glm::vec2 point, double now, bool mayTap);
  Finger* Find(Finger::Source source, int64_t id);
  int FreeIndex(int preferred) const;

  std::array<Finger, kMaxFingers> fingers_;
  std::vector<Pending> queue_;
  std::vector<Pending> handling_;
  OverUiTest overUi_;
  glm::vec2 mousePosition_{0.0f};
  double previousInputRealtime_ = 0.0;  // the previous frame's Input phase
  bool fullWarned_ = false;
};

}  // namespace korvo
