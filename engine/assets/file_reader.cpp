/*
 * Reads files one at a time on a worker thread, in the order they were queued. Read adds a job and
 * wakes Run, which takes it off the queue and lets Perform fill it outside the lock, so callers
 * never wait for the disk. The mutex guards the queue and the stop flag, not the job's contents.
 */
#include "engine/assets/file_reader.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace korvo {

namespace {
constexpr size_t kChunkBytes = 64 * 1024;
}  // namespace

FileReader::~FileReader() {
  {
    // Set under the lock, or the worker could test its condition, miss the change and sleep
    // through the wake-up.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

std::shared_ptr<FileReadJob> FileReader::Read(std::string path) {
  auto job = std::make_shared<FileReadJob>();
  job->path = std::move(path);
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(job);
    if (!worker_.joinable()) worker_ = std::thread([this] { Run(); });
  }
  wake_.notify_one();
  return job;
}

void FileReader::Run() {
  for (;;) {
    std::shared_ptr<FileReadJob> job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      // Stopping wins over queued work: a read under way is finished, but jobs still waiting are
      // dropped and never become done.
      if (stopping_) return;
      job = std::move(queue_.front());
      queue_.pop_front();
    }
    Perform(*job);
    job->progress.store(1.0f, std::memory_order_relaxed);
    // Must come last: the release store publishes the job's plain fields to a thread that loads
    // done with acquire. Failed reads get here too, so pollers test succeeded after done.
    job->done.store(true, std::memory_order_release);
  }
}

void FileReader::Perform(FileReadJob& job) {
  std::ifstream in(job.path, std::ios::binary | std::ios::ate);
  if (!in) {
    job.error = fmt::format("cannot be opened ({})", std::strerror(errno));
    return;
  }
  const std::streamoff size = in.tellg();
  if (size < 0 || static_cast<uint64_t>(size) > kMaxFileBytes) {
    job.error = fmt::format("its size ({} bytes) is out of range", size);
    return;
  }
  in.seekg(0);
  job.bytes.resize(static_cast<size_t>(size));
  size_t offset = 0;
  while (offset < job.bytes.size()) {
    const size_t count = std::min(kChunkBytes, job.bytes.size() - offset);
    if (!in.read(reinterpret_cast<char*>(job.bytes.data() + offset), static_cast<std::streamsize>(count))) {
      job.bytes.clear();
      job.error = "reading it failed";
      return;
    }
    offset += count;
    job.progress.store(static_cast<float>(offset) / static_cast<float>(job.bytes.size()),
                       std::memory_order_relaxed);
  }
  job.succeeded = true;
}

}  // namespace korvo
