#pragma once
// SourceLocation: the file and line of a call, as std::source_location gives
// them. Clang 14 (the fuzz tree, and emscripten's compiler for the web build)
// has no std::source_location with libstdc++ 12 or libc++ 13, but every
// compiler we build with has the builtins it rests on.
namespace korvo {

struct SourceLocation {
  /// Where the call that takes this as a default argument was written.
  static constexpr SourceLocation current(const char* file = __builtin_FILE(),
                                          unsigned line = __builtin_LINE()) noexcept {
    SourceLocation location;
    location.file_ = file;
    location.line_ = line;
    return location;
  }
  constexpr const char* file_name() const noexcept { return file_; }
  constexpr unsigned line() const noexcept { return line_; }

 private:
  const char* file_ = "";
  unsigned line_ = 0;
};

}  // namespace korvo
