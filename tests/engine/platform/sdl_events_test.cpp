// The desktop platform's translation of SDL events into platform events:
// which events count, where touches land in window pixels, and what is dropped.
#include "engine/platform/sdl_events.h"

#include <SDL2/SDL_mouse.h>
#include <SDL2/SDL_touch.h>
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace korvo {
namespace {

using Type = PlatformEvent::Type;
using Source = PlatformEvent::Source;

// Builds SDL events by hand and checks what TranslateSdlEvent makes of them, without opening a
// window. The helpers zero an event and fill in only the fields its kind needs. A table pairs each
// event with the platform event expected from it, or with nullopt where it must be dropped, and
// one loop runs the table for a window of 540 by 960.
SDL_Event MouseButton(Uint32 type, Uint8 button, Uint32 which = 0) {
  SDL_Event event{};
  event.type = type;
  event.button.button = button;
  event.button.which = which;
  // Mouse positions are already in window pixels, so 100 and 200 must come out unscaled.
  event.button.x = 100;
  event.button.y = 200;
  return event;
}

// SDL marks mouse events it makes up from touches with SDL_TOUCH_MOUSEID in which; those must come
// out as hovers, or one touch would count twice.
SDL_Event MouseMotion(Uint32 which) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.which = which;
  event.motion.x = 100;
  event.motion.y = 200;
  return event;
}

// SDL gives finger positions as fractions of the window: the defaults become 0.5 * 540 = 270 and
// 0.25 * 960 = 240. A device of SDL_MOUSE_TOUCHID marks a touch made up from the mouse, which is
// dropped.
SDL_Event Touch(Uint32 type, SDL_TouchID device, float x = 0.5f, float y = 0.25f) {
  SDL_Event event{};
  event.type = type;
  event.tfinger.touchId = device;
  // Differs from the mouse's pointer id of 0, so a finger id that got lost would show.
  event.tfinger.fingerId = 77;
  event.tfinger.x = x;
  event.tfinger.y = y;
  return event;
}

SDL_Event WindowEvent(Uint8 what) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = what;
  // For a size change these are the new width and height, expected back as x and y.
  event.window.data1 = 300;
  event.window.data2 = 400;
  return event;
}

SDL_Event OfType(Uint32 type) {
  SDL_Event event{};
  event.type = type;
  return event;
}

// The defaults serve rows such as Quit that carry no position; the loop does not compare those
// fields for them.
struct Expected {
  Type type;
  Source source = Source::Mouse;
  int64_t pointerId = 0;
  float x = 0, y = 0;
};

TEST(SdlEvents, TranslatesWhatTheEngineUsesAndDropsTheRest) {
  const float nan = std::nanf("");
  const struct {
    const char* name;
    SDL_Event event;
    std::optional<Expected> expected;
  } cases[] = {
      {"left press", MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT),
       Expected{Type::PointerDown, Source::Mouse, 0, 100, 200}},
      {"left release", MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT),
       Expected{Type::PointerUp, Source::Mouse, 0, 100, 200}},
      {"right press moves the pointer only", MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT),
       Expected{Type::PointerHover, Source::Mouse, 0, 100, 200}},
      {"press made up from a touch", MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
       Expected{Type::PointerHover, Source::Mouse, 0, 100, 200}},
      {"mouse motion", MouseMotion(0), Expected{Type::PointerMove, Source::Mouse, 0, 100, 200}},
      {"motion made up from a touch", MouseMotion(SDL_TOUCH_MOUSEID),
       Expected{Type::PointerHover, Source::Mouse, 0, 100, 200}},
      {"touch down, fractions to window pixels", Touch(SDL_FINGERDOWN, 1),
       Expected{Type::PointerDown, Source::Touch, 77, 270, 240}},
      {"touch motion", Touch(SDL_FINGERMOTION, 1), Expected{Type::PointerMove, Source::Touch, 77, 270, 240}},
      {"touch up", Touch(SDL_FINGERUP, 1), Expected{Type::PointerUp, Source::Touch, 77, 270, 240}},
      {"touch made up from the mouse", Touch(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID), std::nullopt},
      {"touch at no number", Touch(SDL_FINGERDOWN, 1, nan, 0.5f), std::nullopt},
      {"quit", OfType(SDL_QUIT), Expected{Type::Quit}},
      {"focus lost", WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), Expected{Type::FocusLost}},
      {"focus gained", WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), Expected{Type::FocusGained}},
      {"minimised", WindowEvent(SDL_WINDOWEVENT_MINIMIZED), Expected{Type::EnteredBackground}},
      {"restored", WindowEvent(SDL_WINDOWEVENT_RESTORED), Expected{Type::EnteredForeground}},
      {"hidden page", WindowEvent(SDL_WINDOWEVENT_HIDDEN), Expected{Type::EnteredBackground}},
      {"shown page", WindowEvent(SDL_WINDOWEVENT_SHOWN), Expected{Type::EnteredForeground}},
      {"app to the background", OfType(SDL_APP_DIDENTERBACKGROUND), Expected{Type::EnteredBackground}},
      {"app to the foreground", OfType(SDL_APP_DIDENTERFOREGROUND), Expected{Type::EnteredForeground}},
      {"resized", WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED),
       Expected{Type::WindowResized, Source::Mouse, 0, 300, 400}},
      {"window moved", WindowEvent(SDL_WINDOWEVENT_MOVED), std::nullopt},
      {"key press", OfType(SDL_KEYDOWN), std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Fresh for each row, so no field can be left over from the event before.
    PlatformEvent out;
    const bool translated = TranslateSdlEvent(c.event, {540, 960}, out);
    // Has to stop the row on a mismatch: past this check, a translated event is known to have an
    // expected value to read.
    ASSERT_EQ(translated, c.expected.has_value());
    if (!translated) continue;
    EXPECT_EQ(out.type, c.expected->type);
    // A resize is no pointer event but carries its size in x and y, so it is compared in full as
    // well.
    if (!out.IsPointer() && out.type != Type::WindowResized) continue;
    EXPECT_EQ(out.source, c.expected->source);
    EXPECT_EQ(out.pointerId, c.expected->pointerId);
    // Exact comparison works because the fractions used, 0.5 and 0.25, scale without rounding.
    EXPECT_EQ(out.x, c.expected->x);
    EXPECT_EQ(out.y, c.expected->y);
  }
}

}  // namespace
}  // namespace korvo
