#include "game/core/events/event_trace_file.h"

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

#include "engine/world/world.h"
#include "engine/world/time.h"
#include "game/core/events/event_manager.h"

namespace korvo::game {

bool EventTraceFile::Open(World& world, const std::string& path, std::string& error) {
  Close();
  std::FILE* raw = std::fopen(path.c_str(), "w");
  if (!raw) {
    error = "the trace file '" + path + "' cannot be written: " + std::strerror(errno);
    return false;
  }
  file_.reset(raw, [](std::FILE* f) { std::fclose(f); });
  world_ = &world;
  std::weak_ptr<std::FILE> file = file_;
  world.Module<EventManager>().SetObserver([this, file](std::string_view eventName, const nlohmann::json& fields) {
    const std::shared_ptr<std::FILE> out = file.lock();
    if (!out) return;
    nlohmann::json line = {{"frame", Time::FrameCount()},
                           {"time", Time::TimeSinceStart()},
                           {"event", eventName},
                           {"fields", fields}};
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::fputs(text.c_str(), out.get());
    std::fputc('\n', out.get());
    std::fflush(out.get());
    ++lines_;
  });
  return true;
}

void EventTraceFile::Close() {
  if (world_ && World::CurrentOrNull() == world_) {
    if (auto* bus = world_->FindModule<EventManager>()) bus->SetObserver(nullptr);
  }
  world_ = nullptr;
  file_.reset();
}

}  // namespace korvo::game
