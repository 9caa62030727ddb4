#pragma once
// AppSettings: the data asset of application-wide settings (quality level,
// save format, log filter), authored in the editor and read by AppSystem and
// the save system. The log level applies to the log filter as soon as it is set.
#include <string>

#include "engine/core/log.h"
#include "game/save/save_format.h"

namespace korvo::game {

/// The names are matched against the engine's quality level names.
enum class AppQuality { Low = 0, Medium = 1, High = 2 };

/// "Low", "Medium" or "High".
const char* AppQualityName(AppQuality quality);

class AppSettings {
 public:
  AppQuality QualityLevel() const { return qualityLevel; }
  void SetQualityLevel(AppQuality quality) { qualityLevel = quality; }
  /// True: a weak device (a software rasteriser) gets a cheaper level than the authored one.
  bool QualityChosenByDevice() const { return qualityByDevice; }
  void SetQualityChosenByDevice(bool chosen) { qualityByDevice = chosen; }
  game::SaveFormat SaveFormat() const { return saveFormat; }
  void SetSaveFormat(game::SaveFormat format) { saveFormat = format; }
  LogType AppLogType() const { return appLogType; }
  /// Stores the level and applies it to the log filter at once.
  void SetAppLogType(LogType type);

  /// Applies appLogType to the log filter.
  void SetLogType() const;
  /// Label of the inspector's dev-mode button (editor only).
  void Editor_SetDevModeButtonText() { devModeButtonText = "Enable DEV MODE"; }
  const std::string& DevModeButtonText() const { return devModeButtonText; }

 private:
  AppQuality qualityLevel = AppQuality::High;
  bool qualityByDevice = true;
  game::SaveFormat saveFormat = game::SaveFormat::JSON;
  LogType appLogType = LogType::Exception;
  std::string devModeButtonText = "Enable Dev Mode";
};

}  // namespace korvo::game
