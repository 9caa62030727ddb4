#pragma once
// Player scripts: timed input and commands for tests and tools, one per line:
//
//   # comment
//   FRAME COMMAND ARGS
//   12 tap 270 480        finger down at frame 12, up at frame 13
//   20 down 100 200       also: move X Y, up X Y
//   30 pause              application paused / resumed notifications
//   31 resume
//   40 screenshot menu.png
//   90 quit
//
// FRAME counts from 1 (the first frame). X and Y are window pixels from the
// top-left corner, as a mouse reports them. Screenshot paths are relative and
// stay inside the output directory (no absolute paths, no "..").
// A line holds at most kScriptMaxLineBytes bytes and a script file at most
// kScriptMaxFileBytes; errors quote a bad word as a short, escaped excerpt.
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/world/world.h"

namespace korvo {

inline constexpr size_t kScriptMaxLineBytes = 1024;
inline constexpr size_t kScriptMaxFileBytes = 4u << 20;

struct ScriptCommand {
  enum class Kind { Down, Move, Up, Tap, Pause, Resume, Screenshot, Quit };
  int64_t frame = 0;
  Kind kind = Kind::Quit;
  glm::vec2 windowPoint{0.0f};  // Down, Move, Up, Tap
  std::string path;             // Screenshot
  int line = 0;
};

struct ParsedScript {
  std::vector<ScriptCommand> commands;  // in frame order (stable for one frame)
  /// Empty on success, else "FILE:LINE: reason".
  std::string error;
};

ParsedScript ParsePlayerScript(std::string_view text, std::string_view fileName);
/// At most 24 bytes of the word, each byte outside printable ASCII as \\xNN, and the length when cut.
std::string ScriptExcerpt(std::string_view word);
/// Reads and parses a script file line by line; a missing file, a directory, an overlong line or file is an
/// error naming it.
ParsedScript LoadPlayerScript(const std::string& path);

/// Runs a parsed script: each command at the start of its frame's input.
class ScriptRunner : public WorldModule {
 public:
  explicit ScriptRunner(World& world);
  ~ScriptRunner() override;

  void Load(std::vector<ScriptCommand> commands, std::string outputDirectory);
  bool Finished() const { return next_ >= commands_.size() && pendingUps_.empty(); }
  void OnPhase(FramePhase phase) override;

 private:
  void Execute(const ScriptCommand& command);

  std::vector<ScriptCommand> commands_;
  std::vector<ScriptCommand> pendingUps_;  // the second half of taps
  std::string outputDirectory_;
  size_t next_ = 0;
};

}  // namespace korvo
