/*
 * Checks an address and passes it on to whatever can open it. The free function goes to the
 * current world's opener, which applies the URL check first, then tries the replaceable handler,
 * then the headless log, and SDL last, so a handler also wins in headless runs. A refused address
 * is logged only in its shortened, printable form.
 */
#include "engine/platform/open_url.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"
#include "engine/world/application.h"

namespace korvo {

namespace {
constexpr size_t kMaxUrlLength = 2048;

// The prefix must be given in lower case, since only the text is folded.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

/// The address as it may appear in a log line: printable and bounded.
std::string Printable(std::string_view url) {
  std::string out(url.substr(0, 200));
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  if (url.size() > 200) out += "...";
  return out;
}
}  // namespace

bool IsOpenableUrl(std::string_view url) {
  if (url.size() > kMaxUrlLength) return false;
  size_t hostStart = 0;
  if (StartsWithNoCase(url, "https://")) {
    hostStart = 8;
  } else if (StartsWithNoCase(url, "http://")) {
    hostStart = 7;
  } else {
    return false;
  }
  if (hostStart >= url.size() || url[hostStart] == '/') return false;
  return std::none_of(url.begin(), url.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte <= 0x20 || byte == 0x7F;
  });
}

UrlOpener& UrlOpener::Current() { return World::Current().Module<UrlOpener>(); }

bool UrlOpener::Open(std::string_view url) {
  if (!IsOpenableUrl(url)) {
    Log::Warning("Open URL refused: '{}' is not an http or https address", Printable(url));
    return false;
  }
  // SDL_OpenURL needs a null-terminated string, which a string_view does not promise.
  const std::string address(url);
  if (handler) return handler(address);
  if (GetWorld().App().IsHeadless()) {
    Log::Info("Open URL (headless, not opened): {}", address);
    return true;
  }
#if SDL_VERSION_ATLEAST(2, 0, 14)
  if (SDL_OpenURL(address.c_str()) != 0) {
    Log::Error("Open URL failed for {}: {}", address, SDL_GetError());
    return false;
  }
  Log::Info("Opened URL {}", address);
  return true;
#else
  Log::Warning("Open URL is not available with this SDL version; address: {}", address);
  return false;
#endif
}

bool OpenUrl(std::string_view url) { return UrlOpener::Current().Open(url); }

}  // namespace korvo
