// Layout of rect transforms: anchors and pivots, parent resizes, the canvas
// scaler on two screens, world positions in the canvas's world space.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/support/expected_log.h"

namespace korvo::testing {
namespace {

// Enough for plain layout sums; checks that go through canvas scaling or a projection pass a
// looser 1e-2.
constexpr float kTolerance = 1e-3f;

// The text names the failed check, since the failure itself is reported from inside this helper.
void ExpectNear(glm::vec2 actual, glm::vec2 expected, const char* what, float tolerance = kTolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
}

// The size is the anchor span times the parent's size, plus sizeDelta. The pivot sits at its share
// of the way between the anchors, plus anchoredPosition.
struct LayoutCase {
  const char* name;
  glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  // The local position is measured from the parent's pivot, the rect's minimum from the child's
  // own pivot, so their sum is the bottom-left corner in the parent's space.
  glm::vec2 expectedLocal, expectedRectMin, expectedSize;
};

// Parent: 400 x 200 centred on its pivot, so its rect spans (-200, -100)..(200, 100).
const LayoutCase kLayoutCases[] = {
    {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {0, 0}, {-50, -25}, {100, 50}},
    {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {-190, -80}, {0, 0}, {100, 50}},
    {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 50}, {190, 90}, {-50, -50}, {50, 50}},
    {"stretched with margins",
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {0, 0},
     {-20, -20},
     {0, 0},
     {-190, -90},
     {380, 180}},
    {"top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, -5}, {0, 40}, {0, 95}, {-200, -40}, {400, 40}},
    {"stretched, pivot bottom-left",
     {0, 0},
     {1, 1},
     {0, 0},
     {5, 5},
     {-10, -10},
     {-195, -95},
     {0, 0},
     {390, 190}},
    {"pivot off the rect",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {2, -1},
     {0, 0},
     {10, 10},
     {0, 0},
     {-20, 10},
     {10, 10}},
};

class LayoutTable : public UiTest, public ::testing::WithParamInterface<LayoutCase> {};

// Take the top strip: its anchors span the full 400 at height 100, so its size is 400 + 0 by 0 +
// 40. The pivot lands at (0, 100 - 5) = (0, 95), and the rect's minimum is -0.5 * 400 = -200 by -1
// * 40 = -40.
TEST_P(LayoutTable, AnchorsPivotAndOffsetsGiveRectAndPosition) {
  const LayoutCase& c = GetParam();
  // The parent has no parent of its own and stays at the origin, so its local space matches world
  // space and the world corners below can be compared with local sums.
  RectTransform* parent = MakeRect("Parent", nullptr, {400, 200});
  RectTransform* child = MakeRect("Child", parent);
  child->SetAnchors(c.anchorMin, c.anchorMax);
  child->SetPivot(c.pivot);
  child->SetSizeDelta(c.sizeDelta);
  child->SetAnchoredPosition(c.anchoredPosition);
  ExpectNear(glm::vec2(child->LocalPosition()), c.expectedLocal, "local position");
  // The minimum is minus pivot times size, also for a pivot outside the rect: pivot (2, -1) with
  // size 10 gives (-20, 10).
  ExpectNear(child->Rect().min, c.expectedRectMin, "rect min");
  ExpectNear(child->Rect().size, c.expectedSize, "rect size");
  glm::vec3 corners[4];
  child->GetWorldCorners(corners);
  // Corner 0 is the bottom-left one and corner 2 the one diagonally opposite.
  ExpectNear(glm::vec2(corners[0]), c.expectedLocal + c.expectedRectMin, "bottom-left corner");
  ExpectNear(glm::vec2(corners[2]), c.expectedLocal + c.expectedRectMin + c.expectedSize, "top-right corner");
}

INSTANTIATE_TEST_SUITE_P(Cases, LayoutTable, ::testing::ValuesIn(kLayoutCases),
                         [](const ::testing::TestParamInfo<LayoutCase>& param) {
                           // GoogleTest takes only letters, digits and underscores in these names
                           // and needs each to be unique, so "top strip" becomes "top_strip". Two
                           // case names that differ only in punctuation would collide.
                           std::string name = param.param.name;
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

TEST_F(UiTest, ChildrenFollowWhenTheParentResizes) {
  RectTransform* parent = MakeRect("Parent", nullptr, {400, 200});
  RectTransform* stretched = MakeRect("Stretched", parent);
  stretched->SetAnchors({0, 0}, {1, 1});
  stretched->SetSizeDelta({-20, -20});
  RectTransform* corner = MakeRect("Corner", parent, {50, 50});
  corner->SetAnchors({1, 1}, {1, 1});
  corner->SetPivot({1, 1});
  corner->SetAnchoredPosition({-10, -10});
  RectTransform* grandchild = MakeRect("Grandchild", stretched);
  grandchild->SetAnchors({0, 0}, {0, 0});
  grandchild->SetPivot({0, 0});

  // Only the parent is written here; the children must be laid out again without being touched
  // themselves.
  parent->SetSizeDelta({800, 400});

  ExpectNear(stretched->Rect().size, {780, 380}, "stretched size");
  // The parent's top-right corner is now (400, 200), and the offset of -10 on each axis gives
  // (390, 190).
  ExpectNear(glm::vec2(corner->LocalPosition()), {390, 190}, "corner position");
  ExpectNear(corner->AnchoredPosition(), {-10, -10}, "anchored position kept");
  // The grandchild is pinned to the bottom-left of a 780 x 380 rect centred on its pivot, so the
  // change has to pass down two levels.
  ExpectNear(glm::vec2(grandchild->LocalPosition()), {-390, -190}, "grandchild follows its resized parent");

  parent->SetPivot({0, 0});  // the rect moves; children move with it
  // With the pivot at its bottom-left the parent spans (0, 0) to (800, 400), so the same corner
  // offset now gives (790, 390).
  ExpectNear(glm::vec2(corner->LocalPosition()), {790, 390}, "corner after pivot change");
}

TEST_F(UiTest, WritingPositionsUpdatesTheAnchoredPosition) {
  RectTransform* parent = MakeRect("Parent", nullptr, {400, 200});
  RectTransform* child = MakeRect("Child", parent, {10, 10});
  child->SetAnchors({0, 0}, {0, 0});
  child->SetLocalPosition({-150, -50, 3});
  // The anchor is the parent's bottom-left at (-200, -100), and (-150, -50) lies 50 beyond it on
  // both axes.
  ExpectNear(child->AnchoredPosition(), {50, 50}, "from the local position");
  EXPECT_FLOAT_EQ(child->AnchoredPosition3D().z, 3.0f);
  child->SetPosition({0, 0, 0});
  // The world origin is the parent's centre, 200 and 100 away from that anchor.
  ExpectNear(child->AnchoredPosition(), {200, 100}, "from the world position");
  parent->SetSizeDelta({600, 200});
  // The wider parent's left edge is at -300, so the kept offset of 200 gives x = -100; the height
  // is unchanged, so y stays 0.
  ExpectNear(glm::vec2(child->LocalPosition()), {-100, 0}, "still anchored after a resize");
}

TEST_F(UiTest, ReparentingKeepsTheLayoutOrTheWorldPose) {
  RectTransform* first = MakeRect("First", nullptr, {400, 200});
  RectTransform* second = MakeRect("Second", nullptr, {200, 100});
  second->SetPosition({1000, 0, 0});
  RectTransform* child = MakeRect("Child", first, {10, 10});
  child->SetAnchors({1, 1}, {1, 1});
  child->SetAnchoredPosition({-5, -5});

  child->SetParent(second, false);  // local layout kept: same anchors, same offset
  ExpectNear(child->AnchoredPosition(), {-5, -5}, "layout kept");
  // Second's top-right corner is at (100, 50) from its centre, less 5 on each axis.
  ExpectNear(glm::vec2(child->LocalPosition()), {95, 45}, "placed in the new parent");

  const glm::vec3 before = child->Position();
  // Here the opposite holds: the world position stays at (1095, 45), so the anchored position has
  // to change, to (895, -55) from First's top-right corner.
  child->SetParent(first, true);  // world pose kept
  ExpectNear(glm::vec2(child->Position()), glm::vec2(before), "world kept");

  // A copy placed under a parent keeps its template's layout.
  GameObject* copy = GameObject::Instantiate(child->GetGameObject(), second, false);
  // GetTransform gives the base type; the cast checks that the copy has a rect transform too, not
  // a plain one.
  auto* copied = dynamic_cast<RectTransform*>(copy->GetTransform());
  ASSERT_NE(copied, nullptr);
  ExpectNear(copied->AnchoredPosition(), child->AnchoredPosition(), "copy keeps the anchored position");
  // The copy carries the offset (895, -55) to Second's corner (100, 50), which puts it at (995,
  // -5).
  ExpectNear(glm::vec2(copied->LocalPosition()), glm::vec2(100, 50) + child->AnchoredPosition(),
             "copy laid out");
}

TEST_F(UiTest, ReplacingATransformKeepsPoseAndHierarchy) {
  GameObject* parent = GameObject::Create("Parent");
  GameObject* object = GameObject::Create("Object");
  object->GetTransform()->SetParent(parent->GetTransform(), false);
  object->GetTransform()->SetLocalPosition({7, 8, 9});
  GameObject* child = GameObject::Create("Child");
  child->GetTransform()->SetParent(object->GetTransform(), false);

  // An object has one transform, so adding this one replaces the plain one. Pointers to the old
  // transform must not be used afterwards, which is why the test fetches them again.
  auto* rect = object->AddComponent<RectTransform>();
  EXPECT_EQ(object->GetTransform(), rect);
  EXPECT_EQ(rect->Parent(), parent->GetTransform());
  // The link from the child has to be moved as well, or it would still point at the replaced
  // transform.
  EXPECT_EQ(child->GetTransform()->Parent(), rect);
  // The parent has a plain transform and so no rect to anchor to; the offset is simply the old
  // local x and y, while z is kept apart.
  ExpectNear(rect->AnchoredPosition(), {7, 8}, "anchored position from the old pose");
  EXPECT_FLOAT_EQ(rect->LocalPosition().z, 9.0f);
}

TEST_F(UiTest, ARectTransformAddedTwiceReplacesTheFirstSafely) {
  GameObject* object = GameObject::Create("Object");
  auto* first = object->AddComponent<RectTransform>();
  first->SetSizeDelta({100, 50});
  // From here on first is dangling, and the test does not use it again.
  auto* second = object->AddComponent<RectTransform>();
  EXPECT_EQ(object->GetTransform(), second);
  // Frames after the swap must not touch the freed rectangle (ASan would tell).
  for (int i = 0; i < 3; ++i) world.Frame(0.02);
  EXPECT_EQ(object->GetComponent<RectTransform>(), second);
}

// The match value picks the axis that sets the scale: 0 takes screen width / 1080, 1 takes screen
// height / 1920. The canvas size is the screen divided by that scale.
struct ScalerCase {
  glm::ivec2 screen;
  float match;
  float expectedScale;
  glm::vec2 expectedCanvasSize;
};

TEST_F(UiTest, ScalerHoldsTheLayoutOnTwoWindowSizes) {
  // For 1920 x 1080 matched by height the scale is 1080 / 1920 = 0.5625, so the canvas is 1920 /
  // 0.5625 = 3413.333 wide.
  const ScalerCase cases[] = {
      {{1080, 1920}, 0.0f, 1.0f, {1080, 1920}},
      {{540, 960}, 0.0f, 0.5f, {1080, 1920}},
      {{1920, 1080}, 0.0f, 1920.0f / 1080.0f, {1080, 607.5f}},
      {{1920, 1080}, 1.0f, 1080.0f / 1920.0f, {3413.333f, 1920}},
  };
  Canvas* canvas = MakeCanvas("Canvas", 0, true);
  // A 300 x 100 button 100 units above the bottom centre.
  RectTransform* button = MakeRect("Button", canvas, {300, 100}, {0, 100});
  // Changing the anchors keeps the offset (0, 100), which now counts from the middle of the bottom
  // edge. With the pivot at the bottom too, the button spans 100 to 200 units in height.
  button->SetAnchors({0.5f, 0}, {0.5f, 0});
  button->SetPivot({0.5f, 0});
  // One canvas goes through all the cases, so each also checks the change from the screen and
  // scale before it.
  for (const ScalerCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.screen.x << "x" << c.screen.y << " match " << c.match);
    canvas->GetComponent<CanvasScaler>()->matchWidthOrHeight = c.match;
    SetScreen(c.screen);
    world.Frame(1.0 / 60.0);  // scaler settings apply at the next frame's layout
    EXPECT_NEAR(canvas->ScaleFactor(), c.expectedScale, 1e-4f);
    ExpectNear(canvas->GetRectTransform()->Rect().size, c.expectedCanvasSize, "canvas size", 1e-2f);
    glm::vec3 corners[4];
    button->GetWorldCorners(corners);
    const float s = c.expectedScale;
    // On 540 x 960 the scale is 0.5, so the bottom-left is at (270 - 75, 50) = (195, 50) and the
    // top-right at (345, 100).
    ExpectNear(glm::vec2(corners[0]), {c.screen.x * 0.5f - 150 * s, 100 * s}, "button bottom-left, pixels",
               1e-2f);
    ExpectNear(glm::vec2(corners[2]), {c.screen.x * 0.5f + 150 * s, 200 * s}, "button top-right, pixels",
               1e-2f);
  }
}

TEST_F(UiTest, CameraCanvasCoversTheViewAndMapsWorldPoints) {
  GameObject* eye = GameObject::Create("UI Camera");
  eye->GetTransform()->SetPosition({3, 2, -10});
  Camera* camera = eye->AddComponent<Camera>();
  Canvas* canvas = MakeCanvas("Canvas", 0, true);
  canvas->renderMode = RenderMode::ScreenSpaceCamera;
  canvas->worldCamera = camera;
  // The canvas must still fill the view exactly at this distance, so its world size has to follow
  // from the camera.
  canvas->planeDistance = 100;
  SetScreen({540, 960});
  Ui().Refresh();

  glm::vec3 corners[4];
  canvas->GetRectTransform()->GetWorldCorners(corners);
  glm::vec2 screen;
  ASSERT_TRUE(canvas->WorldToScreenPoint(corners[0], screen));
  ExpectNear(screen, {0, 0}, "canvas bottom-left on the screen corner", 1e-2f);
  ASSERT_TRUE(canvas->WorldToScreenPoint(corners[2], screen));
  ExpectNear(screen, {540, 960}, "canvas top-right on the screen corner", 1e-2f);
  // The dot product with the view direction gives the depth in front of the camera, which is what
  // the plane distance means.
  EXPECT_NEAR(glm::dot(glm::vec3(canvas->GetTransform()->Position()) - eye->GetTransform()->Position(),
                       eye->GetTransform()->Forward()),
              100.0f, 1e-3f);

  // A UI object placed at a 3D point shows under the same pixel as the point.
  RectTransform* marker = MakeRect("Marker", canvas, {20, 20});
  // The point lies only 15 in front of the camera, well off the canvas plane at 100, so the marker
  // has to leave that plane to land on it.
  const glm::vec3 point{5, 4, 5};
  marker->SetPosition(point);
  ASSERT_TRUE(canvas->WorldToScreenPoint(marker->Position(), screen));
  // The canvas and the camera must project alike, and the marker must come back from its layout
  // values to the same world point.
  ExpectNear(screen, glm::vec2(camera->WorldToScreenPoint(point)), "same pixel", 1e-2f);
}

TEST_F(UiTest, CanvasOnAPlainObjectAndGraphicsOutsideCanvasesAreSafe) {
  GameObject* object = GameObject::Create("Canvas");
  // The object starts with a plain transform, so the canvas has to replace it with a rect
  // transform.
  Canvas* canvas = object->AddComponent<Canvas>();
  EXPECT_NE(canvas->GetRectTransform(), nullptr) << "a canvas brings its rect";
  Ui().Refresh();
  EXPECT_EQ(canvas->GetRectTransform()->Rect().size, glm::vec2(1080, 1920));

  GameObject* loose = GameObject::Create("Loose");
  loose->AddComponent<Image>();  // no rect, no canvas: drawn nowhere, hit nowhere
  // Unlike the loose image this one has a rect, but it has no canvas above it, so changing its
  // colour must work without one.
  Image* orphan = MakeImage("Orphan", nullptr);
  orphan->SetColor({1, 0, 0, 1});
  Ui().Refresh();
  EXPECT_EQ(orphan->GetCanvas(), nullptr);
  EXPECT_EQ(world.Module<EventSystem>().Raycast({540, 960}), nullptr);

  // Moved under the canvas, it draws and takes hits.
  orphan->GetTransform()->SetParent(canvas->GetTransform(), false);
  // No refresh runs between the move and these checks, so the canvas has to be found anew at once.
  // The image keeps its zero offset and so lands on the screen centre.
  EXPECT_EQ(orphan->GetCanvas(), canvas);
  EXPECT_EQ(world.Module<EventSystem>().Raycast({540, 960}), orphan);
}

TEST_F(UiTest, BadLayoutValuesAreRefused) {
  ExpectedAsserts asserts;
  RectTransform* rect = MakeRect("Rect", nullptr, {10, 10});
  // One bad component refuses the whole vector: the valid 1 is not taken over either, and the size
  // stays (10, 10).
  rect->SetSizeDelta({std::nanf(""), 1});
  rect->SetAnchoredPosition({INFINITY, 0});
  ExpectNear(rect->SizeDelta(), {10, 10}, "size kept");
  ExpectNear(rect->AnchoredPosition(), {0, 0}, "position kept");
  EXPECT_TRUE(asserts.Contains("must be finite"));
}

}  // namespace
}  // namespace korvo::testing
