/*
 * Names the quality levels and forwards the stored log level to the log filter.
 */
#include "game/device/app_settings.h"

namespace korvo::game {

const char* AppQualityName(AppQuality quality) {
  switch (quality) {
    case AppQuality::Low:
      return "Low";
    case AppQuality::Medium:
      return "Medium";
    case AppQuality::High:
      return "High";
  }
  // Reached only by a value outside the three enumerators.
  return "";
}

void AppSettings::SetAppLogType(LogType type) {
  // Stored first, because SetLogType reads the field.
  appLogType = type;
  SetLogType();
}

void AppSettings::SetLogType() const { Log::SetFilter(appLogType); }

}  // namespace korvo::game
