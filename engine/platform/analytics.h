#pragma once
// Analytics: the publisher's level events, kept on the desktop as JSON lines
// in analytics.jsonl in the persistent data directory, one line per event,
// flushed at once:
//   {"event":"level_started","level":3,"time":12.5,"session":2}
// time is seconds since start-up (frame-driven in deterministic runs);
// session counts the runs that wrote to the file, starting at 1. Lines are
// written whole or not at all; a torn line left by an older program is
// skipped when reading. Only a regular file is opened.
#include <string>
#include <string_view>

#include "engine/world/world.h"

namespace korvo {

class Analytics : public WorldModule {
 public:
  explicit Analytics(World& world);
  ~Analytics() override;

  /// The analytics of the current world.
  static Analytics& Current();

  void LevelStarted(int level);
  void LevelCompleted(int level);
  void LevelFailed(int level);

  /// This run's session number (read from the file on the first event).
  int Session();
  /// The file events go to.
  std::string FilePath() const;

 private:
  void Write(std::string_view event, int level);
  bool Open();

  int fd_ = -1;
  bool tornTail_ = false;  // the file ends inside a line
  std::string openPath_;
  std::string failedPath_;  // reported once, then events are dropped quietly
  int session_ = 0;
};

}  // namespace korvo
