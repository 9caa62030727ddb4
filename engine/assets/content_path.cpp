/*
 * Judges a path by its text alone, without touching the file system: rules for the whole string
 * come first, then the segments between slashes are checked one by one. The first broken rule
 * gives the reason.
 */
#include "engine/assets/content_path.h"

namespace korvo {

namespace {
bool Refuse(std::string* reason, const char* why) {
  if (reason) *reason = why;
  return false;
}
}  // namespace

bool IsSafeContentPath(std::string_view path, std::string* reason) {
  if (path.empty()) return Refuse(reason, "it is empty");
  if (path.size() > 1024) return Refuse(reason, "it is too long");
  if (path.front() == '/') return Refuse(reason, "absolute paths are not allowed");
  // Catches a drive prefix even when no slash follows it, as in "C:file".
  if (path.size() >= 2 && path[1] == ':') return Refuse(reason, "absolute paths are not allowed");
  for (char c : path) {
    if (c == '\\') return Refuse(reason, "backslashes are not allowed");
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
      return Refuse(reason, "control characters are not allowed");
  }
  size_t start = 0;
  // The bound includes size() so that a trailing slash is caught: for "a/" start becomes 2, the
  // segment there is empty and the path is refused.
  while (start <= path.size()) {
    const size_t slash = path.find('/', start);
    const std::string_view segment =
        path.substr(start, slash == std::string_view::npos ? path.npos : slash - start);
    if (segment.empty()) return Refuse(reason, "empty path segments are not allowed");
    if (segment == "..") return Refuse(reason, "'..' would leave the content root");
    if (segment == ".") return Refuse(reason, "'.' segments are not allowed");
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return true;
}

}  // namespace korvo
