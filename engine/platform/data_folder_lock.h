#pragma once
// One running game per data folder: an advisory lock on "<folder>/.lock",
// held for as long as the object lives (and dropped by the system when the
// process ends, also when it is killed).
#include <filesystem>
#include <functional>
#include <string>

namespace korvo {

class DataFolderLock {
 public:
  static constexpr const char* kFileName = ".lock";
  DataFolderLock() = default;
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  /// Takes the lock at once; false with the reason when another process holds it (InUse) or when it cannot
  /// be taken at all (a folder that cannot be written and holds no lock file yet).
  bool TryAcquire(const std::filesystem::path& folder, std::string& error);
  /// Waits for the lock while keepWaiting() says so (checked about ten times a second).
  bool Acquire(const std::filesystem::path& folder, const std::function<bool()>& keepWaiting,
               std::string& error);
  bool Held() const { return fd_ >= 0; }
  /// True after TryAcquire failed only because another process holds the lock.
  bool InUse() const { return inUse_; }

 private:
  int fd_ = -1;
  bool inUse_ = false;
};

/// A file-size limit (a full quota) must fail writes with EFBIG, not end the process with SIGXFSZ.
void IgnoreFileSizeLimitSignal();

}  // namespace korvo
