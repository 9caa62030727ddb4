#pragma once
// Application: what the running program knows about itself — product name,
// persistent data directory, target frame rate, pause and quit.
//
// Every orderly end (window closed, frame limit, quit request, SIGINT or
// SIGTERM) first pauses the application and then sends quit, as a phone does
// when an app leaves the foreground before it is ended.
#include <string>

#include "engine/core/signal.h"

namespace korvo {

class World;

class Application {
 public:
  explicit Application(World& world);

  /// The application of the current world.
  static Application& Current();

  const std::string& ProductName() const { return productName_; }
  void SetProductName(std::string name) { productName_ = std::move(name); }

  /// Created on first use: the --data-dir option, else $XDG_DATA_HOME/<product>
  /// (falling back to ~/.local/share/<product>).
  const std::string& PersistentDataPath();
  void SetPersistentDataPath(std::string path);
  /// Empty when neither XDG_DATA_HOME nor HOME is set.
  static std::string DefaultDataPath(const std::string& productName);

  /// Frames per second to aim for; -1 lets the platform decide (vsync).
  int TargetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }

  bool IsPaused() const { return paused_; }
  /// Sends the paused/resumed notification when the state changes.
  void SetPaused(bool paused);

  /// Asks the player to end the program after this frame.
  void Quit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }
  /// Pauses (if not yet paused) and then sends quit to every component; once.
  void Shutdown();
  bool IsQuitting() const { return quitting_; }

  bool IsHeadless() const { return headless_; }
  void SetHeadless(bool headless) { headless_ = headless; }

  /// Notified after components heard of a pause (true) or resume (false).
  Signal<bool> pauseChanged;
  Signal<> quitting;

 private:
  World& world_;
  std::string productName_ = "Korvo";
  std::string dataPath_;
  int targetFrameRate_ = -1;
  bool paused_ = false;
  bool quitRequested_ = false;
  bool quitting_ = false;
  bool headless_ = false;
};

}  // namespace korvo
