/*
 * Keeps one process-wide log state and passes each written message to stderr, unless that is
 * switched off, and then to the sinks in the order they were added. The filter is applied before
 * Write, by the Emit template and DefaultAssertHandler; Write itself lets everything through.
 * Sinks run while the state's mutex is held, and that mutex is not recursive, so a sink must not
 * log or add or remove sinks. A failed assert takes another path: its handler is copied out and
 * called with the mutex free.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace korvo {
namespace {

struct LogState {
  std::mutex mutex;
  LogType filter = LogType::Exception;
  bool filterLocked = false;
  bool stderrEnabled = true;
  int nextId = 1;
  std::vector<std::pair<int, LogSink>> sinks;
  AssertHandler assertHandler;  // empty: the default
  std::string fileSinkError;    // the first failed write of a file sink
};

LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

// Each name is a string literal, so its data() ends in a zero byte; Write and the file sinks need
// that for their plain %s.
std::string_view LogTypeName(LogType type) {
  switch (type) {
    case LogType::Error:
      return "Error";
    case LogType::Assert:
      return "Assert";
    case LogType::Warning:
      return "Warning";
    case LogType::Log:
      return "Log";
    case LogType::Exception:
      return "Exception";
  }
  return "?";
}

std::string_view SourcePath(const char* fileName) {
  // This file's own path, less its place in the tree, is the root every other path shares.
  static const std::string_view root = [] {
    const std::string_view self = SourceLocation::current().file_name();
    const std::string_view tail = "engine/core/log.cpp";
    // With this file at "/src/engine/core/log.cpp" the root is "/src/", and
    // "/src/engine/world/object.cpp" becomes "engine/world/object.cpp". A path without the tail
    // leaves the root empty, and names then pass unchanged.
    return self.ends_with(tail) ? self.substr(0, self.size() - tail.size()) : std::string_view();
  }();
  const std::string_view path = fileName;
  return !root.empty() && path.starts_with(root) ? path.substr(root.size()) : path;
}

void Log::SetFilter(LogType filter, bool lock) {
  auto& state = State();
  // A locked filter still gives way to a call that itself locks; only unlocked calls are ignored.
  if (state.filterLocked && !lock) return;
  state.filter = filter;
  state.filterLocked = state.filterLocked || lock;
}
LogType Log::Filter() { return State().filter; }

bool Log::Passes(LogType type) {
  const LogType filter = State().filter;
  if (filter == LogType::Exception) return true;
  return type != LogType::Exception && static_cast<int>(type) <= static_cast<int>(filter);
}

int Log::AddSink(LogSink sink) {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  state.sinks.emplace_back(state.nextId, std::move(sink));
  return state.nextId++;
}

void Log::RemoveSink(int id) {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  std::erase_if(state.sinks, [id](const auto& entry) { return entry.first == id; });
}

bool Log::AddFileSink(const std::string& path) {
  // Shared because std::function needs a copyable callable; the file closes with the last copy of
  // the sink. The deleter also runs after a failed open, hence its null check.
  std::shared_ptr<std::FILE> file(std::fopen(path.c_str(), "a"), [](std::FILE* f) {
    if (f) std::fclose(f);
  });
  if (!file) return false;
  AddSink([file, path, failed = false](LogType type, std::string_view message) mutable {
    if (failed) return;
    const int written = std::fprintf(file.get(), "[%s] %.*s\n", LogTypeName(type).data(),
                                     static_cast<int>(message.size()), message.data());
    // Flushing per message gets each line out of the buffer before a possible abort and shows a
    // full disk at once, since fprintf may only have buffered the text.
    if (written >= 0 && std::fflush(file.get()) == 0) return;
    // Called with the log's lock held: the failure is kept for the caller, not logged.
    failed = true;
    std::string& error = State().fileSinkError;
    if (error.empty()) error = "writing the log file '" + path + "' failed: " + std::strerror(errno);
  });
  return true;
}

std::string Log::FileSinkError() {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  return state.fileSinkError;
}

void Log::SetStderrEnabled(bool enabled) { State().stderrEnabled = enabled; }
bool Log::StderrEnabled() { return State().stderrEnabled; }

void Log::Write(LogType type, std::string_view message) {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  if (state.stderrEnabled) {
    std::fprintf(stderr, "[%s] %.*s\n", LogTypeName(type).data(), static_cast<int>(message.size()),
                 message.data());
  }
  for (auto& [id, sink] : state.sinks) sink(type, message);
}

AssertHandler Log::SetAssertHandler(AssertHandler handler) {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  std::swap(state.assertHandler, handler);
  return handler;
}

void Log::DefaultAssertHandler(std::string_view message, const SourceLocation& where) {
  // The filter hides only the message: with it at Error (0), an Assert (1) is not logged, yet the
  // stop below still applies.
  if (Passes(LogType::Assert)) {
    Write(LogType::Assert, fmt::format("{}:{}: {}", SourcePath(where.file_name()), where.line(), message));
  }
  if (AssertsStop()) std::abort();
}

bool Log::AssertsStop() {
#ifdef NDEBUG
  return false;
#else
  return true;
#endif
}

void Log::ReportAssert(const SourceLocation& where, const std::string& message) {
  AssertHandler handler;
  {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    handler = state.assertHandler;
  }
  // Called outside the lock: a handler may log.
  if (handler) {
    handler(message, where);
  } else {
    DefaultAssertHandler(message, where);
  }
}

LogCapture::LogCapture() {
  // The sink holds this object's address, so the destructor must remove it before entries_ goes.
  // The text is copied because the view need not outlive the call.
  sink_ = Log::AddSink([this](LogType type, std::string_view message) {
    entries_.push_back({type, std::string(message)});
  });
}

LogCapture::~LogCapture() { Log::RemoveSink(sink_); }

bool LogCapture::Contains(LogType type, std::string_view text) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& entry) {
    return entry.type == type && entry.message.find(text) != std::string::npos;
  });
}

bool LogCapture::Contains(std::string_view text) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const Entry& entry) { return entry.message.find(text) != std::string::npos; });
}

int LogCapture::Count(LogType type) const {
  return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                        [&](const Entry& entry) { return entry.type == type; }));
}

}  // namespace korvo
