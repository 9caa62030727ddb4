#include "engine/render/quality_settings.h"

#include <utility>

namespace korvo {

QualitySettings::QualitySettings(World& world) : WorldModule(world) {
  levels_ = {
      // Software rasterisers: bound by vertices, not pixels, and a scaled pass would add a
      // flush and a stretch. The settled heap's shadow map is kept between frames anyway.
      {.name = "Low",
       .msaaSamples = 0,
       .renderScale = 1.0f,
       .shadowDistance = 20.0f,
       .shadowMapSize = 512,
       .shadowTaps = 1,
       .outlines = false,
       .maxParticles = 16},
      // Weak phone GPUs: bound by pixels, so fewer of them, and no multisampling.
      {.name = "Medium",
       .msaaSamples = 0,
       .renderScale = 0.75f,
       .shadowDistance = 20.0f,
       .shadowMapSize = 1024,
       .shadowTaps = 1,
       .outlines = true,
       .maxParticles = 48},
      {.name = "High",
       .msaaSamples = 4,
       .renderScale = 1.0f,
       .shadowDistance = 40.0f,
       .shadowMapSize = 2048,
       .outlines = true,
       .maxParticles = 128},
  };
  current_ = static_cast<int>(levels_.size()) - 1;
}

QualitySettings& QualitySettings::Current() { return World::Current().Module<QualitySettings>(); }

std::vector<std::string> QualitySettings::Names() const {
  std::vector<std::string> names;
  for (const QualityLevel& level : levels_) names.push_back(level.name);
  return names;
}

void QualitySettings::SetLevels(std::vector<QualityLevel> levels) {
  levels_ = std::move(levels);
  current_ = static_cast<int>(levels_.size()) - 1;
}

void QualitySettings::SetQualityLevel(int index) {
  current_ = index >= 0 && index < static_cast<int>(levels_.size()) ? index : -1;
}

int QualitySettings::FindLevel(std::string_view name) const {
  int index = -1;
  for (size_t i = 0; i < levels_.size(); ++i) {
    if (levels_[i].name != name) continue;
    index = index == -1 ? static_cast<int>(i) : -2;
  }
  return index < 0 ? -1 : index;
}

const QualityLevel& QualitySettings::CurrentLevel() const {
  return current_ >= 0 ? levels_[static_cast<size_t>(current_)] : levels_.back();
}

}  // namespace korvo
