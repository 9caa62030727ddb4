/*
 * Fills a scene with primitive meshes, a lidded box, outlines and a particle effect, lit by one
 * light and seen by one camera. The builder sets everything up once; after that the small
 * components drive the motion frame by frame from the engine's clock, and an animation clip moves
 * the lid. The shapes hang under one root object, so their positions are relative to it.
 */
#include "content/demo/demo_scene.h"

#include <array>
#include <cmath>

#include "content/items/lid_box.h"
#include "engine/core/log.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_builders.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/outline.h"
#include "engine/render/particle_effect.h"
#include "engine/render/renderer.h"
#include "engine/world/game_object.h"
#include "engine/world/scene_manager.h"
#include "engine/world/time.h"

namespace korvo::content {
namespace {

/// Turns its object about the vertical axis.
class Spinner : public Component {
 public:
  // A negative value turns the other way, as the cube in the front row does.
  float degreesPerSecond = 45.0f;
  // Scaling by the frame time keeps the speed independent of the frame rate: at 45 degrees per
  // second a frame of 1/60 s turns 0.75 degrees.
  void OnEveryFrame() override { GetTransform()->Rotate({0.0f, degreesPerSecond * Time::DeltaTime(), 0.0f}); }
};

/// Replays the particle effect beside it every period seconds.
class Repeater : public Component {
 public:
  float period = 1.0f;
  void OnEveryFrame() override {
    elapsed_ += Time::DeltaTime();
    if (elapsed_ < period) return;
    // Starting again from zero drops the overshoot, so the spacing is the period rounded up to
    // whole frames: with frames of 0.3 s and a period of 1 s the effect plays every 1.2 s.
    elapsed_ = 0.0f;
    // Looked up at replay time, so the effect may be added to the object after this component, as
    // the builder below does.
    if (auto* effect = GetComponent<ParticleEffect>()) effect->Play();
  }

 private:
  float elapsed_ = 0.0f;
};

/// Reports once per second of game time how long the demo has run.
class Heartbeat : public Component {
 public:
  void OnBeforeFirstFrame() override { Log::Info("Demo scene running"); }
  void OnEveryFrame() override {
    if (Time::TimeSinceStart() >= nextReport_) {
      Log::Info("Demo: {} frames, {:.1f} s", Time::FrameCount(), Time::TimeSinceStart());
      // Advancing by one second, not from the current time, keeps reports tied to whole seconds.
      // After a stall they catch up one per frame: at 3.5 s with the next report due at 1, three
      // frames in a row report.
      nextReport_ += 1.0;
    }
  }

 private:
  double nextReport_ = 1.0;
};

// Parents the new object before placing it, so the position is read in the parent's space. The
// mesh and the material are shared pointers and may serve several shapes.
GameObject* AddShape(Scene& scene, Transform* parent, const char* name, std::shared_ptr<Mesh> mesh,
                     std::shared_ptr<Material> material, glm::vec3 position) {
  GameObject* shape = GameObject::Create(name, scene);
  shape->GetTransform()->SetParent(parent, false);
  shape->GetTransform()->SetLocalPosition(position);
  shape->AddComponent<MeshFilter>(std::move(mesh));
  shape->AddComponent<MeshRenderer>(std::move(material));
  return shape;
}

/// A box whose lid swings shut and open again.
void AddBox(Scene& scene, Transform* parent, glm::vec3 position) {
  LidBox box = BuildLidBox({}, &scene, parent);
  box.root->GetTransform()->SetLocalPosition(position);
  auto clip = std::make_shared<AnimationClip>();
  clip->name = "Close";
  clip->loop = true;
  // Pairs of seconds and degrees: open until 0.6, closing until 1.2, shut until 2.2, open again at
  // 3.0. The first and last angles are equal, so the loop restarts without a jump.
  clip->curves.push_back(LidCurve({{0.0f, kLidOpenDegrees},
                                   {0.6f, kLidOpenDegrees},
                                   {1.2f, 0.0f},
                                   {2.2f, 0.0f},
                                   {3.0f, kLidOpenDegrees}}));
  Animator* animator = box.root->AddComponent<Animator>();
  animator->clips.push_back(clip);
}

void BuildDemo(Scene& scene) {
  GameObject* root = GameObject::Create("Demo", scene);
  root->AddComponent<Heartbeat>();

  GameObject* cameraObject = GameObject::Create("Main Camera", scene);
  cameraObject->SetTag("MAINCamera");
  cameraObject->GetTransform()->SetPosition({0.0f, 7.5f, -5.5f});
  cameraObject->GetTransform()->LookAt({0.0f, 0.0f, 1.8f});
  Camera* camera = cameraObject->AddComponent<Camera>();
  camera->fieldOfView = 52.0f;
  camera->backgroundColor = {0.53f, 0.71f, 0.86f, 1.0f};

  GameObject* sun = GameObject::Create("Sun", scene);
  sun->GetTransform()->SetEulerAngles({50.0f, -30.0f, 0.0f});
  sun->AddComponent<Light>();

  // These settings belong to the world's renderer, not to the scene, so they are skipped when no
  // world is current.
  if (World* world = World::CurrentOrNull()) {
    RenderSettings& settings = world->Module<Renderer>().settings;
    // Fog in the background's colour lets distant shapes fade into it; the camera's colour must
    // therefore be set before this point.
    settings.fogColor = camera->backgroundColor;
    settings.fogDensity = 0.02f;
    settings.shadows = true;
    settings.shadowDistance = 16.0f;
  }

  Transform* parent = root->GetTransform();
  AddShape(scene, parent, "Ground", meshes::Box({7.0f, 0.2f, 9.0f}),
           Material::Create({0.55f, 0.70f, 0.45f, 1.0f}), {0.0f, -0.6f, 2.0f});

  struct ShapeDefinition {
    const char* name;
    std::shared_ptr<Mesh> mesh;
    Color color;
  };
  const std::array<ShapeDefinition, 9> shapes = {{
      {"Sphere", meshes::Sphere(0.45f), {0.90f, 0.25f, 0.25f, 1}},
      {"Cylinder", meshes::Cylinder(0.4f, 0.8f), {0.25f, 0.55f, 0.90f, 1}},
      {"Cone", meshes::Cone(0.45f, 0.9f), {0.95f, 0.75f, 0.20f, 1}},
      {"Capsule", meshes::Capsule(0.3f, 1.0f), {0.60f, 0.35f, 0.85f, 1}},
      {"Torus", meshes::Torus(0.35f, 0.14f), {0.20f, 0.80f, 0.70f, 1}},
      {"Star", meshes::Star(0.5f, 0.22f, 0.2f), {1.00f, 0.85f, 0.10f, 1}},
      {"Heart", meshes::Heart(0.9f, 0.25f), {0.95f, 0.30f, 0.50f, 1}},
      {"Ring", meshes::Ring(0.45f, 0.28f, 0.18f), {0.85f, 0.55f, 0.20f, 1}},
      {"Drop", meshes::Drop(0.9f, 0.3f), {0.30f, 0.65f, 0.95f, 1}},
  }};
  for (size_t i = 0; i < shapes.size(); ++i) {
    // Three columns at x = -1.6, 0 and 1.6, with rows 1.6 apart from z = 0. Entry 5 falls in
    // column 2 of row 1, at x = 1.6 and z = 1.6.
    const float x = (static_cast<float>(i % 3) - 1.0f) * 1.6f;
    const float z = static_cast<float>(i / 3) * 1.6f;
    GameObject* shape = AddShape(scene, parent, shapes[i].name, shapes[i].mesh,
                                 Material::Create(shapes[i].color), {x, 0.25f, z});
    // Each shape turns 12 degrees per second faster than the one before, from 30 for the first to
    // 126 for the ninth.
    shape->AddComponent<Spinner>()->degreesPerSecond = 30.0f + 12.0f * static_cast<float>(i);
    // Entry 5 is the star; the outline follows the index, so reordering the table moves it to
    // another shape.
    if (i == 5) shape->AddComponent<Outline>()->color = {1, 1, 1, 1};
  }
  // The box, the cube and the sparks form a row of their own at z = -1.5, in front of the grid and
  // on its three columns.
  AddBox(scene, parent, {0.0f, -0.25f, -1.5f});
  GameObject* cube = AddShape(scene, parent, "Cube", meshes::Box(glm::vec3(0.7f)),
                              Material::Create({0.95f, 0.95f, 0.95f, 1.0f}), {-1.6f, 0.0f, -1.5f});
  cube->AddComponent<Spinner>()->degreesPerSecond = -40.0f;
  cube->AddComponent<Outline>()->color = {0.15f, 0.15f, 0.2f, 1.0f};

  GameObject* sparks = GameObject::Create("Sparks", scene);
  sparks->GetTransform()->SetParent(parent, false);
  sparks->GetTransform()->SetLocalPosition({1.6f, 0.0f, -1.5f});
  sparks->AddComponent<Repeater>();
  ParticleEffect* effect = sparks->AddComponent<ParticleEffect>();
  effect->settings.count = 60;
  // The repeater keeps its default period of 1 s, which lies inside this range, so some particles
  // can outlast the interval between two replays.
  effect->settings.lifetime = {0.8f, 1.2f};
  effect->settings.spreadDegrees = 35.0f;
  effect->settings.speed = {2.0f, 3.5f};
}

}  // namespace

void RegisterDemoScene(SceneManager& scenes) { scenes.AddToBuildList(kDemoScenePath, BuildDemo); }

}  // namespace korvo::content
