#pragma once
// Finger: one touch (or the mouse's left button) from its down to its up.
// Records live in the touch library and are reused after the up; keep the
// index, not the reference, across frames.
#include <cstdint>
#include <glm/glm.hpp>

namespace korvo {

class TouchInput;

struct Finger {
  /// Where a finger comes from; injected fingers come from tests and scripts.
  enum class Source : uint8_t { Mouse, Touch, Injected };

  /// 0 for the mouse (when free); touches take the lowest free index.
  int index = -1;
  /// Screen pixels (origin bottom-left, y up).
  glm::vec2 screenPosition{0.0f};
  /// Screen position at the end of the previous frame.
  glm::vec2 lastScreenPosition{0.0f};
  /// Screen position at the down.
  glm::vec2 startScreenPosition{0.0f};
  /// Real (unscaled) seconds since the down.
  float age = 0.0f;
  /// At the up: the least the press can have lasted, real seconds. Events
  /// come in between frames, so a press is known only to within a frame: on
  /// a slow device (a software-drawn browser page) a quick tap spans a whole
  /// frame. 0 when the down and the up came in the same frame or the next.
  float shortestPress = 0.0f;
  /// The over-UI test answered yes at the down.
  bool startedOverUi = false;
  /// Down now; false once the finger has gone up.
  bool touching = false;
  Source source = Source::Injected;

  /// Movement since the previous frame, screen pixels.
  glm::vec2 ScreenDelta() const { return screenPosition - lastScreenPosition; }
  /// The over-UI test at the current position.
  bool IsOverUi() const;

 private:
  friend class TouchInput;
  const TouchInput* input_ = nullptr;
  int64_t sourceId_ = 0;     // the platform's pointer id for touches
  double downRealtime_ = 0;  // seconds, real time
};

}  // namespace korvo
