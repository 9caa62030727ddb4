#include "content/demo/demo_scene.h"

#include "engine/object/game_object.h"
#include "engine/runtime/log.h"
#include "engine/runtime/time.h"
#include "engine/scene/scene_manager.h"

namespace korvo::content {
namespace {

/// Turns its object about the vertical axis.
class Spinner : public Component {
 public:
  float degreesPerSecond = 45.0f;
  void OnEveryFrame() override { GetTransform()->Rotate({0.0f, degreesPerSecond * Time::DeltaTime(), 0.0f}); }
};

/// Reports once per second of game time how long the demo has run.
class Heartbeat : public Component {
 public:
  void OnBeforeFirstFrame() override { Log::Info("Demo scene running"); }
  void OnEveryFrame() override {
    if (Time::TimeSinceStart() >= nextReport_) {
      Log::Info("Demo: {} frames, {:.1f} s", Time::FrameCount(), Time::TimeSinceStart());
      nextReport_ += 1.0;
    }
  }

 private:
  double nextReport_ = 1.0;
};

void BuildDemo(Scene& scene) {
  GameObject* root = GameObject::Create("Demo", scene);
  root->AddComponent<Heartbeat>();
  for (int i = 0; i < 5; ++i) {
    GameObject* shape = GameObject::Create("Shape " + std::to_string(i), scene);
    shape->GetTransform()->SetParent(root->GetTransform(), false);
    shape->GetTransform()->SetLocalPosition({static_cast<float>(i - 2) * 1.5f, 0.0f, 5.0f});
    shape->AddComponent<Spinner>()->degreesPerSecond = 30.0f + 15.0f * static_cast<float>(i);
  }
}

}  // namespace

void RegisterDemoScene(SceneManager& scenes) { scenes.AddToBuildList(kDemoScenePath, BuildDemo); }

}  // namespace korvo::content
