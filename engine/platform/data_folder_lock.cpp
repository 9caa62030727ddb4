/*
 * Keeps two processes from using the same data folder by taking an exclusive flock on a file
 * inside it. A successful attempt keeps the descriptor open, and closing it in the destructor
 * gives up the lock; the waiting variant repeats the attempt after pauses of 100 ms.
 */
#include "engine/platform/data_folder_lock.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <thread>

#include "engine/serial/file_bytes.h"

namespace korvo {

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

bool DataFolderLock::TryAcquire(const std::filesystem::path& folder, std::string& error) {
  inUse_ = false;
  if (fd_ >= 0) return true;
  const std::filesystem::path path = folder / kFileName;
  int fd = OpenRegularFile(path, O_RDWR | O_CREAT | O_NOFOLLOW, error);
  // A read-only folder still holds a lock file an earlier run made; a read-only descriptor locks as well.
  if (fd < 0) fd = OpenRegularFile(path, O_RDONLY | O_NOFOLLOW, error);
  if (fd < 0) return false;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    inUse_ = errno == EWOULDBLOCK;
    error = inUse_ ? fmt::format("the data folder '{}' is in use by another running game", folder.string())
                   : fmt::format("cannot lock '{}': {}", path.string(), std::strerror(errno));
    ::close(fd);
    return false;
  }
  fd_ = fd;
  return true;
}

bool DataFolderLock::Acquire(const std::filesystem::path& folder, const std::function<bool()>& keepWaiting,
                             std::string& error) {
  while (!TryAcquire(folder, error)) {
    // Only a lock held elsewhere is worth waiting for; any other failure returns at once, without
    // asking keepWaiting, and leaves its reason in error.
    if (!inUse_ || !keepWaiting()) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return true;
}

void IgnoreFileSizeLimitSignal() { std::signal(SIGXFSZ, SIG_IGN); }

}  // namespace korvo
