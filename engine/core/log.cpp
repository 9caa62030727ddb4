#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>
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
};

LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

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

void Log::SetFilter(LogType filter, bool lock) {
  auto& state = State();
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
  std::shared_ptr<std::FILE> file(std::fopen(path.c_str(), "a"), [](std::FILE* f) {
    if (f) std::fclose(f);
  });
  if (!file) return false;
  AddSink([file](LogType type, std::string_view message) {
    std::fprintf(file.get(), "[%s] %.*s\n", LogTypeName(type).data(), static_cast<int>(message.size()),
                 message.data());
    std::fflush(file.get());
  });
  return true;
}

void Log::SetStderrEnabled(bool enabled) { State().stderrEnabled = enabled; }

void Log::Write(LogType type, std::string_view message) {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  if (state.stderrEnabled) {
    std::fprintf(stderr, "[%s] %.*s\n", LogTypeName(type).data(), static_cast<int>(message.size()),
                 message.data());
  }
  for (auto& [id, sink] : state.sinks) sink(type, message);
}

LogCapture::LogCapture() {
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
