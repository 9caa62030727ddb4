// A frame of the game in play: the largest starter level (150 objects in the
// bowl) from a heap at rest, while a driver keeps picking objects of one kind
// after another so that about two flights and a merge are always running;
// rendering off. Its baseline, BM_PlayFrame_BulletStep/150, runs the very
// same frames but times only the Bullet step inside each of them (from
// Bullet's pre-tick to its post-tick callback): both sides see the same
// tray, the same flights and merges and the same moving bodies, so the ratio
// is what the frame costs beyond the physics it cannot avoid, and can never
// fall below 1. BM_PlayFrame_PrimitiveHeap/150 is the same level, frames and
// picks with every item colliding as one box, ball or capsule of its size
// (bench/primitive_fit.h): what the items' shapes cost in the heap they
// really make. allocations_per_frame counts the heap allocations of the
// frames in play (the goal is none): from the first frame after play began
// to the frame before the level ends.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "bench/awake_bodies.h"
#include "bench/primitive_fit.h"
#include "content/korvo/korvo_game.h"
#include "content/korvo/level_recipes.h"
#include "engine/physics/compound_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/world/application.h"
#include "engine/world/find.h"
#include "engine/world/scene_manager.h"
#include "engine/world/world.h"
#include "game/core/korvo.h"
#include "game/flow/game_state_system.h"
#include "game/flow/level_system.h"
#include "game/match/match_object.h"
#include "game/match/slots_handler.h"
#include "tests/support/counting_allocator.h"

namespace {

constexpr double kFrame = 0.02;    // one physics step per frame, as the bare Bullet side
constexpr int kPickEvery = 8;      // frames: a flight lasts 12.5, a merge about 80
constexpr int kLargestLevel = 11;  // of the starter levels: 10 kinds of 15
constexpr int kLoadFrames = 250;

/// What the heap's items collide as.
enum class Colliders { Items, Primitives };

struct PlayScene {
  std::unique_ptr<korvo::World> world = std::make_unique<korvo::World>();
  korvo::game::SlotsHandler* tray = nullptr;
  std::vector<std::vector<korvo::game::MatchObject*>> byKind;  // picked in triples by kind
  size_t kind = 0, next = 0;
  int picked = 0, objects = 0;

  explicit PlayScene(Colliders colliders) {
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
    // Load and cover away; primitives replace the items' colliders as the heap
    // appears, before it falls.
    std::set<korvo::game::MatchObject*> fitted;
    for (int i = 0; i < kLoadFrames; ++i) {
      Frames(1);
      if (colliders == Colliders::Primitives) FitPrimitives(fitted);
    }
    // Steady play starts from a heap at rest: its fall at the level's start
    // (several seconds of every body awake) is not a frame in play.
    korvo::bench::SettleUntilRest(world->Module<korvo::PhysicsWorld>().Bullet(),
                                  korvo::bench::kMostSettleFrames, [&] { Frames(1); });
    korvo::game::Korvo::FindSystem<korvo::game::GameStateSystem>()->StartGame();
    Frames(2);  // entering play brings its windows up once: the start, not steady play
    std::map<int, std::vector<korvo::game::MatchObject*>> kinds;
    for (auto* object : korvo::FindObjectsByType<korvo::game::MatchObject>()) {
      kinds[object->MatchObjectType()].push_back(object);
      ++objects;
    }
    for (auto& [type, list] : kinds) byKind.push_back(list);
    tray = korvo::FindObjectsByType<korvo::game::SlotsHandler>().front();
  }
  static void FitPrimitives(std::set<korvo::game::MatchObject*>& fitted) {
    for (auto* object : korvo::FindObjectsByType<korvo::game::MatchObject>()) {
      auto* collider = object->GetComponent<korvo::CompoundCollider>();
      if (!collider || !fitted.insert(object).second) continue;
      collider->SetParts({korvo::bench::FittedPrimitive(collider->Parts(), static_cast<int>(fitted.size()))});
    }
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) world->Frame(0);
  }
  /// Whether the level is still in play (not yet won or failed).
  static bool Playing() {
    auto* states = korvo::game::Korvo::FindSystem<korvo::game::GameStateSystem>();
    return states && states->IsGamePlaying();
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

/// Steps `advance(scene)` once per iteration while the driver picks, with a
/// fresh scene (outside the timing) whenever the heap is used up. Counts the
/// heap allocations of the timed part (picks and frames) of the frames that
/// begin and end in play into `allocations`, and those frames into
/// `playFrames`: the frame that ends the level brings up its end screen,
/// which is no longer steady play.
template <class Advance>
std::unique_ptr<PlayScene> RunPlay(benchmark::State& state, Colliders colliders, Advance advance,
                                   size_t* allocations = nullptr, int64_t* playFrames = nullptr) {
  auto scene = std::make_unique<PlayScene>(colliders);
  int frame = 0;
  size_t counted = 0;
  int64_t countedFrames = 0;
  for (auto _ : state) {
    size_t before = korvo::testing::AllocationCount();
    if (++frame % kPickEvery == 0 && !scene->Pick()) {
      state.PauseTiming();
      scene = std::make_unique<PlayScene>(colliders);
      state.ResumeTiming();
      before = korvo::testing::AllocationCount();
    }
    const bool wasPlaying = PlayScene::Playing();
    advance(*scene);
    if (wasPlaying && PlayScene::Playing()) {
      counted += korvo::testing::AllocationCount() - before;
      ++countedFrames;
    }
  }
  if (allocations) *allocations = counted;
  if (playFrames) *playFrames = countedFrames;
  return scene;
}

void RunPlayFrames(benchmark::State& state, Colliders colliders) {
  size_t allocations = 0;
  int64_t playFrames = 0;
  double awake = 0.0;
  auto scene = RunPlay(
      state, colliders,
      [&](PlayScene& play) {
        play.world->Frame(0);
        state.PauseTiming();
        awake += korvo::bench::AwakeDynamicBodies(play.world->Module<korvo::PhysicsWorld>().Bullet());
        state.ResumeTiming();
      },
      &allocations, &playFrames);
  state.counters["objects"] = scene->objects;
  state.counters["awake"] = awake / static_cast<double>(std::max<int64_t>(1, state.iterations()));
  state.counters["tray"] = static_cast<double>(scene->tray->MatchObjects().size());
  state.counters["allocations_per_frame"] =
      static_cast<double>(allocations) / static_cast<double>(std::max<int64_t>(1, playFrames));
}

void BM_PlayFrame_Korvo(benchmark::State& state) { RunPlayFrames(state, Colliders::Items); }
BENCHMARK(BM_PlayFrame_Korvo)->Arg(150)->Unit(benchmark::kMicrosecond);

// The same level, frames and picks with each item colliding as one primitive.
void BM_PlayFrame_PrimitiveHeap(benchmark::State& state) { RunPlayFrames(state, Colliders::Primitives); }
BENCHMARK(BM_PlayFrame_PrimitiveHeap)->Arg(150)->Unit(benchmark::kMicrosecond);

/// Wall time Bullet spends inside its steps, summed from its own tick callbacks.
struct StepTimer {
  using Clock = std::chrono::steady_clock;
  Clock::time_point started;
  double seconds = 0.0;

  void Attach(btDiscreteDynamicsWorld& bullet) {
    bullet.setInternalTickCallback(&StepTimer::Begin, this, true);
    bullet.setInternalTickCallback(&StepTimer::End, this, false);
  }
  static void Begin(btDynamicsWorld* world, btScalar) {
    static_cast<StepTimer*>(world->getWorldUserInfo())->started = Clock::now();
  }
  static void End(btDynamicsWorld* world, btScalar) {
    auto* timer = static_cast<StepTimer*>(world->getWorldUserInfo());
    timer->seconds += std::chrono::duration<double>(Clock::now() - timer->started).count();
  }
};

void BM_PlayFrame_BulletStep(benchmark::State& state) {
  // The same frames as BM_PlayFrame_Korvo; only the step inside them is timed.
  StepTimer timer;
  RunPlay(state, Colliders::Items, [&](PlayScene& play) {
    timer.Attach(play.world->Module<korvo::PhysicsWorld>().Bullet());  // the scene may be new
    timer.seconds = 0.0;
    play.world->Frame(0);
    state.SetIterationTime(timer.seconds);
  });
}
BENCHMARK(BM_PlayFrame_BulletStep)->Arg(150)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
