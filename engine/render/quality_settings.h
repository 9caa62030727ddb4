#pragma once
// The engine's named quality levels ("Low", "Medium", "High"), each a set of
// render settings, and the one currently selected. The renderer reads the
// current level; the game selects one by name at start-up.
#include <string>
#include <string_view>
#include <vector>

#include "engine/world/world.h"

namespace korvo {

struct QualityLevel {
  std::string name;
  int msaaSamples = 0;          // multisample count of the back buffer (0: off)
  float renderScale = 1.0f;     // resolution of the 3D pass relative to the screen
  float shadowDistance = 0.0f;  // world units; 0 turns shadows off
  int shadowMapSize = 0;        // pixels per side
  int shadowTaps = 9;           // shadow lookups per shaded pixel: 1 (one filtered) or 9 (3x3, softer)
  bool outlines = true;         // the outline effect of selectable objects
  int maxParticles = 0;         // per effect
};

class QualitySettings : public WorldModule {
 public:
  explicit QualitySettings(World& world);
  /// The settings of the current world.
  static QualitySettings& Current();

  const std::vector<QualityLevel>& Levels() const { return levels_; }
  /// Replaces the levels (a game with its own set, a test with a level of its own); selects the last.
  void SetLevels(std::vector<QualityLevel> levels);
  std::vector<std::string> Names() const;
  /// Index of the selected level; -1 when none is valid.
  int GetQualityLevel() const { return current_; }
  /// Any index may be set; one outside the levels selects none (-1).
  void SetQualityLevel(int index);
  /// The selected level, or the highest when none is valid.
  const QualityLevel& CurrentLevel() const;
  /// The level's index by name; -1 when no level or more than one has it.
  int FindLevel(std::string_view name) const;

  /// A level named here (the player's --quality) wins over any choice the game makes.
  std::string forcedLevel;

 private:
  std::vector<QualityLevel> levels_;
  int current_;
};

}  // namespace korvo
