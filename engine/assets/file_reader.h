#pragma once
// FileReader: reads whole files on one worker thread. A read is a shared job
// the main thread polls: the worker fills it and then sets done; the main
// thread takes the bytes only after it sees done.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace korvo {

struct FileReadJob {
  std::string path;
  std::atomic<float> progress{0.0f};  ///< 0..1 of the bytes read
  std::atomic<bool> done{false};
  // Written by the worker before done is set; read by the main thread after.
  bool succeeded = false;
  std::vector<uint8_t> bytes;
  std::string error;
};

class FileReader {
 public:
  FileReader() = default;
  ~FileReader();
  FileReader(const FileReader&) = delete;
  FileReader& operator=(const FileReader&) = delete;

  /// Queues the read; the worker starts on the first call.
  std::shared_ptr<FileReadJob> Read(std::string path);

  /// Files larger than this are refused (bytes).
  static constexpr uint64_t kMaxFileBytes = uint64_t{256} << 20;

 private:
  void Run();
  static void Perform(FileReadJob& job);

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::shared_ptr<FileReadJob>> queue_;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace korvo
