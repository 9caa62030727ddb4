#pragma once
// Process-wide logging with a filter level and replaceable sinks.
//
// Severity follows the engine's log types, ordered Error (0), Assert (1),
// Warning (2), Log (3). With the filter at Exception (4, the default) every
// message is written; with any other filter a message is written when its
// level is at most the filter's, and exception reports are dropped.
#include <fmt/format.h>

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace korvo {

/// Info is the older name of Log (information messages).
enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Info = Log, Exception = 4 };

std::string_view LogTypeName(LogType type);

/// A sink receives every message that passes the filter.
using LogSink = std::function<void(LogType type, std::string_view message)>;

class Log {
 public:
  /// Messages of lower severity than the filter are dropped. Default: Exception (all).
  /// A locked filter (the player's --log-level) ignores later unlocked changes.
  static void SetFilter(LogType filter, bool lock = false);
  static LogType Filter();
  static bool Passes(LogType type);

  /// Returns an id for RemoveSink. The stderr sink is installed at start-up.
  static int AddSink(LogSink sink);
  static void RemoveSink(int id);
  /// Writes every message to a file (appending); false when it cannot be opened.
  static bool AddFileSink(const std::string& path);
  static void SetStderrEnabled(bool enabled);

  static void Write(LogType type, std::string_view message);

  template <class... Args>
  static void Info(fmt::format_string<Args...> format, Args&&... args) {
    Emit(LogType::Info, format, std::forward<Args>(args)...);
  }
  template <class... Args>
  static void Warning(fmt::format_string<Args...> format, Args&&... args) {
    Emit(LogType::Warning, format, std::forward<Args>(args)...);
  }
  template <class... Args>
  static void Error(fmt::format_string<Args...> format, Args&&... args) {
    Emit(LogType::Error, format, std::forward<Args>(args)...);
  }
  template <class... Args>
  static void Exception(fmt::format_string<Args...> format, Args&&... args) {
    Emit(LogType::Exception, format, std::forward<Args>(args)...);
  }
  /// Logs at Assert level when the condition is false; returns the condition.
  template <class... Args>
  static bool Assert(bool condition, fmt::format_string<Args...> format, Args&&... args) {
    if (!condition) Emit(LogType::Assert, format, std::forward<Args>(args)...);
    return condition;
  }

 private:
  template <class... Args>
  static void Emit(LogType type, fmt::format_string<Args...> format, Args&&... args) {
    if (!Passes(type)) return;
    Write(type, fmt::format(format, std::forward<Args>(args)...));
  }
};

/// Collects log messages while it lives; for tests.
class LogCapture {
 public:
  struct Entry {
    LogType type;
    std::string message;
  };
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Entry>& Entries() const { return entries_; }
  /// True when some message of the type contains the text.
  bool Contains(LogType type, std::string_view text) const;
  bool Contains(std::string_view text) const;
  int Count(LogType type) const;
  void Clear() { entries_.clear(); }

 private:
  int sink_ = 0;
  std::vector<Entry> entries_;
};

}  // namespace korvo
