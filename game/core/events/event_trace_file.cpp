/*
 * Installs an observer on the world's EventManager that turns each record into one line of JSON
 * and flushes it to the file. Open and Close bracket a trace, and the first failed write silences
 * it until the next successful Open.
 */
#include "game/core/events/event_trace_file.h"

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

#include "engine/world/time.h"
#include "engine/world/world.h"
#include "game/core/events/event_manager.h"

namespace korvo::game {

bool EventTraceFile::Open(World& world, const std::string& path, std::string& error) {
  // Ends any earlier trace first, so a failed Open leaves nothing being traced.
  Close();
  std::FILE* raw = std::fopen(path.c_str(), "w");
  if (!raw) {
    error = "the trace file '" + path + "' cannot be written: " + std::strerror(errno);
    return false;
  }
  file_.reset(raw, [](std::FILE* f) { std::fclose(f); });
  world_ = &world;
  path_ = path;
  writeError_.clear();
  // The observer holds the file weakly: once Close resets file_, the lock fails and the callback
  // returns before it touches this.
  std::weak_ptr<std::FILE> file = file_;
  world.Module<EventManager>().SetObserver([this, file](std::string_view eventName,
                                                        const nlohmann::json& fields) {
    const std::shared_ptr<std::FILE> out = file.lock();
    if (!out) return;
    nlohmann::json line = {{"frame", Time::FrameCount()},
                           {"time", Time::TimeSinceStart()},
                           {"event", eventName},
                           {"fields", fields}};
    if (!writeError_.empty()) return;
    // Invalid UTF-8 is replaced, because the default handler would throw out of the send.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    if (std::fwrite(text.data(), 1, text.size(), out.get()) != text.size() || std::fflush(out.get()) != 0) {
      // Nothing more is traced after a failed write: the file ends with the last whole record before it.
      writeError_ = "writing the trace file '" + path_ + "' failed: " + std::strerror(errno);
      return;
    }
    ++lines_;
  });
  return true;
}

void EventTraceFile::Close() {
  // The stored pointer is followed only while it is still the current world.
  if (world_ && World::CurrentOrNull() == world_) {
    if (auto* bus = world_->FindModule<EventManager>()) bus->SetObserver(nullptr);
  }
  world_ = nullptr;
  file_.reset();
}

}  // namespace korvo::game
