// Start-up: a new world with a headless window up to the game's ready state
// (every system, the permanent scenes, the first level loaded), against the
// bare engine demo scene up to its first drawn frame that also builds the
// content the game's boot builds (the item kinds the menu shows, with their
// meshes and pictures, the synthesized sounds, the emoji faces, the hand, ring, card
// and star textures). The ratio is then the framework's own start-up: its
// systems, scenes, states, windows and the first level's heap.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "content/demo/demo_scene.h"
#include "content/items/item_kind.h"
#include "content/korvo/korvo_game.h"
#include "content/korvo/main_menu.h"
#include "content/sounds/game_sounds.h"
#include "content/ui/feedback_templates.h"
#include "content/ui/star_picture.h"
#include "content/ui/tutorial_pictures.h"
#include "engine/player/player.h"
#include "engine/world/scene_manager.h"
#include "engine/world/time.h"
#include "engine/world/world.h"
#include "game/core/korvo.h"
#include "game/flow/game_state_system.h"

namespace {

/// Boots `scenePath` in a fresh world and steps frames until `ready` holds.
template <class Ready, class Build = void (*)()>
void Boot(
    benchmark::State& state, const char* scenePath, Ready ready, Build build = [] {}) {
  const std::filesystem::path dataDir = std::filesystem::temp_directory_path() / "korvo_boot_bench";
  for (auto _ : state) {
    std::filesystem::remove_all(dataDir);  // every boot is a first run
    korvo::World world;
    korvo::content::RegisterKorvoGame(world.Scenes());
    korvo::content::RegisterDemoScene(world.Scenes());
    korvo::PlayerOptions options;
    options.headless = true;
    options.fixedDt = 1.0 / 60.0;
    options.dataDir = dataDir.string();
    auto& player = world.Module<korvo::Player>();
    player.Configure(options);
    if (!player.Start()) {
      state.SkipWithError(player.StartError().c_str());
      return;
    }
    world.Scenes().LoadScene(scenePath);
    build();
    int frames = 0;
    do {
      player.Step();
      ++frames;
    } while (!ready() && frames < 600);
    state.counters["frames"] = frames;
  }
}

void BM_Boot_Korvo(benchmark::State& state) {
  Boot(state, korvo::content::kBootScenePath, [] {
    auto* states = korvo::game::Korvo::FindSystem<korvo::game::GameStateSystem>();
    return states && dynamic_cast<korvo::game::GameReadyState*>(states->CurrentGameState()) != nullptr;
  });
}
BENCHMARK(BM_Boot_Korvo)->Unit(benchmark::kMillisecond);

void BM_Boot_Engine(benchmark::State& state) {
  Boot(state, korvo::content::kDemoScenePath, [] {
    return korvo::Time::FrameCount() >= 2;  // the demo's scene is built and drawn
  });
}
BENCHMARK(BM_Boot_Engine)->Unit(benchmark::kMillisecond);

void BM_Boot_EngineWithContent(benchmark::State& state) {
  Boot(
      state, korvo::content::kDemoScenePath, [] { return korvo::Time::FrameCount() >= 2; },
      [] {
        // The kinds the menu shows, with their pictures: the boot builds no others.
        for (const char* name : korvo::content::kShowcaseKinds)
          if (const korvo::content::ItemKind* kind =
                  korvo::content::FindItemKind(korvo::content::FindItemKindType(name).value_or(0)))
            benchmark::DoNotOptimize(korvo::content::ItemPicture(*kind).get());
        benchmark::DoNotOptimize(korvo::content::MakeGameAudio());
        benchmark::DoNotOptimize(korvo::game::BuildEmojiSpriteData());
        for (int size : {192, 128}) benchmark::DoNotOptimize(korvo::game::MakeHandTexture(size));
        benchmark::DoNotOptimize(korvo::game::MakeRingTexture(128, 0.12f));
        for (int radius : {40, 32}) benchmark::DoNotOptimize(korvo::game::MakeCardTexture(96, radius));
        benchmark::DoNotOptimize(korvo::game::MakeStarTexture(96));
      });
}
BENCHMARK(BM_Boot_EngineWithContent)->Unit(benchmark::kMillisecond);

}  // namespace
