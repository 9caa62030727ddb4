/*
 * Reads and writes whole files through POSIX descriptors. Both directions open their file through
 * one shared function, and both return false with a message on failure. A write runs in a fixed
 * order: fill a sibling temporary file, flush it, close it, rename it, then flush the folder.
 */
#include "engine/serial/file_bytes.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace korvo {
namespace {

// Call this right after the failed call: it reads errno, which a later close or unlink may
// overwrite.
std::string Reason(const char* what, const std::filesystem::path& path) {
  return fmt::format("{} '{}': {}", what, path.string(), std::strerror(errno));
}

// A closed descriptor on every path out.
struct Descriptor {
  int fd = -1;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

int OpenRegularFile(const std::filesystem::path& path, int flags, std::string& error) {
  // Non-blocking, so that a FIFO or a device in the file's place cannot stall the open; then only a regular
  // file is kept, and reads and writes on it block as usual.
  const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = Reason("cannot open", path);
    return -1;
  }
  struct stat info {};
  // Tests the open descriptor, not the path, so the file checked is the very file that gets used.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    error = fmt::format("'{}' is not a regular file; it is left alone", path.string());
    ::close(fd);
    return -1;
  }
  const int status = ::fcntl(fd, F_GETFL);
  if (status >= 0) ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK);
  return fd;
}

bool WriteFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                         std::string& error) {
  std::filesystem::path temporary = path;
  temporary += ".tmp";
  {
    std::string reason;
    // O_TRUNC drops what an interrupted write may have left under this name, and O_NOFOLLOW
    // refuses a symbolic link there.
    Descriptor file{OpenRegularFile(temporary, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW, reason)};
    if (file.fd < 0) {
      error = "cannot create the temporary file: " + reason;
      return false;
    }
    size_t written = 0;
    // One call may take fewer bytes than asked: if 4096 of 10000 are written, the next starts at
    // offset 4096 with 5904 to go.
    while (written < bytes.size()) {
      const ssize_t count = ::write(file.fd, bytes.data() + written, bytes.size() - written);
      if (count < 0 && errno == EINTR) continue;
      if (count <= 0) {
        error = Reason("cannot write", temporary);
        ::unlink(temporary.c_str());
        return false;
      }
      written += static_cast<size_t>(count);
    }
    if (::fsync(file.fd) != 0) {
      error = Reason("cannot flush", temporary);
      ::unlink(temporary.c_str());
      return false;
    }
    // The guard gives up the descriptor first, or its destructor would close the same number a
    // second time.
    const int fd = file.fd;
    file.fd = -1;
    if (::close(fd) != 0) {
      error = Reason("cannot close", temporary);
      ::unlink(temporary.c_str());
      return false;
    }
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    error = Reason("cannot replace", path);
    ::unlink(temporary.c_str());
    return false;
  }
  // The rename itself must reach the disk too.
  std::filesystem::path directory = path.parent_path();
  if (directory.empty()) directory = ".";
  Descriptor folder{::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  // The target is already replaced here, so an error no longer changes the result: false promises
  // an unchanged target.
  if (folder.fd >= 0) ::fsync(folder.fd);
  return true;
}

bool ReadFileBytes(const std::filesystem::path& path, std::vector<uint8_t>& out, std::string& error,
                   size_t maxBytes) {
  out.clear();
  Descriptor file{OpenRegularFile(path, O_RDONLY, error)};
  if (file.fd < 0) return false;
  uint8_t buffer[16384];
  for (;;) {
    const ssize_t count = ::read(file.fd, buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) {
      error = Reason("cannot read", path);
      return false;
    }
    if (count == 0) return true;
    // Checked before appending, so `out` never grows past the limit; a file of exactly maxBytes is
    // accepted.
    if (out.size() + static_cast<size_t>(count) > maxBytes) {
      error = fmt::format("'{}' is larger than {} bytes", path.string(), maxBytes);
      out.clear();
      return false;
    }
    out.insert(out.end(), buffer, buffer + count);
  }
}

uint32_t BytesChecksum(std::span<const uint8_t> bytes) {
  uint32_t hash = 2166136261u;
  // The product wraps modulo 2^32, and empty input returns the starting value.
  for (const uint8_t byte : bytes) hash = (hash ^ byte) * 16777619u;
  return hash;
}

}  // namespace korvo
