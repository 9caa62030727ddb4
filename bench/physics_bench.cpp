// Physics through our components against the same Bullet world driven
// directly: a frame of N bodies settling in a bowl, and a ray into the pile.
// Both sides build the same bowl and pile from one layout and use the same
// Bullet settings; the Korvo side pays for components, transform sync both
// ways, trigger bookkeeping and the rest of World::Frame.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "bench/pile_layout.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/world/game_object.h"
#include "engine/world/world.h"

namespace {

constexpr float kStep = 0.02f;
constexpr int kFramesPerDrop = 100;  // the pile is dropped again after this many frames
constexpr int kSettleFrames = 300;   // before rays are cast

using korvo::bench::BowlWalls;
using korvo::bench::Kind;
using korvo::bench::Piece;
using korvo::bench::Pile;
using korvo::bench::Wall;

// ---- Korvo ------------------------------------------------------------------

std::unique_ptr<korvo::World> KorvoScene(int count) {
  // The world is made before the objects, since GameObject::Create is not handed one.
  auto world = std::make_unique<korvo::World>();
  world->SetFixedFrameTime(kStep);
  for (const Wall& wall : BowlWalls()) {
    korvo::GameObject* object = korvo::GameObject::Create("Wall");
    object->GetTransform()->SetPosition(wall.position);
    object->GetTransform()->SetEulerAngles(wall.euler);
    object->AddComponent<korvo::BoxCollider>()->SetSize(wall.size);
  }
  // For 150 pieces Pile gives four full layers of 36 and a fifth of 6, the lowest at y 1.5 and the
  // top one at 1.5 + 4 * 1.1 = 5.9, with 50 pieces of each kind.
  for (const Piece& piece : Pile(count)) {
    korvo::GameObject* object = korvo::GameObject::Create("Piece");
    object->GetTransform()->SetPosition(piece.position);
    object->GetTransform()->SetEulerAngles(piece.euler);
    object->AddComponent<korvo::RigidBody>();
    switch (piece.kind) {
      case Kind::Box:
        object->AddComponent<korvo::BoxCollider>()->SetSize(glm::vec3(korvo::bench::kBoxEdge));
        break;
      case Kind::Sphere:
        object->AddComponent<korvo::SphereCollider>()->SetRadius(korvo::bench::kBallRadius);
        break;
      case Kind::Capsule: {
        auto* capsule = object->AddComponent<korvo::CapsuleCollider>();
        capsule->SetRadius(korvo::bench::kCapsuleRadius);
        // The height here is end to end, caps included; the Bullet side has to convert it.
        capsule->SetHeight(korvo::bench::kCapsuleHeight);
      }
    }
  }
  world->Frame(0);  // builds the Bullet objects and takes the first step
  return world;
}

// ---- bare Bullet ---------------------------------------------------------------

struct BulletScene {
  // Member order matters: the world keeps pointers to the four objects above it, so they must be
  // built before it and destroyed after it.
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  // Declared after shapes, so the objects are destroyed before the shapes they point to. Both
  // lists go before the world does, which is why the destructor has to empty the world first.
  std::vector<std::unique_ptr<btCollisionObject>> objects;

  explicit BulletScene(int count) {
    world.setGravity(btVector3(0, -9.81f, 0));
    // Bullet then refreshes the bounding boxes of active objects only, so sleeping bodies and
    // walls cost nothing there.
    world.setForceUpdateAllAabbs(false);
    for (const Wall& wall : BowlWalls()) {
      // btBoxShape takes half extents: the 8 by 1 by 8 floor becomes 4, 0.5, 4.
      auto& shape = shapes.emplace_back(std::make_unique<btBoxShape>(Vec(wall.size * 0.5f)));
      auto object = std::make_unique<btCollisionObject>();
      object->setCollisionShape(shape.get());
      object->setWorldTransform(Pose(wall.position, wall.euler));
      // Walls are in the static group and collide with every group but their own, so the
      // overlapping walls of the bowl make no pairs with each other.
      world.addCollisionObject(object.get(), btBroadphaseProxy::StaticFilter,
                               btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
      objects.push_back(std::move(object));
    }
    for (const Piece& piece : Pile(count)) {
      btCollisionShape* shape = nullptr;
      switch (piece.kind) {
        case Kind::Box:
          // The raw pointer stays valid when the vector grows, because only the unique_ptr moves,
          // not the shape.
          shape = shapes
                      .emplace_back(
                          std::make_unique<btBoxShape>(btVector3(1, 1, 1) * (korvo::bench::kBoxEdge * 0.5f)))
                      .get();
          break;
        case Kind::Sphere:
          shape = shapes.emplace_back(std::make_unique<btSphereShape>(korvo::bench::kBallRadius)).get();
          break;
        case Kind::Capsule:
          shape = shapes
                      .emplace_back(std::make_unique<btCapsuleShape>(
                          korvo::bench::kCapsuleRadius,
                          korvo::bench::kCapsuleHeight - 2 * korvo::bench::kCapsuleRadius))
                      .get();
          break;
      }
      btVector3 inertia(0, 0, 0);
      // A dynamic body needs its inertia worked out from shape and mass; left at zero, Bullet
      // would not let it rotate from contacts.
      shape->calculateLocalInertia(1.0f, inertia);
      // There is no motion state, so the start pose is set directly on the body below, before it
      // joins the world.
      btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, shape, inertia);
      auto body = std::make_unique<btRigidBody>(info);
      body->setWorldTransform(Pose(piece.position, piece.euler));
      body->setDamping(0.0f, 0.05f);
      world.addRigidBody(body.get());
      objects.push_back(std::move(body));
    }
    // Zero substeps makes Bullet take exactly one step of the length given, with no time carried
    // over between calls. This first step matches the one KorvoScene takes in its Frame call.
    world.stepSimulation(kStep, 0, kStep);
  }
  ~BulletScene() {
    // The world still holds raw pointers to these objects, so they are taken out while both sides
    // are alive.
    for (auto& object : objects) world.removeCollisionObject(object.get());
  }

  static btVector3 Vec(const glm::vec3& v) { return {v.x, v.y, v.z}; }
  static btTransform Pose(const glm::vec3& position, const glm::vec3& euler) {
    // Both scenes start from the same Euler angles, and Bullet's constructor takes w last, unlike
    // glm's.
    const glm::quat q = korvo::EulerToQuat(euler);
    return btTransform(btQuaternion(q.x, q.y, q.z, q.w), Vec(position));
  }
};

// ---- frames ----------------------------------------------------------------------

void BM_PhysicsFrame_Korvo(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  std::unique_ptr<korvo::World> world = KorvoScene(count);
  int frame = 0;
  int manifolds = 0;
  for (auto _ : state) {
    // The counter goes up before the test, so the first drop gets 99 timed frames and later ones
    // 100. Rebuilding happens with the timer paused.
    if (++frame % kFramesPerDrop == 0) {
      state.PauseTiming();
      // Resetting first destroys the old world before the new one is built; plain assignment would
      // have both alive at once.
      world.reset();
      world = KorvoScene(count);
      state.ResumeTiming();
    }
    world->Frame(0);
    // Same work on both sides: the contacts at the end of a drop should match.
    if (frame % kFramesPerDrop == kFramesPerDrop - 1)
      manifolds = world->Module<korvo::PhysicsWorld>().Bullet().getDispatcher()->getNumManifolds();
  }
  // One item is one body for one frame, so the rate can be compared between pile sizes.
  state.SetItemsProcessed(state.iterations() * count);
  state.counters["manifolds"] = manifolds;
}
BENCHMARK(BM_PhysicsFrame_Korvo)->Arg(150);

void BM_PhysicsFrame_Bullet(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  auto scene = std::make_unique<BulletScene>(count);
  int frame = 0;
  // Sampled at frames 99, 199 and so on, just before a new drop; a run shorter than 99 frames
  // reports 0.
  int manifolds = 0;
  for (auto _ : state) {
    if (++frame % kFramesPerDrop == 0) {
      state.PauseTiming();
      scene.reset();
      scene = std::make_unique<BulletScene>(count);
      state.ResumeTiming();
    }
    scene->world.stepSimulation(kStep, 0, kStep);
    if (frame % kFramesPerDrop == kFramesPerDrop - 1)
      manifolds = scene->world.getDispatcher()->getNumManifolds();
  }
  state.SetItemsProcessed(state.iterations() * count);
  state.counters["manifolds"] = manifolds;
}
BENCHMARK(BM_PhysicsFrame_Bullet)->Arg(150);

// ---- rays --------------------------------------------------------------------------

/// A camera above and in front of the bowl looking at a grid of points on the pile.
std::vector<korvo::Ray> CameraRays() {
  std::vector<korvo::Ray> rays;
  const glm::vec3 eye(0, 12, -10);
  // Aims at x and z of -3, -1, 1 and 3 at height 0.5, giving 16 rays. Directions are normalized,
  // so a ray's length is in world units.
  for (int x = 0; x < 4; ++x)
    for (int z = 0; z < 4; ++z)
      rays.push_back({eye, glm::normalize(glm::vec3(-3 + 2 * x, 0.5f, -3 + 2 * z) - eye)});
  return rays;
}

void BM_Raycast_Korvo(benchmark::State& state) {
  std::unique_ptr<korvo::World> world = KorvoScene(static_cast<int>(state.range(0)));
  // 300 steps of 0.02 are 6 simulated seconds, run before the timed loop. The world is not stepped
  // again, so every cast meets the same pile.
  for (int i = 0; i < kSettleFrames; ++i) world->Frame(0);
  const std::vector<korvo::Ray> rays = CameraRays();
  size_t next = 0;
  int hits = 0;
  for (auto _ : state) {
    auto hit = korvo::Physics::Raycast(rays[next], 100.0f);
    hits += hit ? 1 : 0;
    benchmark::DoNotOptimize(hit);
    next = (next + 1) % rays.size();
  }
  // kAvgIterations divides by the iteration count, so this is the share of casts that hit, from 0
  // to 1. It should agree with the Bullet side if both piles settled alike.
  state.counters["hit_rate"] = benchmark::Counter(hits, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Raycast_Korvo)->Arg(150);

void BM_Raycast_Bullet(benchmark::State& state) {
  BulletScene scene(static_cast<int>(state.range(0)));
  for (int i = 0; i < kSettleFrames; ++i) scene.world.stepSimulation(kStep, 0, kStep);
  const std::vector<korvo::Ray> rays = CameraRays();
  size_t next = 0;
  int hits = 0;
  for (auto _ : state) {
    const korvo::Ray& ray = rays[next];
    const btVector3 from = BulletScene::Vec(ray.origin);
    // Bullet casts between two points rather than along a direction, so the end point is worked
    // out inside the timed loop.
    const btVector3 to = BulletScene::Vec(ray.GetPoint(100.0f));
    // A new callback for each cast: it keeps the nearest hit fraction so far, and a reused one
    // would ignore anything farther than an earlier hit.
    btCollisionWorld::ClosestRayResultCallback callback(from, to);
    scene.world.rayTest(from, to, callback);
    hits += callback.hasHit() ? 1 : 0;
    benchmark::DoNotOptimize(callback.m_hitPointWorld);
    next = (next + 1) % rays.size();
  }
  state.counters["hit_rate"] = benchmark::Counter(hits, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Raycast_Bullet)->Arg(150);

}  // namespace
