#include "engine/ui/ui_module.h"

#include <algorithm>
#include <tuple>

#include "engine/core/log.h"
#include "engine/render/gpu.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/texture_2d.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/font.h"
#include "engine/ui/ui_particles.h"
#include "engine/world/game_object.h"

namespace korvo {
namespace {

constexpr const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kDejaVuSansBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

}  // namespace

UiModule::UiModule(World& world) : WorldModule(world) {
  // The renderer first, so that its Render subscription comes before ours and
  // the canvases draw over the 3D cameras.
  renderer_ = &world.Module<Renderer>();
  world.Subscribe(FramePhase::BeginFrame, this);
  world.Subscribe(FramePhase::Render, this);
  renderer_->screenCovered = [this] { return CoveringCanvasIndex() >= 0; };
  canvases_.reserve(32);
  sorted_.reserve(32);
  particleDot_ = ui_particles::MakeDot();
}

UiModule::~UiModule() {
  if (Renderer* renderer = GetWorld().FindModule<Renderer>()) renderer->screenCovered = nullptr;
  GetWorld().Unsubscribe(this);
}

int UiModule::CoveringCanvasIndex() const {
  for (size_t i = sorted_.size(); i-- > 0;) {
    const Canvas* canvas = sorted_[i];
    if (!canvas->coversScreen || canvas->RootCanvas() != canvas || !canvas->IsActiveAndEnabled()) continue;
    if (canvas->renderMode != RenderMode::ScreenSpaceOverlay) continue;
    const CanvasGroup* group = canvas->GetGameObject()->GetComponent<CanvasGroup>();
    if (group && group->Alpha() < 0.999f) continue;  // fading: what is behind shows through
    return static_cast<int>(i);
  }
  return -1;
}

UiModule& UiModule::Current() { return World::Current().Module<UiModule>(); }

const Texture* UiModule::ParticleTexture() const { return particleDot_.get(); }

void UiModule::Register(Canvas* canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), canvas) != canvases_.end()) return;
  canvas->sequence_ = nextSequence_++;
  canvases_.push_back(canvas);
  orderDirty_ = true;
  rootsUpdatedFrame_ = -1;  // lay the new canvas out at the next refresh
}

void UiModule::Unregister(Canvas* canvas) {
  std::erase(canvases_, canvas);
  std::erase(sorted_, canvas);
  orderDirty_ = true;
}

void UiModule::Sort() {
  sorted_.assign(canvases_.begin(), canvases_.end());
  // Camera and world canvases sit in the scene, so overlays always come on
  // top; then sorting order; then, for camera canvases, the farther first;
  // then the order in which canvases came up, nested ones after their parents.
  auto key = [](const Canvas* canvas) {
    const Canvas* root = canvas->RootCanvas();
    const bool overlay = root->renderMode == RenderMode::ScreenSpaceOverlay || !root->ProjectionCamera();
    const float distance = root->renderMode == RenderMode::ScreenSpaceCamera ? root->planeDistance : 0.0f;
    return std::make_tuple(overlay ? 1 : 0, canvas->EffectiveSortingOrder(), -distance, root->Sequence(),
                           canvas->NestingDepth(), canvas->Sequence());
  };
  std::sort(sorted_.begin(), sorted_.end(),
            [&](const Canvas* a, const Canvas* b) { return key(a) < key(b); });
  orderDirty_ = false;
}

void UiModule::Refresh() {
  const int64_t frame = GetWorld().GetClock().frameCount;
  const glm::ivec2 screen = Screen::Size();
  if (frame != rootsUpdatedFrame_ || screen != rootsScreen_) {
    // Root layout depends on the screen and the cameras, which change between frames.
    rootsUpdatedFrame_ = frame;
    rootsScreen_ = screen;
    for (Canvas* canvas : canvases_) canvas->UpdateRoot();
    orderDirty_ = true;
  }
  if (orderDirty_) Sort();
  for (int pass = 0; pass < 2; ++pass) {
    uint32_t generations = 0;
    for (auto& [path, font] : fonts_) generations += font->AtlasGeneration();
    for (Canvas* canvas : sorted_) canvas->Rebuild(stats_);
    uint32_t after = 0;
    for (auto& [path, font] : fonts_) after += font->AtlasGeneration();
    if (after == generations) break;
    // A glyph atlas filled up and started over: text built before that points at old glyphs.
    for (Canvas* canvas : sorted_) canvas->MarkDirty();
  }
}

void UiModule::Draw() {
  if (!HasGpuContext() || !renderer_->IsInitialized() || sorted_.empty()) return;
  for (auto& [path, font] : fonts_) font->UploadAtlas();
  if (particleDot_->GlTexture() == 0) particleDot_->Apply();
  QuadRenderer& quads = renderer_->Quads();
  const int32_t before = quads.drawCalls;
  const int particlesPerEffect = renderer_->ParticlesPerEffect();
  quads.Begin(Screen::Size());
  // Nothing beneath an opaque full-screen cover can be seen.
  const size_t first = static_cast<size_t>(std::max(0, CoveringCanvasIndex()));
  for (size_t i = first; i < sorted_.size(); ++i)
    stats_.quadsDrawn += sorted_[i]->Draw(quads, particlesPerEffect);
  quads.End();
  stats_.drawCalls += quads.drawCalls - before;
}

void UiModule::OnPhase(FramePhase phase) {
  if (phase == FramePhase::BeginFrame) {
    stats_ = {};
    return;
  }
  if (phase != FramePhase::Render) return;
  rootsUpdatedFrame_ = -1;  // cameras may have moved since the last raycast
  Refresh();
  Draw();
}

std::shared_ptr<Font> UiModule::LoadFont(const std::string& path) {
  auto it = fonts_.find(path);
  if (it != fonts_.end()) return it->second;
  auto font = Font::Load(path);
  fonts_.emplace(path, font);
  return font;
}

std::shared_ptr<Font> UiModule::DefaultFont(bool bold) {
  return LoadFont(bold ? kDejaVuSansBold : kDejaVuSans);
}

void UiModule::SetSafeAreaInsets(const glm::vec4& insets) {
  const glm::vec4 clean = glm::max(insets, glm::vec4(0.0f));
  if (clean == safeAreaInsets_) return;
  safeAreaInsets_ = clean;
  ++safeAreaVersion_;
}

glm::vec4 UiModule::SafeArea() const {
  const glm::vec2 screen(Screen::Size());
  const glm::vec2 low(safeAreaInsets_.x, safeAreaInsets_.y);
  const glm::vec2 high = glm::max(screen - glm::vec2(safeAreaInsets_.z, safeAreaInsets_.w), low);
  return {low, high - low};
}

}  // namespace korvo
