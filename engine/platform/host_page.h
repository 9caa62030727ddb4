#pragma once
// What the engine tells the page around a browser build. On the desktop
// there is no page and these do nothing (host_page_desktop.cpp).
#include <glm/vec4.hpp>

namespace korvo {

/// A write into the persistent data directory has completed. The browser's
/// data directory lives in memory over IndexedDB; this starts the copy.
void PersistentDataWritten();
/// The application paused (page hidden, phone in the background) or resumed.
void ApplicationPauseChanged(bool paused);
/// The first frame is on the screen: the page drops its loading cover.
void FirstFrameShown();
/// Tries a short vibration pattern (milliseconds on, off, on…); false where
/// the device or browser cannot vibrate.
bool Vibrate(const int* pattern, int count);
/// Whether Vibrate can work here at all.
bool CanVibrate();
/// The page's safe-area insets over the canvas (notch, rounded corners, home
/// indicator) in window units: left, bottom, right, top. False without a
/// page: the desktop's safe area is the whole window, and tests and previews
/// set the UI's insets themselves.
bool PageSafeAreaInsets(glm::vec4& insets);

}  // namespace korvo
