#pragma once
// AppSystem: the first system to start. Applies frame rate, quality level,
// log filter, tween capacity, screen sleep and touch handling from its
// AppSettings, names the save format, and offers the memory clean-ups that
// level loading waits for.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/signal.h"
#include "engine/routine/routine.h"
#include "game/core/base_system.h"
#include "game/device/app_settings.h"

namespace korvo::game {

/// What the frame-rate rule looks at.
struct DeviceFacts {
  int processorCount = 1;
  int screenWidth = 0;      // pixels
  std::string gpuRenderer;  // the graphics driver's renderer name; empty when unknown
};

/// 60 frames per second, or 30 on a single-core device whose screen is at most 600 pixels wide.
int ChooseTargetFrameRate(const DeviceFacts& device);
/// The authored level, at most "Medium" on a weak phone GPU and "Low" on a software rasteriser.
AppQuality ChooseQuality(AppQuality authored, const DeviceFacts& device);

/// Where the engine's asset owners hear that unreferenced assets should go.
class AssetRelease : public WorldModule {
 public:
  /// The world's asset catalogue listens from the start.
  explicit AssetRelease(World& world);
  /// Emitted by UnloadUnusedAssets; listeners release what nothing refers to.
  Signal<> unloadUnusedAssets;

 private:
  Connection catalogueRelease_;
};

class AppSystem : public BaseSystem<AppSystem> {
 public:
  /// The settings asset (editor-set); without one the defaults apply, with an error logged.
  std::shared_ptr<AppSettings> appSettings;
  /// Replaces the real device facts (tests).
  std::optional<DeviceFacts> deviceOverride;

  int ExecutionPriority() const override { return -999; }

  AppQuality QualityLevel() const { return Settings().QualityLevel(); }
  SaveFormat SaveDataFormat() const { return Settings().SaveFormat(); }

  /// Names the settings' save format to the save system: it runs before this
  /// system's own start-up reaches the save system, so even the first read uses it.
  void SetDefaults() override;
  void Initialize() override;
  /// With a value, that target frame rate; without, the automatic choice.
  void SetFrameRate(std::optional<int> targetRate = std::nullopt);
  /// Selects the engine quality level named like the settings' level, lowered for a weak device
  /// unless the settings say otherwise; a level the player forces wins (index -1 when none matches).
  void SetQuality();
  /// Releases memory over a few frames: unload unreferenced assets and wait for it.
  Routine CleanMemory();
  /// Asks the engine to unload unreferenced assets, without waiting.
  void UnloadUnusedAssets();

 private:
  void SetLogType();
  const AppSettings& Settings() const;
  DeviceFacts Device() const;
  mutable bool missingSettingsReported_ = false;
};

}  // namespace korvo::game
