#pragma once
// UiModule: the world's UI service. It keeps the enabled canvases in drawing
// order, lays out and rebuilds them when something changed, and draws them in
// FramePhase::Render after the 3D renderer (it creates the renderer first, so
// its subscription always comes later). It also holds the font library and
// the safe-area insets.
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/ui/ui_stats.h"
#include "engine/world/world.h"

namespace korvo {

class Canvas;
class Font;
class Renderer;
class Texture;
class Texture2D;

class UiModule : public WorldModule {
 public:
  explicit UiModule(World& world);
  ~UiModule() override;

  /// The module of the current world (created on first use).
  static UiModule& Current();

  void Register(Canvas* canvas);
  void Unregister(Canvas* canvas);

  /// Lays out root canvases (once per frame) and rebuilds dirty ones. The
  /// event system calls it before every raycast, so hits see this frame's layout.
  void Refresh();
  /// Enabled canvases, first drawn first (after Refresh).
  const std::vector<Canvas*>& SortedCanvases() const { return sorted_; }
  /// The topmost overlay that covers the screen at full opacity (index in
  /// SortedCanvases), or -1; it and what lies above it are all that is drawn.
  int CoveringCanvasIndex() const;

  /// Counters of the current frame.
  const UiStats& Stats() const { return stats_; }

  /// The soft dot canvases draw particles with (uploaded at the first draw).
  const Texture* ParticleTexture() const;

  /// A font by file path, loaded once; a missing file gives an empty font (logged).
  std::shared_ptr<Font> LoadFont(const std::string& path);
  /// DejaVu Sans (or its bold face) from the fonts-dejavu-core package.
  std::shared_ptr<Font> DefaultFont(bool bold = false);

  /// Safe-area insets in screen pixels (left, bottom, right, top); zero on desktop.
  const glm::vec4& SafeAreaInsets() const { return safeAreaInsets_; }
  void SetSafeAreaInsets(const glm::vec4& insets);
  /// The safe area in screen pixels: x, y, width, height.
  glm::vec4 SafeArea() const;
  /// Bumped when the insets change (safe-area fitters compare it).
  uint32_t SafeAreaVersion() const { return safeAreaVersion_; }

  void OnPhase(FramePhase phase) override;

 private:
  void Sort();
  void Draw();

  Renderer* renderer_ = nullptr;
  std::vector<Canvas*> canvases_;
  std::vector<Canvas*> sorted_;
  bool orderDirty_ = true;
  uint64_t nextSequence_ = 1;
  int64_t rootsUpdatedFrame_ = -1;
  glm::ivec2 rootsScreen_{0};
  UiStats stats_;
  std::unordered_map<std::string, std::shared_ptr<Font>> fonts_;
  std::unique_ptr<Texture2D> particleDot_;
  glm::vec4 safeAreaInsets_{0.0f};
  uint32_t safeAreaVersion_ = 0;
};

}  // namespace korvo
