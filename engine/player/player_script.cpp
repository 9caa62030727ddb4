/*
 * Reads timed commands from text and replays them as touch input, pause changes, screenshots and
 * quitting. ParsePlayerScript works on text in memory and LoadPlayerScript on a file read in
 * chunks; both hand single lines to ParseLine, which appends a command or sets the error, and both
 * finish by sorting by frame. ScriptRunner takes the sorted list through Load and, at BeginFrame,
 * executes what is due, with next_ marking the first command not yet run. A tap spans two frames,
 * so its release waits in pendingUps_.
 */
#include "engine/player/player_script.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/core/parse_number.h"
#include "engine/input/touch_input.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/world/application.h"
#include "engine/world/time.h"

namespace korvo {
namespace {

struct CommandSpec {
  std::string_view name;
  ScriptCommand::Kind kind;
  // At most 2, because ParseLine uses it to index the two components of windowPoint.
  int numbers;  // coordinates expected
  bool path;
};

constexpr CommandSpec kCommands[] = {
    {"down", ScriptCommand::Kind::Down, 2, false},
    {"move", ScriptCommand::Kind::Move, 2, false},
    {"up", ScriptCommand::Kind::Up, 2, false},
    {"tap", ScriptCommand::Kind::Tap, 2, false},
    {"pause", ScriptCommand::Kind::Pause, 0, false},
    {"resume", ScriptCommand::Kind::Resume, 0, false},
    {"screenshot", ScriptCommand::Kind::Screenshot, 0, true},
    {"quit", ScriptCommand::Kind::Quit, 0, false},
};

// The returned views point into the caller's line and are valid only while that buffer is.
// Counting '\r' as a separator lets files with CRLF line ends parse like the others.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    const size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    // Trailing blanks leave start at the end of the line, which would otherwise add an empty word.
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

/// A relative path without ".." that stays inside the output directory.
bool IsConfinedPath(std::string_view text) {
  if (text.empty()) return false;
  const std::filesystem::path path{std::string(text)};
  // A Windows path such as "C:shot.png" has a drive but is not absolute, hence the second test.
  if (path.is_absolute() || path.has_root_name()) return false;
  // Compares whole path components: "a/../b.png" is refused, while "a..b.png" passes.
  return std::none_of(path.begin(), path.end(), [](const auto& part) { return part == ".."; });
}

}  // namespace

// Backslash and quote are escaped too, so an escape can't be confused with literal text and a
// quote can't end the quoted excerpt early: a'b becomes a\x27b. A 30-byte word shows 24 bytes and
// then "... (30 bytes)".
std::string ScriptExcerpt(std::string_view word) {
  constexpr size_t kShown = 24;
  std::string excerpt;
  for (size_t i = 0; i < word.size() && i < kShown; ++i) {
    // Through a signed char, bytes from 0x80 up would be negative and format as something other
    // than two hex digits.
    const auto byte = static_cast<unsigned char>(word[i]);
    if (byte >= 0x20 && byte < 0x7f && byte != '\\' && byte != '\'')
      excerpt += static_cast<char>(byte);
    else
      excerpt += fmt::format("\\x{:02x}", byte);
  }
  if (word.size() > kShown) excerpt += fmt::format("... ({} bytes)", word.size());
  return excerpt;
}

namespace {

/// Parses one line into the script; false with result.error set.
bool ParseLine(std::string_view line, int lineNumber, std::string_view fileName, ParsedScript& result) {
  // A '#' starts a comment even inside a word, so a screenshot path can't contain one.
  if (const size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
  const std::vector<std::string_view> words = Words(line);
  if (words.empty()) return true;
  // Clears the commands gathered so far, so a script with an error yields none of them, and
  // returns false so that callers can return its result directly.
  auto fail = [&](const std::string& reason) {
    result.error = std::string(fileName) + ":" + std::to_string(lineNumber) + ": " + reason;
    result.commands.clear();
    return false;
  };
  auto quoted = [](std::string_view word) { return "'" + ScriptExcerpt(word) + "'"; };
  ScriptCommand command;
  command.line = lineNumber;
  if (!ParseNumber(words[0], command.frame) || command.frame < 1)
    return fail("expected a frame number of 1 or more, found " + quoted(words[0]));
  if (words.size() < 2) return fail("a command is missing after the frame number");
  const auto spec = std::find_if(std::begin(kCommands), std::end(kCommands),
                                 [&](const CommandSpec& each) { return each.name == words[1]; });
  if (spec == std::end(kCommands)) return fail("unknown command " + quoted(words[1]));
  command.kind = spec->kind;
  const size_t expected = 2 + static_cast<size_t>(spec->numbers) + (spec->path ? 1 : 0);
  if (words.size() != expected)
    return fail("'" + std::string(spec->name) + "' takes " + std::to_string(expected - 2) + " argument(s)");
  for (int i = 0; i < spec->numbers; ++i) {
    float value = 0.0f;
    const std::string_view word = words[2 + static_cast<size_t>(i)];
    // Written as a negated >= so that NaN, which fails every comparison, is refused as well.
    if (!ParseNumber(word, value) || !(value >= 0.0f) || value > 1e6f)
      return fail("expected a window coordinate, found " + quoted(word));
    command.windowPoint[i] = value;
  }
  if (spec->path) {
    if (!IsConfinedPath(words[2]))
      return fail("screenshot path " + quoted(words[2]) + " must be relative and must not contain '..'");
    command.path = std::string(words[2]);
  }
  result.commands.push_back(std::move(command));
  return true;
}

// True means the line was refused and the error is set. A line of exactly the limit passes; the
// length excludes '\n' but includes a '\r'.
bool LineTooLong(size_t length, int lineNumber, std::string_view fileName, ParsedScript& result) {
  if (length <= kScriptMaxLineBytes) return false;
  result.error =
      fmt::format("{}:{}: the line is longer than {} bytes", fileName, lineNumber, kScriptMaxLineBytes);
  result.commands.clear();
  return true;
}

// Lines may come in any frame order. The stable sort keeps file order within one frame, so a down
// written before a move still runs first.
void SortByFrame(ParsedScript& result) {
  std::stable_sort(result.commands.begin(), result.commands.end(),
                   [](const ScriptCommand& a, const ScriptCommand& b) { return a.frame < b.frame; });
}

}  // namespace

ParsedScript ParsePlayerScript(std::string_view text, std::string_view fileName) {
  ParsedScript result;
  int lineNumber = 0;
  size_t position = 0;
  while (position < text.size()) {
    // Without a final newline, find returns npos and min turns it into the end of the text, so the
    // last line is still parsed.
    const size_t end = std::min(text.find('\n', position), text.size());
    ++lineNumber;
    if (LineTooLong(end - position, lineNumber, fileName, result)) return result;
    if (!ParseLine(text.substr(position, end - position), lineNumber, fileName, result)) return result;
    position = end + 1;
  }
  SortByFrame(result);
  return result;
}

ParsedScript LoadPlayerScript(const std::string& path) {
  ParsedScript result;
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) return {{}, path + ":0: is a directory, not a script file"};
  std::ifstream in(path, std::ios::binary);
  if (!in) return {{}, path + ":0: the script file cannot be read"};
  // Line by line with bounded lines and a bounded file: memory stays small whatever the file holds.
  std::string line;
  char buffer[16384];
  size_t total = 0;
  int lineNumber = 1;
  // The last, short read sets the fail state but still delivers bytes, so gcount decides whether
  // there is a chunk left to handle.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    const std::string_view chunk(buffer, static_cast<size_t>(in.gcount()));
    total += chunk.size();
    if (total > kScriptMaxFileBytes)
      return {
          {},
          fmt::format("{}:{}: the script is larger than {} bytes", path, lineNumber, kScriptMaxFileBytes)};
    size_t start = 0;
    for (size_t end = chunk.find('\n'); end != std::string_view::npos;
         start = end + 1, end = chunk.find('\n', start)) {
      // line may already hold the start of this line from the previous chunk: "12 tap 27" and then
      // "0 480" join into one command.
      line.append(chunk.substr(start, end - start));
      if (LineTooLong(line.size(), lineNumber, path, result) || !ParseLine(line, lineNumber, path, result))
        return result;
      line.clear();
      ++lineNumber;
    }
    line.append(chunk.substr(start));
    // Checking the unfinished tail as well keeps a file without newlines from growing line chunk
    // after chunk.
    if (LineTooLong(line.size(), lineNumber, path, result)) return result;
  }
  if (in.bad()) return {{}, path + ":" + std::to_string(lineNumber) + ": the script file cannot be read"};
  // Handles a last line without a newline; its length was checked when its tail was appended.
  if (!line.empty() && !ParseLine(line, lineNumber, path, result)) return result;
  SortByFrame(result);
  return result;
}

ScriptRunner::ScriptRunner(World& world) : WorldModule(world) {
  world.Subscribe(FramePhase::BeginFrame, this);
}

// Undoes the constructor's subscription, so the world does not call OnPhase on a destroyed runner.
ScriptRunner::~ScriptRunner() { GetWorld().Unsubscribe(this); }

// Expects commands sorted by frame, since OnPhase stops at the first one that lies in the future.
// Paths given here are not checked again.
void ScriptRunner::Load(std::vector<ScriptCommand> commands, std::string outputDirectory) {
  commands_ = std::move(commands);
  outputDirectory_ = std::move(outputDirectory);
  next_ = 0;
  pendingUps_.clear();
}

// Commands whose frame has already passed run too, so a script loaded at frame 50 runs its
// commands for frames 1 to 50 together, in order.
void ScriptRunner::OnPhase(FramePhase phase) {
  if (phase != FramePhase::BeginFrame) return;
  const int64_t frame = Time::FrameCount();
  // The second halves of last frame's taps come first.
  std::vector<ScriptCommand> ups;
  // Swapping empties the queue first, so a tap executed below leaves its release for the next
  // BeginFrame.
  ups.swap(pendingUps_);
  for (const ScriptCommand& up : ups) Execute(up);
  while (next_ < commands_.size() && commands_[next_].frame <= frame) Execute(commands_[next_++]);
}

void ScriptRunner::Execute(const ScriptCommand& command) {
  const glm::vec2 screen = WindowToScreenPoint(command.windowPoint, Screen::Metrics());
  switch (command.kind) {
    case ScriptCommand::Kind::Down:
      TouchInput::Current().InjectDown(0, screen);
      break;
    case ScriptCommand::Kind::Move:
      TouchInput::Current().InjectMove(0, screen);
      break;
    case ScriptCommand::Kind::Up:
      TouchInput::Current().InjectUp(0, screen);
      break;
    case ScriptCommand::Kind::Tap: {
      TouchInput::Current().InjectDown(0, screen);
      // The copy keeps the window point, which is converted again with the screen metrics of the
      // frame that runs the release.
      ScriptCommand up = command;
      up.kind = ScriptCommand::Kind::Up;
      pendingUps_.push_back(up);
      break;
    }
    case ScriptCommand::Kind::Pause:
      GetWorld().App().SetPaused(true);
      break;
    case ScriptCommand::Kind::Resume:
      GetWorld().App().SetPaused(false);
      break;
    case ScriptCommand::Kind::Screenshot:
      // Joining paths with / drops the left side when the right one is absolute, so this relies on
      // the path check in ParseLine.
      Renderer::Current().TakeScreenshot((std::filesystem::path(outputDirectory_) / command.path).string());
      break;
    case ScriptCommand::Kind::Quit:
      GetWorld().App().Quit();
      break;
  }
}

}  // namespace korvo
