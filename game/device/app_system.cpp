#include "game/device/app_system.h"

#include <algorithm>

#include "engine/assets/asset_catalogue.h"
#include "engine/platform/device.h"
#include "engine/render/gpu.h"
#include "engine/render/quality_settings.h"
#include "engine/render/screen.h"
#include "engine/routine/wait.h"
#include "engine/tween/tweens.h"
#include "engine/world/application.h"
#include "game/save/save_system.h"

namespace korvo::game {

int ChooseTargetFrameRate(const DeviceFacts& device) {
  return device.processorCount > 1 || device.screenWidth > 600 ? 60 : 30;
}

AppQuality ChooseQuality(AppQuality authored, const DeviceFacts& device) {
  // The device only ever lowers the authored level.
  AppQuality most = AppQuality::High;
  if (IsWeakGpu(device.gpuRenderer)) most = AppQuality::Medium;
  if (IsSoftwareRenderer(device.gpuRenderer)) most = AppQuality::Low;
  return std::min(authored, most);
}

const AppSettings& AppSystem::Settings() const {
  static const AppSettings defaults;
  if (appSettings) return *appSettings;
  // The asset is required, but the game must still start: say so once and use the defaults.
  if (!missingSettingsReported_) Log::Error("AppSystem has no AppSettings asset; using the default settings");
  missingSettingsReported_ = true;
  return defaults;
}

DeviceFacts AppSystem::Device() const {
  if (deviceOverride) return *deviceOverride;
  return {device::ProcessorCount(), Screen::Width(), GpuRendererName()};
}

void AppSystem::SetDefaults() { SaveSystem::SetDataFormat(Settings().SaveFormat()); }

void AppSystem::Initialize() {
  BaseSystem::Initialize();
  SetFrameRate();
  SetQuality();
  SetLogType();
  Tweens::Reserve(250, 100);
  device::KeepScreenAwake();
  device::DeliverTouchesOnlyAsTouches();
}

void AppSystem::SetFrameRate(std::optional<int> targetRate) {
  Application::Current().SetTargetFrameRate(targetRate ? *targetRate : ChooseTargetFrameRate(Device()));
}

void AppSystem::SetQuality() {
  QualitySettings& quality = QualitySettings::Current();
  const AppQuality authored = Settings().QualityLevel();
  const AppQuality chosen = Settings().QualityChosenByDevice() ? ChooseQuality(authored, Device()) : authored;
  std::string wanted = AppQualityName(chosen);
  if (!quality.forcedLevel.empty()) wanted = quality.forcedLevel;
  // The name must be unique among the levels.
  const int index = quality.FindLevel(wanted);
  if (index < 0)
    Log::Warning("No single engine quality level is named '{}'", wanted);
  else
    Log::Info("Quality level '{}'", wanted);
  quality.SetQualityLevel(index);
}

void AppSystem::SetLogType() { Settings().SetLogType(); }

AssetRelease::AssetRelease(World& world) : WorldModule(world) {
  // The signal lives in this module of the same world: the catalogue is looked up when it fires.
  catalogueRelease_ =
      unloadUnusedAssets.Connect([&world] { world.Module<AssetCatalogue>().UnloadUnusedAssets(); });
}

void AppSystem::UnloadUnusedAssets() { World::Current().Module<AssetRelease>().unloadUnusedAssets.Emit(); }

Routine AppSystem::CleanMemory() {
  // There is no garbage collector to run before and after: memory is freed as
  // soon as its owner lets go. The asset release is the part that takes a frame.
  UnloadUnusedAssets();
  co_await NextFrame();
}

}  // namespace korvo::game
