// The blend-shape tween and the show and hide helpers, on a renderer whose
// mesh has two shapes (no window: the weights are what is checked).
#include "game/core/utils/skinned_mesh_renderer_extensions.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/mesh_builders.h"
#include "tests/engine/tween/tween_fixture.h"
#include "tests/support/expected_log.h"

namespace korvo::game {
namespace {

using Ext = SkinnedMeshRendererExtensions;

// Adds to the fixture's box a quad with two blend shapes, Lift at index 0 and Drop at index 1. The
// deltas need one entry per vertex, hence their size. The renderer belongs to the box, so the
// pointer is dead once the box is destroyed.
class SkinnedMeshRendererExtensionsTest : public korvo::testing::TweenFixture {
 protected:
  SkinnedMeshRendererExtensionsTest() {
    auto mesh = meshes::Quad();
    const std::vector<glm::vec3> deltas(mesh->positions.size(), glm::vec3(0, 1, 0));
    mesh->AddBlendShape("Lift", deltas);
    mesh->AddBlendShape("Drop", deltas);
    box->AddComponent<MeshFilter>(mesh);
    renderer = box->AddComponent<SkinnedMeshRenderer>();
  }
  SkinnedMeshRenderer* renderer = nullptr;
};

TEST_F(SkinnedMeshRendererExtensionsTest, DOBlendShapeTweensOneWeightFromWhereItIs) {
  renderer->SetBlendShapeWeight(1, 0.2f);
  // Linear easing makes the halfway value easy to predict: two frames are half of the 0.4 seconds,
  // and halfway from 0.2 to 1.0 is 0.6.
  Tween tween = Ext::DOBlendShape(renderer, 1, 1.0f, 0.4f).SetEase(Ease::Linear);
  EXPECT_TRUE(tween.IsPlaying());
  EXPECT_TRUE(Tweens::IsTweening(renderer));
  Frames(2);
  EXPECT_NEAR(renderer->GetBlendShapeWeight(1), 0.6f, 1e-5f);
  Frames(2);
  EXPECT_FLOAT_EQ(renderer->GetBlendShapeWeight(1), 1.0f);
  EXPECT_TRUE(tween.IsDone());
  EXPECT_FLOAT_EQ(renderer->GetBlendShapeWeight(0), 0.0f);

  // Down again, and the tween ends quietly with its renderer.
  Tween back = Ext::DOBlendShape(renderer, 1, 0.0f, 1.0f);
  Frames(1);
  korvo::testing::ExpectedErrors log;
  // The tween is only one frame into its second when its target goes away. It must end by itself
  // without logging an error, and its handle must still answer afterwards.
  GameObject::DestroyImmediate(box);
  Frames(2);
  EXPECT_TRUE(back.IsDone());
  EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST_F(SkinnedMeshRendererExtensionsTest, DOBlendShapeOnAShapeOrRendererThatIsNotThereChangesNothing) {
  renderer->SetBlendShapeWeight(0, 0.5f);
  struct Case {
    SkinnedMeshRenderer* renderer;
    int index;
    const char* logged;
  };
  // Index 2 is one past the last shape, which catches an off-by-one in the range check. In each
  // case the caller gets a tween that is already done, so code waiting on it does not hang.
  for (const Case& c :
       {Case{renderer, 2, "has no blend shape 2 (its mesh has 2)"},
        Case{renderer, -1, "has no blend shape -1"}, Case{nullptr, 0, "the renderer is missing"}}) {
    korvo::testing::ExpectedErrors log;
    Tween tween = Ext::DOBlendShape(c.renderer, c.index, 1.0f, 0.2f);
    EXPECT_TRUE(tween.IsDone()) << c.logged;
    EXPECT_TRUE(log.Contains(LogType::Error, c.logged)) << c.logged;
    Frames(3);
    EXPECT_FALSE(Tweens::IsTweening(renderer));
    EXPECT_FLOAT_EQ(renderer->GetBlendShapeWeight(0), 0.5f);
  }
}

TEST_F(SkinnedMeshRendererExtensionsTest, ShowAndHideSwitchTheRendererAndKeepItsWeights) {
  renderer->SetBlendShapeWeight(0, 0.7f);
  Ext::Hide(renderer);
  EXPECT_FALSE(renderer->Enabled());
  EXPECT_FALSE(renderer->IsActiveAndEnabled());
  // Hiding twice must not toggle the renderer back on.
  Ext::Hide(renderer);
  EXPECT_FALSE(renderer->Enabled());
  Ext::Show(renderer);
  EXPECT_TRUE(renderer->IsActiveAndEnabled());
  EXPECT_FLOAT_EQ(renderer->GetBlendShapeWeight(0), 0.7f);

  korvo::testing::ExpectedErrors log;
  Ext::Show(nullptr);
  Ext::Hide(nullptr);
  EXPECT_EQ(log.Count(LogType::Error), 2);
}

}  // namespace
}  // namespace korvo::game
