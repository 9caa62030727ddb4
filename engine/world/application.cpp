/*
 * Keeps program-wide state and passes on pause and quit, telling the world first and emitting the
 * signal afterwards. The data directory is settled on first use.
 */
#include "engine/world/application.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/log.h"
#include "engine/world/world.h"

namespace korvo {

Application::Application(World& world) : world_(world) {}

Application& Application::Current() { return World::Current().App(); }

std::string Application::DefaultDataPath(const std::string& productName) {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::string(xdg) + "/" + productName;
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::string(home) + "/.local/share/" + productName;
  return {};
}

const std::string& Application::PersistentDataPath() {
  // Without a home the player refuses to start (it needs --data-dir); embedders get a temporary folder.
  if (dataPath_.empty()) {
    // The product name is read here and the result kept, so set the name before the first call.
    std::string path = DefaultDataPath(productName_);
    if (path.empty()) path = (std::filesystem::temp_directory_path() / productName_).string();
    SetPersistentDataPath(std::move(path));
  }
  return dataPath_;
}

void Application::SetPersistentDataPath(std::string path) {
  std::error_code error;
  std::filesystem::create_directories(path, error);
  // A failure is only logged; the path is stored all the same.
  if (error) Log::Error("Persistent data directory '{}' could not be created: {}", path, error.message());
  dataPath_ = std::move(path);
}

void Application::SetPaused(bool paused) {
  if (paused_ == paused) return;
  // Stored before anyone is told, so a listener that asks IsPaused gets the new state.
  paused_ = paused;
  world_.NotifyPause(paused);
  pauseChanged.Emit(paused);
}

void Application::Shutdown() {
  if (quitting_) return;
  SetPaused(true);
  // Set before the notification, so a quit hook that calls Shutdown again returns at once.
  quitting_ = true;
  world_.NotifyQuit();
  quitting.Emit();
}

}  // namespace korvo
