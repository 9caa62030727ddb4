#include "engine/render/screen.h"

#include "engine/world/world.h"

namespace korvo {
namespace {

/// Holds the metrics per world so that tests with several worlds stay apart.
class ScreenModule : public WorldModule {
 public:
  explicit ScreenModule(World& world) : WorldModule(world) {}
  ScreenMetrics metrics;
};

}  // namespace

ScreenMetrics& Screen::Metrics() { return World::Current().Module<ScreenModule>().metrics; }
int Screen::Width() { return Metrics().drawableSize.x; }
int Screen::Height() { return Metrics().drawableSize.y; }
glm::ivec2 Screen::Size() { return Metrics().drawableSize; }
float Screen::Dpi() { return Metrics().dpi; }

}  // namespace korvo
