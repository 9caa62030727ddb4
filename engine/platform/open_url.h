#pragma once
// Opening an address in the user's browser. Only http and https addresses
// are opened (anything else is refused with a warning, so configuration can
// never launch local files or other programs); headless runs only log the
// address. The platform call can be replaced, for tests and tools.
#include <functional>
#include <string>
#include <string_view>

#include "engine/world/world.h"

namespace korvo {

/// True for an http:// or https:// address with a host and no spaces or control characters.
bool IsOpenableUrl(std::string_view url);

class UrlOpener : public WorldModule {
 public:
  explicit UrlOpener(World& world) : WorldModule(world) {}

  /// The opener of the current world.
  static UrlOpener& Current();

  /// True when the address was handed to the browser (or, headless, logged).
  bool Open(std::string_view url);

  /// Replaces the platform call (SDL_OpenURL) when set; returns whether it opened.
  std::function<bool(const std::string& url)> handler;
};

/// Opens the address through the current world's opener.
bool OpenUrl(std::string_view url);

}  // namespace korvo
