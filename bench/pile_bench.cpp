// A pile in play without the game: 150 bodies in the physics benchmarks' bowl,
// settled, then one taken out every kPickEvery frames the way the game takes
// an item (it turns kinematic and its collider is switched off), in a fixed
// shuffled order, with a fresh pile (outside the timing) once all are gone.
// Picking starts once the pile is at rest, as in the play benchmark.
// The bodies have the items' mass, drag and friction and go through the same
// components as items, so the pile's sleeping and waking is the heap's.
// BM_PlayFrame_PrimitivePile gives every body one box, ball or capsule;
// BM_PlayFrame_ItemPile gives them the item kinds' colliders in turn: the
// pair isolates what the items' shapes cost.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "bench/awake_bodies.h"
#include "bench/pile_layout.h"
#include "content/items/item_kind.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/world/game_object.h"
#include "engine/world/world.h"

namespace {

constexpr float kPileFrame = 0.02f;
constexpr int kPilePickEvery = 8;  // frames, as the play benchmark's driver
constexpr int kPileSettle = 250;  // frames of fall before the pile is watched for rest, as the play benchmark

using PartsFor = std::function<std::vector<korvo::ColliderPart>(int index, korvo::bench::Kind kind)>;

struct PileInPlay {
  std::unique_ptr<korvo::World> world = std::make_unique<korvo::World>();
  std::vector<korvo::GameObject*> bodies;  // in the order they are taken
  size_t next = 0;

  explicit PileInPlay(int count, const PartsFor& partsFor) {
    world->SetFixedFrameTime(kPileFrame);
    world->SetRenderingEnabled(false);
    for (const korvo::bench::Wall& wall : korvo::bench::BowlWalls()) {
      korvo::GameObject* object = korvo::GameObject::Create("Wall");
      object->GetTransform()->SetPosition(wall.position);
      object->GetTransform()->SetEulerAngles(wall.euler);
      object->AddComponent<korvo::BoxCollider>()->SetSize(wall.size);
    }
    const std::vector<korvo::bench::Piece> pieces = korvo::bench::Pile(count);
    for (size_t i = 0; i < pieces.size(); ++i) {
      korvo::GameObject* object = korvo::GameObject::Create("Piece");
      object->GetTransform()->SetPosition(pieces[i].position);
      object->GetTransform()->SetEulerAngles(pieces[i].euler);
      auto* body = object->AddComponent<korvo::RigidBody>();
      body->SetMass(korvo::content::kItemMass);
      body->SetDrag(korvo::content::kItemDrag);
      body->SetAngularDrag(korvo::content::kItemAngularDrag);
      auto* collider = object->AddComponent<korvo::CompoundCollider>();
      collider->SetParts(partsFor(static_cast<int>(i), pieces[i].kind));
      collider->SetFriction(korvo::content::kItemFriction);
      bodies.push_back(object);
    }
    std::shuffle(bodies.begin(), bodies.end(), std::mt19937(150));
    for (int i = 0; i < kPileSettle; ++i) world->Frame(0);
    korvo::bench::SettleUntilRest(world->Module<korvo::PhysicsWorld>().Bullet(),
                                  korvo::bench::kMostSettleFrames, [&] { world->Frame(0); });
  }
  /// Takes the next body out as a pick does; false once the pile is used up.
  bool Pick() {
    if (next == bodies.size()) return false;
    korvo::GameObject* object = bodies[next++];
    object->GetComponent<korvo::RigidBody>()->SetKinematic(true);
    object->GetComponent<korvo::Collider>()->SetEnabled(false);
    return true;
  }
};

void RunPile(benchmark::State& state, const PartsFor& partsFor) {
  const int count = static_cast<int>(state.range(0));
  auto pile = std::make_unique<PileInPlay>(count, partsFor);
  int frame = 0;
  double awake = 0.0;
  for (auto _ : state) {
    if (++frame % kPilePickEvery == 0 && !pile->Pick()) {
      state.PauseTiming();
      pile = std::make_unique<PileInPlay>(count, partsFor);
      state.ResumeTiming();
    }
    pile->world->Frame(0);
    state.PauseTiming();
    awake += korvo::bench::AwakeDynamicBodies(pile->world->Module<korvo::PhysicsWorld>().Bullet());
    state.ResumeTiming();
  }
  state.counters["awake"] = awake / static_cast<double>(std::max<int64_t>(1, state.iterations()));
}

std::vector<korvo::ColliderPart> PrimitiveParts(int, korvo::bench::Kind kind) {
  switch (kind) {
    case korvo::bench::Kind::Box:
      return {korvo::ColliderPart::Box(glm::vec3(korvo::bench::kBoxEdge))};
    case korvo::bench::Kind::Sphere:
      return {korvo::ColliderPart::Ball(korvo::bench::kBallRadius)};
    case korvo::bench::Kind::Capsule:
      break;
  }
  return {korvo::ColliderPart::Capsule(korvo::bench::kCapsuleRadius, korvo::bench::kCapsuleHeight, 1)};
}

void BM_PlayFrame_PrimitivePile(benchmark::State& state) { RunPile(state, PrimitiveParts); }
BENCHMARK(BM_PlayFrame_PrimitivePile)->Arg(150)->Unit(benchmark::kMicrosecond);

void BM_PlayFrame_ItemPile(benchmark::State& state) {
  // The catalogue lives in a world of the game's; it outlives the piles.
  korvo::World catalogueWorld;
  std::vector<std::vector<korvo::ColliderPart>> kinds;
  for (const korvo::content::ItemKind& kind : korvo::content::ItemKinds())
    kinds.push_back(kind.collider.parts);
  RunPile(state,
          [&](int index, korvo::bench::Kind) { return kinds[static_cast<size_t>(index) % kinds.size()]; });
}
BENCHMARK(BM_PlayFrame_ItemPile)->Arg(150)->Unit(benchmark::kMicrosecond);

}  // namespace
