#include "engine/platform/kept_aside.h"

#include <fmt/format.h>
#include <time.h>

#include <algorithm>
#include <ctime>
#include <system_error>
#include <vector>

#include "engine/serial/file_bytes.h"

namespace korvo {
namespace fs = std::filesystem;

namespace {

/// UTC time to the nanosecond: names that sort in the order the copies were made.
std::string UtcStamp() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::tm parts{};
  gmtime_r(&now.tv_sec, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%S", &parts);
  return fmt::format("{}.{:09}Z", text, now.tv_nsec);
}

/// Removes the oldest copies (their names sort by time) until `keep` remain.
void Prune(const fs::path& path, size_t keep) {
  const std::string prefix = path.filename().string() + ".damaged-";
  std::vector<fs::path> copies;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(path.parent_path(), error))
    if (entry.path().filename().string().starts_with(prefix)) copies.push_back(entry.path());
  if (copies.size() <= keep) return;
  std::sort(copies.begin(), copies.end());
  for (size_t i = 0; i + keep < copies.size(); ++i) fs::remove(copies[i], error);
}

}  // namespace

fs::path KeepAside(const fs::path& path, std::span<const uint8_t> bytes, std::string& error) {
  fs::path target = path;
  target += ".damaged-" + UtcStamp();
  if (!WriteFileAtomically(target, bytes, error)) return {};
  Prune(path, kKeptAsideCopies);
  return target;
}

}  // namespace korvo
