// Particle effects under canvases: which canvases host them, the space their
// particles live in, and how a playing burst moves between spaces. No GPU.
#include <gtest/gtest.h>

#include <glm/gtx/norm.hpp>

#include "engine/render/particle_effect.h"
#include "tests/engine/ui/ui_fixture.h"

namespace korvo::testing {
namespace {

class UiParticlesTest : public UiTest {
 protected:
  static constexpr double kDt = 0.1;

  UiParticlesTest() {
    world.SetFixedFrameTime(kDt);
    SetScreen({540, 960});  // a scaled canvas has half a pixel per canvas unit
  }

  /// A burst of still particles under `parent`, built inactive so that its first burst uses these settings.
  ParticleEffect* AddBurst(Component* parent, glm::vec2 position, float speed = 0.0f) {
    RectTransform* rect = MakeRect("Burst", parent, {10, 10}, position);
    GameObject* object = rect->GetGameObject();
    object->SetActive(false);
    auto* effect = object->AddComponent<ParticleEffect>();
    effect->settings.count = 12;
    effect->settings.speed = {speed, speed};
    effect->settings.gravity = glm::vec3(0.0f);
    effect->settings.lifetime = {10.0f, 10.0f};
    object->SetActive(true);
    return effect;
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Frame(kDt);
  }
};

TEST_F(UiParticlesTest, BurstUnderAScreenCanvasIsFlatInCanvasUnits) {
  Canvas* canvas = MakeCanvas("Canvas", 0, true);
  ParticleEffect* effect = AddBurst(canvas, {100, 200}, 500.0f);
  ASSERT_TRUE(effect->Hosted());
  EXPECT_EQ(effect->Space(), canvas->GetTransform());
  ASSERT_EQ(effect->AliveCount(), 12);
  for (const auto& particle : effect->Particles()) {
    EXPECT_NEAR(glm::distance(particle.position, glm::vec3(100, 200, 0)), 0.0f, 1e-3f)
        << "canvas units, not pixels";
    EXPECT_EQ(particle.velocity.z, 0.0f) << "in the canvas plane";
    EXPECT_NEAR(glm::length(particle.velocity), 500.0f, 0.05f);
  }
  Frames(1);
  for (const auto& particle : effect->Particles())
    EXPECT_NEAR(glm::distance(glm::vec2(particle.position), glm::vec2(100, 200)), 50.0f, 0.05f);

  // A narrow fan follows the object's up axis, turned with it.
  effect->settings.spreadDegrees = 0.0f;
  effect->GetTransform()->SetLocalEulerAngles({0, 0, 90});
  effect->Play();
  const glm::vec3 up = effect->GetTransform()->Up();
  ASSERT_GT(glm::length2(glm::vec2(up)), 0.9f);
  for (const auto& particle : effect->Particles())
    EXPECT_NEAR(glm::distance(particle.velocity, 500.0f * glm::vec3(glm::vec2(up), 0.0f)), 0.0f, 0.05f);
}

TEST_F(UiParticlesTest, OnlyEnabledScreenSpaceCanvasesHostBursts) {
  struct Case {
    const char* name;
    RenderMode mode;
    bool canvasEnabled;
    bool hosted;
  };
  const Case cases[] = {
      {"overlay", RenderMode::ScreenSpaceOverlay, true, true},
      {"camera canvas without a camera", RenderMode::ScreenSpaceCamera, true, true},
      {"world canvas", RenderMode::WorldSpace, true, false},
      {"disabled canvas", RenderMode::ScreenSpaceOverlay, false, false},
  };
  for (const Case& c : cases) {
    Canvas* canvas = MakeCanvas(c.name);
    canvas->renderMode = c.mode;
    canvas->SetEnabled(c.canvasEnabled);
    ParticleEffect* effect = AddBurst(canvas, {10, 20});
    EXPECT_EQ(effect->Hosted(), c.hosted) << c.name;
    if (!c.hosted) {
      // In the world: the particles start where the object is.
      EXPECT_NEAR(glm::distance(effect->Particles().front().position, effect->GetTransform()->Position()),
                  0.0f, 1e-3f)
          << c.name;
    }
  }
  // Nested canvases hand their bursts the root's space.
  Canvas* root = MakeCanvas("Root", 0, true);
  RectTransform* inner = MakeRect("Inner", root, {200, 200}, {50, 0});
  inner->GetGameObject()->AddComponent<Canvas>();
  ParticleEffect* nested = AddBurst(inner, {0, 0});
  EXPECT_TRUE(nested->Hosted());
  EXPECT_EQ(nested->Space(), root->GetTransform());
  EXPECT_NEAR(glm::distance(nested->Particles().front().position, glm::vec3(50, 0, 0)), 0.0f, 1e-3f);
}

TEST_F(UiParticlesTest, PlayingBurstCarriesItsParticlesAcrossSpaces) {
  Canvas* canvas = MakeCanvas("Canvas", 0, true);
  ParticleEffect* effect = AddBurst(canvas, {100, 200});
  Transform* transform = effect->GetTransform();
  ASSERT_TRUE(effect->Hosted());
  Frames(1);                                         // the canvas is laid out for the screen
  const glm::vec3 onScreen = transform->Position();  // the overlay's world is screen pixels
  ASSERT_NEAR(glm::distance(onScreen, glm::vec3(270 + 50, 480 + 100, 0)), 0.0f, 1e-3f);

  transform->SetParent(nullptr, true);
  Frames(1);
  EXPECT_FALSE(effect->Hosted());
  EXPECT_EQ(effect->AliveCount(), 12);
  for (const auto& particle : effect->Particles())
    EXPECT_NEAR(glm::distance(particle.position, onScreen), 0.0f, 1e-3f) << "same place, now in world units";

  transform->SetParent(canvas->GetTransform(), true);
  Frames(1);
  EXPECT_TRUE(effect->Hosted());
  for (const auto& particle : effect->Particles())
    EXPECT_NEAR(glm::distance(particle.position, glm::vec3(100, 200, 0)), 0.0f, 1e-3f);
}

TEST_F(UiParticlesTest, CanvasPicksUpBurstsAsTheyComeAndGo) {
  Canvas* canvas = MakeCanvas("Canvas", 0, true);
  MakeImage("Backdrop", canvas, {1080, 1920});
  ParticleEffect* effect = AddBurst(canvas, {0, 0});
  GameObject* object = effect->GetGameObject();
  Frames(2);
  EXPECT_EQ(canvas->ParticleEffectCount(), 1);
  object->SetActive(false);
  Frames(1);
  EXPECT_EQ(canvas->ParticleEffectCount(), 0);
  object->SetActive(true);  // nothing else below the canvas changed
  Frames(1);
  EXPECT_EQ(canvas->ParticleEffectCount(), 1);
  effect->SetEnabled(false);
  Frames(1);
  EXPECT_EQ(canvas->ParticleEffectCount(), 0);
  effect->SetEnabled(true);
  Frames(1);
  Object::DestroyImmediate(object);
  Frames(1);
  EXPECT_EQ(canvas->ParticleEffectCount(), 0);
}

}  // namespace
}  // namespace korvo::testing
