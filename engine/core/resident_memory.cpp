/*
 * Reads the status file into a stack buffer, finds the VmRSS line and converts its digits by hand;
 * on systems other than Linux the result is nullopt.
 */
#include "engine/core/resident_memory.h"

#if defined(__linux__)
#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#endif

namespace korvo {

#if defined(__linux__)
std::optional<int64_t> ResidentMemoryKb() {
  const int file = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
  if (file < 0) return std::nullopt;
  // The whole status file is about 1.5 KiB; VmRSS sits in its first half.
  char text[4096];
  size_t length = 0;
  for (;;) {
    // One byte is held back for the terminator that strstr needs; a read may return only part, so
    // the pieces are appended.
    const ssize_t got = ::read(file, text + length, sizeof(text) - 1 - length);
    if (got <= 0) break;
    length += static_cast<size_t>(got);
    if (length == sizeof(text) - 1) break;
  }
  ::close(file);
  text[length] = '\0';
  // The leading newline ties the match to the start of a line; it is also one of the 7 characters
  // skipped below.
  const char* line = std::strstr(text, "\nVmRSS:");
  if (!line) return std::nullopt;
  const char* digit = line + 7;
  while (*digit == ' ' || *digit == '\t') ++digit;
  if (*digit < '0' || *digit > '9') return std::nullopt;
  int64_t kb = 0;
  for (; *digit >= '0' && *digit <= '9'; ++digit) kb = kb * 10 + (*digit - '0');
  return kb;
}
#else
std::optional<int64_t> ResidentMemoryKb() { return std::nullopt; }
#endif

}  // namespace korvo
