// Goal pictures: a real render of the posed copy into a render texture, read
// back into a new texture. Needs the headless OpenGL context.
#include "game/match/render_camera.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "engine/render/material.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture_2d.h"
#include "engine/render/window.h"
#include "tests/game/match/goals/goals_fixture.h"

namespace korvo::game::testing {
namespace {

/// Opened before the world and closed after it, so the world's GPU resources go while the context lives.
struct HeadlessWindow {
  // Keeps the result of Open instead of asserting on it, because a fatal assertion cannot be used
  // in a constructor; SetUp does the check.
  HeadlessWindow() {
    WindowDefinition definition;
    definition.width = 64;
    definition.height = 64;
    definition.headless = true;
    opened = window.Open(definition, error);
  }
  Window window;
  std::string error;
  bool opened = false;
};

// Base classes are built from left to right and destroyed in reverse, so HeadlessWindow has to
// stay first in this list. The tests pair a hand-made rig with coloured boxes and inspect the
// pixels that come back.
class RenderCameraTest : public HeadlessWindow, public GoalsTest {
 protected:
  static constexpr int kSize = 48;

  // A fatal failure here keeps the test body from running, so no test draws without a context.
  void SetUp() override { ASSERT_TRUE(opened) << error; }

  /// A rig far below the heap: a disabled camera looking at the object parent, drawing layer 7 only.
  RenderCamera* MakeRig() {
    GameObject* rigObject = GameObject::Create("Rig");
    // Inactive until the camera, the parent and the target are assigned, because the rig changes
    // the camera's clear flags when it is enabled.
    rigObject->SetActive(false);
    rigObject->GetTransform()->SetPosition({0, -500, 0});
    GameObject* cameraObject = GameObject::Create("RigCamera");
    cameraObject->GetTransform()->SetParent(rigObject->GetTransform(), false);
    cameraObject->GetTransform()->SetLocalPosition({0, 0.4f, -2.2f});
    auto* rigCamera = cameraObject->AddComponent<Camera>();
    rigCamera->clearFlags = CameraClearFlags::Depth;  // the rig makes it a solid colour
    // Alpha 0 marks the pixels that no object covers; the corner check below relies on it.
    rigCamera->backgroundColor = {0, 0, 0, 0};
    rigCamera->cullingMask = 1u << 7;
    // The camera takes no part in ordinary frames; the rig draws with it on request.
    rigCamera->SetEnabled(false);
    GameObject* parent = GameObject::Create("ObjectParent");
    parent->GetTransform()->SetParent(rigObject->GetTransform(), false);
    auto* rig = rigObject->AddComponent<RenderCamera>();
    rig->cam = rigCamera;
    rig->objectParent = parent->GetTransform();
    rig->targetTexture = std::make_shared<RenderTexture>(kSize, kSize);
    rigObject->SetActive(true);
    return rig;
  }

  /// A lit red box in the heap (the fixture's objects carry no material).
  MatchObject* MakePictured(const std::string& name, int type) {
    MatchObject* object = MakeGoalObject(name, type);
    object->GetComponent<MeshRenderer>()->material = Material::Create({0.9f, 0.1f, 0.1f, 1.0f});
    // Turned so that several faces are seen at different angles to the light, which gives the
    // picture its range of shades.
    object->GetTransform()->SetEulerAngles({30, 40, 0});
    return object;
  }

  // Counts exact RGBA values. A picture of nothing but the clear colour gives 1, so the tests'
  // limit of 8 rules out a blank one.
  static size_t DistinctColours(const Texture2D& picture) {
    std::set<std::tuple<int, int, int, int>> colours;
    for (const Color32& pixel : picture.GetPixels32()) colours.emplace(pixel.r, pixel.g, pixel.b, pixel.a);
    return colours.size();
  }
};

TEST_F(RenderCameraTest, APictureIsANewTextureOfTheDrawnCopyAndTheCopyIsGoneAfterwards) {
  RenderCamera* rig = MakeRig();
  EXPECT_EQ(rig->cam->clearFlags, CameraClearFlags::SolidColor);
  MatchObject* original = MakePictured("Box", 11);
  const glm::vec3 heapPosition = original->GetTransform()->Position();

  // The draw and the read-back happen inside this call; just the end of the task waits for a later
  // frame. That is why the cleanup can be checked before any frame runs.
  Task<std::shared_ptr<Texture2D>> render = rig->GetRender(original);
  EXPECT_FALSE(render.IsDone()) << "ends the frame after the picture";
  EXPECT_EQ(rig->objectParent->ChildCount(), 0) << "the copy is destroyed at once";
  EXPECT_EQ(RenderTexture::Active(), nullptr) << "the previous target is back";
  EXPECT_FALSE(rig->targetTexture->IsCreated()) << "released after the read";
  Frames(1);
  ASSERT_TRUE(render.IsDone());
  // Two levels of null: first that the task has a result at all, then that the picture inside it
  // exists.
  ASSERT_NE(render.Result(), nullptr);
  const std::shared_ptr<Texture2D>& picture = *render.Result();
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->Size(), glm::ivec2(kSize, kSize));
  EXPECT_NE(picture->GlTexture(), 0u) << "applied";
  EXPECT_GT(DistinctColours(*picture), 8u) << "a shaded object over the background, not a blank picture";
  // The material has red 0.9 against green 0.1, so a margin of 40 out of 255 holds even when
  // shading darkens the box.
  const Color32 centre = picture->GetPixel32(kSize / 2, kSize / 2);
  EXPECT_GT(centre.r, centre.g + 40) << "the red box in the middle";
  EXPECT_EQ(picture->GetPixel32(0, 0).a, 0) << "the clear colour around it";

  // The heap object itself is untouched.
  EXPECT_EQ(original->GetTransform()->Position(), heapPosition);
  // The camera draws layer 7 alone, so the original on layer 0 shows that the copy, not the heap
  // object, was put on the rig's layer.
  EXPECT_EQ(original->GetGameObject()->Layer(), 0);
  EXPECT_TRUE(original->IsFree());

  // A second picture is another texture.
  Task<std::shared_ptr<Texture2D>> again = rig->GetRender(original);
  Frames(1);
  ASSERT_NE(again.Result(), nullptr);
  // Compares the pointers, not the pixels: both pictures show the same box, but a later render
  // must not overwrite an earlier picture.
  EXPECT_NE(*again.Result(), picture);
}

TEST_F(RenderCameraTest, GoalEntriesShowThePictureOfTheFirstObjectOfTheirType) {
  GoalPanel* panel = MakeGoalPanel();
  panel->renderCamera = MakeRig();
  MatchObjectSpawner* spawner = MakeLevelContent();
  for (const auto& [name, type] : {std::pair{"a1", 11}, {"b1", 22}, {"a2", 11}})
    MakePictured(name, type)->GetTransform()->SetParent(spawner->GetTransform(), false);
  spawner->GetGameObject()->SetActive(true);
  // Each picture holds its task until the next frame, so two entries need more than the one frame
  // that a single render takes.
  Frames(4);
  // Three objects of two types: a1 and a2 share the entry of type 11.
  ASSERT_EQ(panel->GoalUIs().size(), 2u);
  for (const auto& [type, entry] : panel->GoalUIs()) {
    auto picture = std::dynamic_pointer_cast<Texture2D>(entry->targetObjectRawImage->GetTexture());
    ASSERT_NE(picture, nullptr) << type;
    EXPECT_GT(DistinctColours(*picture), 8u) << type;
  }
  EXPECT_NE(panel->GoalUIs().at(11)->targetObjectRawImage->GetTexture(),
            panel->GoalUIs().at(22)->targetObjectRawImage->GetTexture());
}

TEST_F(RenderCameraTest, AMissingRigPartOrObjectGivesNoPictureAndNoCrash) {
  RenderCamera* rig = MakeRig();
  Task<std::shared_ptr<Texture2D>> noObject = rig->GetRender(nullptr);
  // Done without a frame, unlike a real render. The result is present and holds a null picture, so
  // callers test the picture and not the task.
  ASSERT_TRUE(noObject.IsDone());
  EXPECT_EQ(*noObject.Result(), nullptr);
  rig->targetTexture = nullptr;
  // Cleared on the camera too, so that no target is left from when the rig was enabled.
  rig->cam->targetTexture = nullptr;
  Task<std::shared_ptr<Texture2D>> noTarget = rig->GetRender(MakePictured("Box", 11));
  Frames(1);
  ASSERT_TRUE(noTarget.IsDone());
  EXPECT_EQ(*noTarget.Result(), nullptr);
  // Giving up must not leave a posed copy under the rig, where it would show in the next picture.
  EXPECT_EQ(rig->objectParent->ChildCount(), 0);
  EXPECT_TRUE(log.Contains(LogType::Warning, "targetTexture is missing"));
}

}  // namespace
}  // namespace korvo::game::testing
