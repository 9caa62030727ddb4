#pragma once
// PlatformEvent: what the platform tells the engine, in the engine's own
// words. Each platform translates its events into these in one place (SDL on
// the desktop); the player hands them on (quit and pause to the application,
// pointers to the touch library), so nothing above the platform layer sees
// the platform's own types.
#include <cstdint>

namespace korvo {

struct PlatformEvent {
  enum class Type : uint8_t {
    PointerDown,        ///< a touch or the mouse's main button went down
    PointerMove,        ///< a pointer that may be down moved
    PointerUp,          ///< a touch or the mouse's main button went up
    PointerHover,       ///< the mouse pointer moved without a press that counts
    Quit,               ///< the user closed the window or the system asked to stop
    WindowResized,      ///< the window has a new size (x, y: window pixels)
    FocusLost,          ///< the window lost the keyboard and pointer focus
    FocusGained,        ///< the window has the focus again
    EnteredBackground,  ///< the window was minimised or the app sent to the background
    EnteredForeground,  ///< the window was restored or the app brought back
  };
  /// Where a pointer event comes from; touches may be many at once.
  enum class Source : uint8_t { Mouse, Touch };

  Type type = Type::Quit;
  Source source = Source::Mouse;
  /// The platform's id of a touch, stable from its down to its up; 0 for the mouse.
  int64_t pointerId = 0;
  /// Window pixels, origin top-left, y down (a resize: the new width and height).
  float x = 0.0f;
  float y = 0.0f;

  bool IsPointer() const { return type <= Type::PointerHover; }
};

}  // namespace korvo
