/*
 * Turns SDL's queued events into the engine's own events. Polling takes events off the queue until
 * one translates, so unwanted ones are discarded on the way and the caller gets one useful event
 * per call. Window events go through a switch of their own, and both translators leave the output
 * untouched when they return false. Mouse and finger input end in the same kind of pointer event,
 * told apart by source and pointer id.
 */
#include "engine/platform/sdl_events.h"

#include <SDL2/SDL_mouse.h>
#include <SDL2/SDL_touch.h>

#include <cmath>

#include "engine/platform/platform_events.h"

namespace korvo {

namespace {

using Type = PlatformEvent::Type;
using Source = PlatformEvent::Source;

PlatformEvent Pointer(Type type, Source source, int64_t id, float x, float y) {
  PlatformEvent event;
  event.type = type;
  event.source = source;
  event.pointerId = id;
  event.x = x;
  event.y = y;
  return event;
}

PlatformEvent Simple(Type type) {
  PlatformEvent event;
  event.type = type;
  return event;
}

bool TranslateWindowEvent(const SDL_WindowEvent& window, PlatformEvent& out) {
  switch (window.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
      out = Simple(Type::FocusLost);
      return true;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      out = Simple(Type::FocusGained);
      return true;
    // A browser reports a hidden page (another tab, a phone's home screen) as a hidden window.
    case SDL_WINDOWEVENT_MINIMIZED:
    // Both events map to the same type, so a reader of the queue must accept EnteredBackground
    // twice in a row if SDL sends both.
    case SDL_WINDOWEVENT_HIDDEN:
      out = Simple(Type::EnteredBackground);
      return true;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
      out = Simple(Type::EnteredForeground);
      return true;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      out = Simple(Type::WindowResized);
      // For a size change SDL puts the new width in data1 and the height in data2; they travel in
      // the event's position fields.
      out.x = static_cast<float>(window.data1);
      out.y = static_cast<float>(window.data2);
      return true;
    default:
      return false;
  }
}

}  // namespace

bool TranslateSdlEvent(const SDL_Event& event, glm::ivec2 windowSize, PlatformEvent& out) {
  switch (event.type) {
    case SDL_QUIT:
      out = Simple(Type::Quit);
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const auto x = static_cast<float>(event.button.x), y = static_cast<float>(event.button.y);
      // Mouse events that SDL makes up from touches would count the touch twice.
      const bool counts = event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT;
      // Other buttons and touch-made clicks become hovers: the position still arrives, but no
      // press or release is counted.
      const Type type = !counts                             ? Type::PointerHover
                        : event.type == SDL_MOUSEBUTTONDOWN ? Type::PointerDown
                                                            : Type::PointerUp;
      out = Pointer(type, Source::Mouse, 0, x, y);
      return true;
    }
    case SDL_MOUSEMOTION: {
      // The finger events already report this movement, so here it is only a hover.
      const Type type = event.motion.which == SDL_TOUCH_MOUSEID ? Type::PointerHover : Type::PointerMove;
      out = Pointer(type, Source::Mouse, 0, static_cast<float>(event.motion.x),
                    static_cast<float>(event.motion.y));
      return true;
    }
    // Positions are scaled by windowSize: a touch at (0.5, 0.25) in an 800 by 600 window lands at
    // (400, 150).
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return false;  // touches made up from the mouse
      // Scaling would not make a NaN or infinite fraction finite, so the event is dropped before
      // it can become a position.
      if (!std::isfinite(event.tfinger.x) || !std::isfinite(event.tfinger.y)) return false;
      const Type type = event.type == SDL_FINGERDOWN ? Type::PointerDown
                        : event.type == SDL_FINGERUP ? Type::PointerUp
                                                     : Type::PointerMove;
      // SDL reports touches as fractions of the window.
      out = Pointer(type, Source::Touch, static_cast<int64_t>(event.tfinger.fingerId),
                    event.tfinger.x * static_cast<float>(windowSize.x),
                    event.tfinger.y * static_cast<float>(windowSize.y));
      return true;
    }
    case SDL_APP_DIDENTERBACKGROUND:
      out = Simple(Type::EnteredBackground);
      return true;
    case SDL_APP_DIDENTERFOREGROUND:
      out = Simple(Type::EnteredForeground);
      return true;
    case SDL_WINDOWEVENT:
      return TranslateWindowEvent(event.window, out);
    default:
      return false;
  }
}

bool PollPlatformEvent(glm::ivec2 windowSize, PlatformEvent& out) {
  SDL_Event event;
  while (SDL_PollEvent(&event))
    if (TranslateSdlEvent(event, windowSize, out)) return true;
  return false;
}

}  // namespace korvo
