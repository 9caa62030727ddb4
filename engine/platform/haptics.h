#pragma once
// Haptics: short vibration presets and whether the device can play them. The
// back end is replaceable: the desktop one rumbles an attached game
// controller; tests install RecordingHaptics.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/world/world.h"

namespace korvo {

/// The presets and their numbers as the game's haptics library names them.
enum class HapticPreset {
  Selection = 0,
  Success = 1,
  Warning = 2,
  Failure = 3,
  LightImpact = 4,
  MediumImpact = 5,
  HeavyImpact = 6
};

std::string_view HapticPresetName(HapticPreset preset);

class HapticsBackend {
 public:
  virtual ~HapticsBackend() = default;
  virtual bool IsSupported() = 0;
  /// Starts the preset's pattern; only called when supported.
  virtual void Play(HapticPreset preset) = 0;
  /// Once per frame with the unscaled time in seconds, for multi-pulse patterns.
  virtual void Step(double /*unscaledSeconds*/) {}
};

class Haptics : public WorldModule {
 public:
  /// Starts with the platform's back end (haptics_backend.h).
  explicit Haptics(World& world);
  ~Haptics() override;

  /// The haptics of the current world.
  static Haptics& Current();

  bool IsSupported();
  /// Ignored when unsupported; an unknown preset number is refused with a warning.
  void Play(HapticPreset preset);
  void SetBackend(std::unique_ptr<HapticsBackend> backend);
  HapticsBackend& Backend() { return *backend_; }

  void OnPhase(FramePhase phase) override;

 private:
  std::unique_ptr<HapticsBackend> backend_;
};

/// A test double: answers the support query as told and records what it was asked to play.
class RecordingHaptics : public HapticsBackend {
 public:
  explicit RecordingHaptics(bool isSupported = true) : supported(isSupported) {}
  bool IsSupported() override { return supported; }
  void Play(HapticPreset preset) override { played.push_back(preset); }

  bool supported;
  std::vector<HapticPreset> played;
};

}  // namespace korvo
