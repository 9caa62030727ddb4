#pragma once
// Writes every record sent on a world's event bus to a file, one JSON object
// per line: {"frame":N,"time":T,"event":"LevelLoadedEvent","fields":{...}}.
// Each line is flushed, so a run that is killed keeps what it traced.
#include <cstdio>
#include <memory>
#include <string>

namespace korvo {
class World;
}

namespace korvo::game {

class EventTraceFile {
 public:
  /// Starts tracing the world's bus into the file (truncated); false with the reason.
  bool Open(World& world, const std::string& path, std::string& error);
  /// Stops tracing and closes the file.
  void Close();
  ~EventTraceFile() { Close(); }
  int64_t Lines() const { return lines_; }
  /// Empty, or why writing stopped (a full disk, a size limit).
  const std::string& WriteError() const { return writeError_; }

 private:
  std::shared_ptr<std::FILE> file_;
  World* world_ = nullptr;
  int64_t lines_ = 0;
  std::string path_;
  std::string writeError_;
};

}  // namespace korvo::game
