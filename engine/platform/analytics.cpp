/*
 * Appends one JSON line per level event to a file in the persistent data directory, stamped with
 * the real time since start-up and a session number. The event methods share one write routine,
 * which first opens the file if needed; opening also settles the session number by scanning the
 * lines already there, so it is known before the first append. The descriptor, the path it belongs
 * to and the flag for an unfinished last line are carried from one event to the next.
 */
#include "engine/platform/analytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/log.h"
#include "engine/serial/file_bytes.h"
#include "engine/world/application.h"

namespace korvo {

Analytics::Analytics(World& world) : WorldModule(world) {}

Analytics::~Analytics() {
  if (fd_ >= 0) ::close(fd_);
}

Analytics& Analytics::Current() { return World::Current().Module<Analytics>(); }

std::string Analytics::FilePath() const { return GetWorld().App().PersistentDataPath() + "/analytics.jsonl"; }

// The scan runs once, since a result above 0 is kept for the rest of the run. Sessions 1, 2 and 2
// in the file give 3; a missing or unreadable file gives 1.
int Analytics::Session() {
  if (session_ > 0) return session_;
  // One more than the highest session already in the file; damaged lines and a torn last line are skipped.
  int highest = 0;
  std::vector<uint8_t> bytes;
  std::string error;
  if (ReadFileBytes(FilePath(), bytes, error)) {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    size_t start = 0;
    for (size_t end = text.find('\n'); end != std::string_view::npos;
         start = end + 1, end = text.find('\n', start)) {
      const auto json = nlohmann::json::parse(text.substr(start, end - start), nullptr, false);
      if (json.is_object() && json.contains("session") && json["session"].is_number_integer()) {
        const auto value = json["session"].get<int64_t>();
        // The upper bound keeps both the cast and the later + 1 within int.
        if (value > highest && value < 1000000000) highest = static_cast<int>(value);
      }
    }
  }
  session_ = highest + 1;
  return session_;
}

bool Analytics::Open() {
  const std::string path = FilePath();
  // The descriptor is reused only while the path stays the same; a changed path closes it and
  // opens the new file.
  if (fd_ >= 0 && path == openPath_) return true;
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (path == failedPath_) return false;
  Session();
  std::string error;
  fd_ = OpenRegularFile(path, O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW, error);  // read: the last byte
  if (fd_ < 0) {
    Log::Error("Analytics: '{}' could not be opened for writing: {}", path, error);
    failedPath_ = path;
    return false;
  }
  // A line torn by an earlier full disk is ended first, so that it stays one bad line of its own.
  struct stat info {};
  char last = '\n';
  if (::fstat(fd_, &info) == 0 && info.st_size > 0 && ::pread(fd_, &last, 1, info.st_size - 1) != 1)
    last = '\n';
  tornTail_ = last != '\n';
  openPath_ = path;
  return true;
}

void Analytics::Write(std::string_view event, int level) {
  if (!Open()) return;
  const nlohmann::json line = {{"event", event},
                               {"level", level},
                               {"time", GetWorld().GetClock().realtimeSinceStartup},
                               {"session", session_}};
  // After a torn tail a leading newline closes the fragment, so this event starts on a line of its
  // own.
  const std::string text = (tornTail_ ? "\n" : "") + line.dump() + "\n";
  // Whole lines or none: a short write (a full disk, a size limit) is cut off again.
  struct stat info {};
  const off_t before = ::fstat(fd_, &info) == 0 ? info.st_size : -1;
  size_t written = 0;
  while (written < text.size()) {
    const ssize_t count = ::write(fd_, text.data() + written, text.size() - written);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) break;
    written += static_cast<size_t>(count);
  }
  if (written == text.size()) {
    tornTail_ = false;
    return;
  }
  // Saved before ftruncate, which may overwrite errno.
  const int reason = errno;
  // If the partial text cannot be cut off, the next event has to begin with a newline.
  if (written > 0 && before >= 0 && ::ftruncate(fd_, before) != 0) tornTail_ = true;
  Log::Error("Analytics: writing '{}' failed: {}", openPath_, std::strerror(reason));
}

void Analytics::LevelStarted(int level) { Write("level_started", level); }
void Analytics::LevelCompleted(int level) { Write("level_completed", level); }
void Analytics::LevelFailed(int level) { Write("level_failed", level); }

}  // namespace korvo
