// Routing one pointer over N UI graphics (the event system's raycast:
// canvases in order, hit list with bounds, canvas groups already folded in)
// against a plain linear test of the same screen rectangles, topmost first.
#include <benchmark/benchmark.h>

#include <array>
#include <random>
#include <vector>

#include "engine/render/screen.h"
#include "engine/ui/ui.h"
#include "engine/world/game_object.h"
#include "engine/world/world.h"

namespace {

constexpr int kPoints = 64;

struct Scene {
  std::vector<glm::vec4> rects;  // x, y, width, height in screen pixels, hierarchy order
  std::array<glm::vec2, kPoints> points;
};

/// The same layout for both benchmarks: random rectangles over a portrait screen.
Scene MakeLayout(int count) {
  Scene scene;
  std::mt19937 random(7);
  std::uniform_real_distribution<float> x(0.0f, 1080.0f), y(0.0f, 1920.0f), size(20.0f, 160.0f);
  for (int i = 0; i < count; ++i) scene.rects.push_back({x(random), y(random), size(random), size(random)});
  for (glm::vec2& point : scene.points) point = {x(random), y(random)};
  return scene;
}

void BM_UIRaycast_Korvo(benchmark::State& state) {
  korvo::World world;
  korvo::Screen::Metrics().drawableSize = {1080, 1920};
  const Scene layout = MakeLayout(static_cast<int>(state.range(0)));
  korvo::GameObject* canvasObject = korvo::GameObject::Create("Canvas");
  canvasObject->AddComponent<korvo::RectTransform>();
  canvasObject->AddComponent<korvo::Canvas>();
  for (const glm::vec4& r : layout.rects) {
    korvo::GameObject* object = korvo::GameObject::Create("Image");
    auto* rect = object->AddComponent<korvo::RectTransform>();
    rect->SetParent(canvasObject->GetTransform(), false);
    rect->SetAnchors({0, 0}, {0, 0});
    rect->SetPivot({0, 0});
    rect->SetSizeDelta({r.z, r.w});
    rect->SetAnchoredPosition({r.x, r.y});
    object->AddComponent<korvo::Image>();
  }
  korvo::EventSystem& events = world.Module<korvo::EventSystem>();
  events.Raycast({0, 0});  // the first refresh lays everything out
  int hits = 0;
  size_t i = 0;
  for (auto _ : state) {
    korvo::Graphic* hit = events.Raycast(layout.points[i++ % kPoints]);
    hits += hit != nullptr;
    benchmark::DoNotOptimize(hit);
  }
  state.counters["hit_rate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_UIRaycast_Korvo)->Arg(250);

void BM_UIRaycast_Baseline(benchmark::State& state) {
  const Scene layout = MakeLayout(static_cast<int>(state.range(0)));
  int hits = 0;
  size_t i = 0;
  for (auto _ : state) {
    const glm::vec2 p = layout.points[i++ % kPoints];
    const glm::vec4* hit = nullptr;
    for (auto it = layout.rects.rbegin(); it != layout.rects.rend(); ++it) {
      if (p.x >= it->x && p.y >= it->y && p.x <= it->x + it->z && p.y <= it->y + it->w) {
        hit = &*it;
        break;
      }
    }
    hits += hit != nullptr;
    benchmark::DoNotOptimize(hit);
  }
  state.counters["hit_rate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_UIRaycast_Baseline)->Arg(250);

}  // namespace
