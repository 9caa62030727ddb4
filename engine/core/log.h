#pragma once
// Process-wide logging with a filter level and replaceable sinks.
//
// Severity follows the engine's log types, ordered Error (0), Assert (1),
// Warning (2), Log (3). With the filter at Exception (4, the default) every
// message is written; with any other filter a message is written when its
// level is at most the filter's, and exception reports are dropped.
//
// Two tiers of failure: Log::Error is for what outside data or a player can
// cause (logged, then recovered from); Log::Assert is for programmer errors.
// A failed assert goes to a replaceable handler. The default one logs the
// message with its file and line, then stops the program in builds without
// NDEBUG (the dev build); in release the caller's recovery runs after the log.
#include <fmt/format.h>

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/source_location.h"

namespace korvo {

/// Info is the older name of Log (information messages).
enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Info = Log, Exception = 4 };

std::string_view LogTypeName(LogType type);

/// A sink receives every message that passes the filter.
using LogSink = std::function<void(LogType type, std::string_view message)>;

/// Receives a failed assert. When it returns, the caller recovers as in release.
using AssertHandler = std::function<void(std::string_view message, const SourceLocation& where)>;

/// A format string that remembers where it was written (the caller of Log::Assert).
template <class... Args>
struct LocatedFormat {
  template <class Text>
  consteval LocatedFormat(const Text& text, SourceLocation at = SourceLocation::current())
      : format(text), where(at) {}
  fmt::format_string<Args...> format;
  SourceLocation where;
};

/// The path of a source file from the repository root ("engine/world/object.cpp").
std::string_view SourcePath(const char* fileName);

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
  /// Empty, or why a file sink stopped writing (a full disk, a size limit); it writes nothing more then.
  static std::string FileSinkError();
  static void SetStderrEnabled(bool enabled);
  static bool StderrEnabled();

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
  /// A programmer error when the condition is false: the assert handler hears of
  /// it with the caller's file and line. Returns the condition, for the recovery.
  template <class... Args>
  static bool Assert(bool condition, LocatedFormat<std::type_identity_t<Args>...> format, Args&&... args) {
    if (!condition) ReportAssert(format.where, fmt::format(format.format, std::forward<Args>(args)...));
    return condition;
  }
  /// A programmer error found by the caller (the branch that recovers from it).
  template <class... Args>
  static void AssertFailure(LocatedFormat<std::type_identity_t<Args>...> format, Args&&... args) {
    ReportAssert(format.where, fmt::format(format.format, std::forward<Args>(args)...));
  }

  /// Replaces the assert handler and returns the previous one; an empty handler
  /// restores the default.
  static AssertHandler SetAssertHandler(AssertHandler handler);
  /// Logs "file:line: message" at Assert level; stops the program unless NDEBUG is set.
  static void DefaultAssertHandler(std::string_view message, const SourceLocation& where);
  /// True where the default assert handler stops the program (builds without NDEBUG).
  static bool AssertsStop();

 private:
  template <class... Args>
  static void Emit(LogType type, fmt::format_string<Args...> format, Args&&... args) {
    if (!Passes(type)) return;
    Write(type, fmt::format(format, std::forward<Args>(args)...));
  }
  static void ReportAssert(const SourceLocation& where, const std::string& message);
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
