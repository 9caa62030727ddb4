// A frame of the game in play: the largest starter level (150 objects in the
// bowl) after the heap has settled, while a driver keeps picking objects of
// one kind after another so that about two flights and a merge are always
// running; rendering off. Its baseline, BM_PlayFrame_BulletStep/150, steps
// the very same Bullet world (same heap, same shapes, same settings) directly,
// without the engine or the game around it: the ratio is what the frame costs
// beyond the physics it cannot avoid. BM_PhysicsFrame_Bullet/150 is a bare
// pile of boxes, spheres and capsules, cheaper shapes than the items' hulls.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "content/korvo/korvo_game.h"
#include "content/korvo/level_recipes.h"
#include "engine/world/find.h"
#include "engine/world/world.h"
#include "engine/physics/physics_world.h"
#include "engine/world/application.h"
#include "engine/world/scene_manager.h"
#include "game/core/korvo.h"
#include "game/flow/game_state_system.h"
#include "game/flow/level_system.h"
#include "game/match/match_object.h"
#include "game/match/slots_handler.h"

namespace {

constexpr double kFrame = 0.02;     // one physics step per frame, as the bare Bullet side
constexpr int kPickEvery = 8;       // frames: a flight lasts 12.5, a merge about 80
constexpr int kLargestLevel = 11;   // of the starter levels: 10 kinds of 15

struct PlayScene {
  std::unique_ptr<korvo::World> world = std::make_unique<korvo::World>();
  korvo::game::SlotsHandler* tray = nullptr;
  std::vector<std::vector<korvo::game::MatchObject*>> byKind;  // picked in triples by kind
  size_t kind = 0, next = 0;
  int picked = 0, objects = 0;

  PlayScene() {
    const auto dataDir = std::filesystem::temp_directory_path() / "korvo_play_bench";
    std::filesystem::remove_all(dataDir);
    world->SetFixedFrameTime(kFrame);
    world->SetRenderingEnabled(false);
    world->App().SetPersistentDataPath(dataDir.string());
    korvo::content::RegisterKorvoGame(world->Scenes());
    world->Scenes().LoadScene(korvo::content::kBootScenePath);
    Frames(20);
    auto* levels = korvo::game::Korvo::FindSystem<korvo::game::LevelSystem>();
    levels->allLeves = korvo::content::MakeStarterLevels();  // its position 11 holds exactly 150
    levels->SetLevelIndex(kLargestLevel);
    levels->ConfigureAndLoadLevel();
    Frames(250);  // load, cover away, heap settled
    korvo::game::Korvo::FindSystem<korvo::game::GameStateSystem>()->StartGame();
    std::map<int, std::vector<korvo::game::MatchObject*>> kinds;
    for (auto* object : korvo::FindObjectsByType<korvo::game::MatchObject>()) {
      kinds[object->MatchObjectType()].push_back(object);
      ++objects;
    }
    for (auto& [type, list] : kinds) byKind.push_back(list);
    tray = korvo::FindObjectsByType<korvo::game::SlotsHandler>().front();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) world->Frame(0);
  }
  /// Picks the next object of the current kind; false once the heap is used up.
  bool Pick() {
    while (kind < byKind.size()) {
      while (next < byKind[kind].size()) {
        korvo::game::MatchObject* object = byKind[kind][next++];
        if (!object->IsFree()) continue;
        tray->MatchObjectSelect(object);
        if (++picked % 3 == 0 && byKind[kind].size() - next < 3) kind++, next = 0;
        return true;
      }
      kind++, next = 0;
    }
    return false;
  }
};

/// Bodies Bullet still simulates (a settled heap falls asleep but for what picks disturb).
int AwakeBodies(PlayScene& scene) {
  btDiscreteDynamicsWorld& bullet = scene.world->Module<korvo::PhysicsWorld>().Bullet();
  int awake = 0;
  for (int i = 0; i < bullet.getNumCollisionObjects(); ++i)
    if (bullet.getCollisionObjectArray()[i]->isActive()) ++awake;
  return awake;
}

/// Steps `advance(scene)` once per iteration while the driver picks, with a
/// fresh scene (outside the timing) whenever the heap is used up.
template <class Advance>
std::unique_ptr<PlayScene> RunPlay(benchmark::State& state, Advance advance) {
  auto scene = std::make_unique<PlayScene>();
  int frame = 0;
  for (auto _ : state) {
    if (++frame % kPickEvery == 0 && !scene->Pick()) {
      state.PauseTiming();
      scene = std::make_unique<PlayScene>();
      state.ResumeTiming();
    }
    advance(*scene);
  }
  return scene;
}

void BM_PlayFrame_Korvo(benchmark::State& state) {
  auto scene = RunPlay(state, [](PlayScene& play) { play.world->Frame(0); });
  state.counters["objects"] = scene->objects;
  state.counters["awake"] = AwakeBodies(*scene);
  state.counters["tray"] = static_cast<double>(scene->tray->MatchObjects().size());
}
BENCHMARK(BM_PlayFrame_Korvo)->Arg(150)->Unit(benchmark::kMicrosecond);

void BM_PlayFrame_BulletStep(benchmark::State& state) {
  // The same picks (bodies turn kinematic and leave the heap), without the game's frame.
  RunPlay(state, [](PlayScene& play) {
    play.world->Module<korvo::PhysicsWorld>().Bullet().stepSimulation(static_cast<btScalar>(kFrame), 0,
                                                                      static_cast<btScalar>(kFrame));
  });
}
BENCHMARK(BM_PlayFrame_BulletStep)->Arg(150)->Unit(benchmark::kMicrosecond);

}  // namespace
