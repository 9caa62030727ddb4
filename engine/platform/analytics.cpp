#include "engine/platform/analytics.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/world/application.h"
#include "engine/core/log.h"

namespace korvo {

Analytics::Analytics(World& world) : WorldModule(world) {}

Analytics::~Analytics() {
  if (file_) std::fclose(file_);
}

Analytics& Analytics::Current() { return World::Current().Module<Analytics>(); }

std::string Analytics::FilePath() const { return GetWorld().App().PersistentDataPath() + "/analytics.jsonl"; }

int Analytics::Session() {
  if (session_ > 0) return session_;
  // One more than the highest session already in the file; damaged lines are skipped.
  int highest = 0;
  std::ifstream in(FilePath());
  std::string line;
  while (std::getline(in, line)) {
    const auto json = nlohmann::json::parse(line, nullptr, false);
    if (json.is_object() && json.contains("session") && json["session"].is_number_integer()) {
      const auto value = json["session"].get<int64_t>();
      if (value > highest && value < 1000000000) highest = static_cast<int>(value);
    }
  }
  session_ = highest + 1;
  return session_;
}

bool Analytics::Open() {
  const std::string path = FilePath();
  if (file_ && path == openPath_) return true;
  if (file_) std::fclose(file_);
  file_ = nullptr;
  if (path == failedPath_) return false;
  Session();
  file_ = std::fopen(path.c_str(), "a");
  if (!file_) {
    Log::Error("Analytics: '{}' could not be opened for writing: {}", path, std::strerror(errno));
    failedPath_ = path;
    return false;
  }
  openPath_ = path;
  return true;
}

void Analytics::Write(std::string_view event, int level) {
  if (!Open()) return;
  const nlohmann::json line = {{"event", event},
                               {"level", level},
                               {"time", GetWorld().GetClock().realtimeSinceStartup},
                               {"session", session_}};
  const std::string text = line.dump() + "\n";
  if (std::fputs(text.c_str(), file_) < 0 || std::fflush(file_) != 0)
    Log::Error("Analytics: writing '{}' failed: {}", openPath_, std::strerror(errno));
}

void Analytics::LevelStarted(int level) { Write("level_started", level); }
void Analytics::LevelCompleted(int level) { Write("level_completed", level); }
void Analytics::LevelFailed(int level) { Write("level_failed", level); }

}  // namespace korvo
