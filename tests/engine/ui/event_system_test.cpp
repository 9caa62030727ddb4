// Pointer routing: the topmost graphic wins, canvas groups block or let
// through, a click needs down and up on the same object, over-UI answers.
#include <gtest/gtest.h>

#include "engine/input/touch_input.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/support/expected_log.h"

namespace korvo::testing {
namespace {

/// Records what the event system sent to its object.
class Recorder : public Component,
                 public PointerDownHandler,
                 public PointerUpHandler,
                 public PointerClickHandler {
 public:
  // Separate counts let a test tell a missing event from a doubled one, and a press from a
  // finished click.
  int downs = 0, ups = 0, clicks = 0;
  void OnPointerDown(const PointerEventData&) override { ++downs; }
  void OnPointerUp(const PointerEventData&) override { ++ups; }
  void OnPointerClick(const PointerEventData&) override { ++clicks; }
};

// Each test starts from one root canvas that has already been through a UI refresh, and adds its
// own rects and images to it.
class EventSystemTest : public UiTest {
 protected:
  EventSystemTest() {
    canvas = MakeCanvas();
    Ui().Refresh();
  }
  /// Down and up at one point.
  void Tap(glm::vec2 point) {
    // Both calls use pointer 0 with no frame between them, so a test can check the result as soon
    // as Tap returns.
    Events().PointerDown(0, point);
    Events().PointerUp(0, point);
  }
  Canvas* canvas = nullptr;
  // Overlay canvas of 1080 x 1920 pixels: canvas (0, 0) is the screen centre.
  const glm::vec2 centre{540, 960};
};

TEST_F(EventSystemTest, TopmostGraphicWins) {
  Image* below = MakeImage("Below", canvas, {200, 200});
  Image* above = MakeImage("Above", canvas, {100, 100});
  EXPECT_EQ(Events().Raycast(centre), above) << "the later sibling draws on top";
  // Above reaches 50 pixels from the centre and Below 100, so a point 80 to the right is past the
  // one and inside the other.
  EXPECT_EQ(Events().Raycast(centre + glm::vec2(80, 0)), below) << "only the larger one reaches there";
  // The first sibling draws first and so lies underneath. No frame runs before the next raycast,
  // so the new order has to show without one.
  above->GetTransform()->SetAsFirstSibling();
  EXPECT_EQ(Events().Raycast(centre), below) << "sibling order changes take effect at once";

  // A canvas sorted higher takes the pointer whatever the creation order.
  Canvas* front = MakeCanvas("Front", 5);
  // Back is created after Front, so creation order alone would put it on top; only the sorting
  // orders, 5 against -5, decide for Front.
  Canvas* back = MakeCanvas("Back", -5);
  Image* onFront = MakeImage("OnFront", front, {50, 50});
  MakeImage("OnBack", back, {500, 500});
  EXPECT_EQ(Events().Raycast(centre), onFront);
  // This drops Front below both other canvases. The order is a plain field, so a frame runs before
  // the result is checked.
  front->sortingOrder = -10;
  world.Frame(1.0 / 60.0);
  EXPECT_EQ(Events().Raycast(centre), below);

  // The list runs from the topmost hit down: Below and Above on the fixture's canvas, then OnBack
  // at order -5, then OnFront at -10.
  std::vector<Graphic*> all;
  Events().RaycastAll(centre, all);
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all.front(), below);
  EXPECT_EQ(all.back(), onFront);
}

TEST_F(EventSystemTest, WhatTakesHitsAndWhatDoesNot) {
  Image* back = MakeImage("Back", canvas, {400, 400});
  Image* decoration = MakeImage("Decoration", canvas, {200, 200});
  // Decoration is the later sibling and covers the centre, so it would win the raycast if it were
  // still a target.
  decoration->SetRaycastTarget(false);
  EXPECT_EQ(Events().Raycast(centre), back) << "a graphic that is no raycast target is passed through";

  auto* area = MakeRect("HitArea", canvas, {100, 100})->GetGameObject()->AddComponent<NonDrawingGraphic>();
  EXPECT_EQ(Events().Raycast(centre), area) << "an invisible hit area takes hits";
  area->SetAlpha(0.0f);
  EXPECT_EQ(Events().Raycast(centre), area) << "transparent graphics still take hits";

  // With the hit area gone the ray meets Decoration next, still no target, and falls through to
  // Back once more.
  area->GetGameObject()->SetActive(false);
  EXPECT_EQ(Events().Raycast(centre), back) << "inactive objects take none";
  // Disabling the component is enough here; its object stays active. Decoration remains under the
  // pointer, so the null answer also shows that it is still skipped.
  back->SetEnabled(false);
  EXPECT_EQ(Events().Raycast(centre), nullptr);
}

TEST_F(EventSystemTest, CanvasGroupsThatBlockOrNot) {
  // Back lies beside the window, not inside it, so neither group affects it. Window and Panel
  // carry no graphic, so the centre can only give Button or Back.
  Image* back = MakeImage("Back", canvas, {400, 400});
  RectTransform* window = MakeRect("Window", canvas, {300, 300});
  auto* group = window->GetGameObject()->AddComponent<CanvasGroup>();
  RectTransform* panel = MakeRect("Panel", window, {200, 200});
  auto* inner = panel->GetGameObject()->AddComponent<CanvasGroup>();
  Image* button = MakeImage("Button", panel, {100, 100});

  EXPECT_EQ(Events().Raycast(centre), button);
  group->SetBlocksRaycasts(false);
  EXPECT_EQ(Events().Raycast(centre), back) << "an outer group that does not block turns it off below";
  // The getter reports the group's own setting, not the state combined with its parents; that
  // combined state is what decided the raycast above.
  EXPECT_TRUE(inner->BlocksRaycasts()) << "even though the inner group blocks";
  group->SetBlocksRaycasts(true);
  inner->SetBlocksRaycasts(false);
  EXPECT_EQ(Events().Raycast(centre), back);
  // With the outer group off and the inner one on, the same settings gave Back earlier. This flag
  // alone makes the button reachable now.
  inner->SetIgnoreParentGroups(true);
  group->SetBlocksRaycasts(false);
  inner->SetBlocksRaycasts(true);
  EXPECT_EQ(Events().Raycast(centre), button) << "a group that ignores its parents starts afresh";

  // Not interactable: the button still takes the hit (it blocks) but does not click.
  inner->SetIgnoreParentGroups(false);
  // Both groups block again and the inner one listens to its parent, so the interactable flag set
  // on the outer group can reach the button.
  group->SetBlocksRaycasts(true);
  auto* control = button->GetGameObject()->AddComponent<Button>();
  int clicks = 0;
  // The lambda refers to a local counter, so the button must not be clicked after the test body
  // has ended.
  control->onClick.ConnectPermanently([&] { ++clicks; });
  group->SetInteractable(false);
  Tap(centre);
  EXPECT_EQ(Events().Raycast(centre), button);
  EXPECT_EQ(clicks, 0);
  group->SetInteractable(true);
  Tap(centre);
  EXPECT_EQ(clicks, 1);

  // Alphas multiply.
  group->SetAlpha(0.5f);
  inner->SetAlpha(0.5f);
  // The state is gathered from the button upwards through both groups: 0.5 * 0.5 = 0.25.
  EXPECT_FLOAT_EQ(CombinedGroupState(button->GetTransform()).alpha, 0.25f);
}

TEST_F(EventSystemTest, ClickNeedsDownAndUpOnTheSameObject) {
  // The images cover 250 to 150 left of the centre and 150 to 250 right of it, which leaves the
  // centre itself over nothing.
  auto* left = MakeImage("Left", canvas, {100, 100}, {-200, 0})->GetGameObject()->AddComponent<Recorder>();
  auto* right = MakeImage("Right", canvas, {100, 100}, {200, 0})->GetGameObject()->AddComponent<Recorder>();
  const glm::vec2 overLeft = centre + glm::vec2(-200, 0), overRight = centre + glm::vec2(200, 0);

  Tap(overLeft);
  EXPECT_EQ(left->downs, 1);
  EXPECT_EQ(left->ups, 1);
  EXPECT_EQ(left->clicks, 1);

  // The press ties the pointer to Left. Right sees neither the down nor the up, although the
  // release happens over it.
  Events().PointerDown(0, overLeft);
  Events().PointerUp(0, overRight);
  EXPECT_EQ(left->ups, 2) << "up goes to the object that took the down";
  EXPECT_EQ(left->clicks, 1) << "released elsewhere: no click";
  EXPECT_EQ(right->clicks, 0);
  EXPECT_EQ(right->downs, 0);

  Events().PointerDown(0, centre);  // on nothing
  Events().PointerUp(0, overRight);
  EXPECT_EQ(right->clicks, 0) << "pressed outside, released over it: no click";

  Events().PointerDown(0, overRight);
  // Moving off the object does not cancel the press; what counts is the object under the pointer
  // at the release.
  Events().PointerMove(0, centre);
  Events().PointerMove(0, overRight);
  Events().PointerUp(0, overRight);
  EXPECT_EQ(right->clicks, 1) << "left and came back before the release";

  // Two pointers press independently.
  Events().PointerDown(0, overLeft);
  // The second press comes while the first is still held, and the releases come in the opposite
  // order. If the pointers shared one pressed object, at least one click would be lost.
  Events().PointerDown(1, overRight);
  Events().PointerUp(1, overRight);
  Events().PointerUp(0, overLeft);
  EXPECT_EQ(left->clicks, 2);
  EXPECT_EQ(right->clicks, 2);
}

TEST_F(EventSystemTest, EventsReachTheNearestHandlerAbove) {
  // The label covers the centre and draws over the button's own image, so the tap hits the label
  // and the click has to climb to the Button on its parent.
  RectTransform* buttonRect = MakeRect("Button", canvas, {300, 100});
  buttonRect->GetGameObject()->AddComponent<Image>();
  auto* button = buttonRect->GetGameObject()->AddComponent<Button>();
  int clicks = 0;
  button->onClick.ConnectPermanently([&] { ++clicks; });
  MakeImage("Label", buttonRect, {200, 50});  // a child graphic with no handler of its own
  Tap(centre);
  EXPECT_EQ(clicks, 1);
  // The tap still lands on the label, but the handler it climbs to refuses the click, so the count
  // stays at 1.
  button->SetInteractable(false);
  Tap(centre);
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, AHandlerMayDestroyItsOwnObject) {
  Image* image = MakeImage("Doomed", canvas, {100, 100});
  auto* button = image->GetGameObject()->AddComponent<Button>();
  GameObject* object = image->GetGameObject();
  // The object goes away while its own click is still being raised, so nothing on that path may
  // use the button once the handler returns. After the first tap, image, button and object are all
  // dangling and the test leaves them alone.
  button->onClick.ConnectPermanently([object] { Object::DestroyImmediate(object); });
  Tap(centre);
  EXPECT_EQ(Events().Raycast(centre), nullptr);
  Tap(centre);  // nothing left to hit; nothing to crash on
}

TEST_F(EventSystemTest, OverUiAnswersForTheTouchLayer) {
  Image* image = MakeImage("Panel", canvas, {200, 200});
  EXPECT_TRUE(Events().IsPointerOverUI(centre));
  // The panel covers 440 to 640 by 860 to 1060 pixels, so a point near the screen corner is far
  // outside it.
  EXPECT_FALSE(Events().IsPointerOverUI(glm::vec2(10, 10)));
  image->SetRaycastTarget(false);
  EXPECT_FALSE(Events().IsPointerOverUI(centre)) << "only raycast targets count";
  image->SetRaycastTarget(true);

  // The touch library asks the event system, and its fingers reach the UI.
  TouchInput& touch = world.Module<TouchInput>();
  EXPECT_TRUE(touch.IsOverUi(centre));
  EXPECT_FALSE(touch.IsOverUi(glm::vec2(10, 10)));
  auto* recorder = image->GetGameObject()->AddComponent<Recorder>();
  // Injected touches are checked only after a frame has run. Down and up fall into the same frame,
  // and both must arrive, in that order, for one click.
  touch.InjectDown(0, centre);
  touch.InjectUp(0, centre);
  world.Frame(1.0 / 60.0);
  EXPECT_EQ(recorder->clicks, 1);
}

TEST_F(EventSystemTest, ToggleFlipsAndSetsQuietly) {
  RectTransform* rect = MakeRect("Toggle", canvas, {100, 100});
  rect->GetGameObject()->AddComponent<Image>();
  auto* toggle = rect->GetGameObject()->AddComponent<Toggle>();
  // The mark is a child lying over the middle of the toggle, so the tap below also has to climb
  // from it to the Toggle.
  Image* mark = MakeImage("Checkmark", rect, {60, 60});
  toggle->graphic = mark;
  std::vector<bool> changes;
  toggle->onValueChanged.ConnectPermanently([&](bool on) { changes.push_back(on); });

  EXPECT_TRUE(toggle->IsOn());
  Tap(centre);
  EXPECT_FALSE(toggle->IsOn());
  // The mark is hidden through its tint's alpha; its object is not switched off.
  EXPECT_EQ(mark->Tint().a, 0.0f) << "the mark hides while off";
  // The quiet setter updates the mark like the normal one but leaves no entry in changes.
  toggle->SetIsOnWithoutNotify(true);
  EXPECT_EQ(mark->Tint().a, 1.0f);
  toggle->SetIsOn(true);  // no change, no event
  toggle->SetIsOn(false);
  // One entry comes from the tap and one from the last SetIsOn(false); the quiet write and the
  // repeated true add none.
  EXPECT_EQ(changes, (std::vector<bool>{false, false}));
}

TEST_F(EventSystemTest, SliderFollowsThePointerAndShowsItsFill) {
  RectTransform* rect = MakeRect("Slider", canvas, {400, 40});
  RectTransform* fillArea = MakeRect("Fill Area", rect);
  fillArea->StretchToParent();
  // The fill has no size of its own, so its width comes wholly from the anchors that the slider
  // moves.
  RectTransform* fill = MakeRect("Fill", fillArea, {0, 0});
  fill->GetGameObject()->AddComponent<Image>();
  rect->GetGameObject()->AddComponent<Image>();
  auto* slider = rect->GetGameObject()->AddComponent<Slider>();
  slider->fillRect = fill;
  std::vector<float> values;
  slider->onValueChanged.ConnectPermanently([&](float v) { values.push_back(v); });

  slider->SetValue(0.5f);
  EXPECT_FLOAT_EQ(fill->AnchorMax().x, 0.5f);
  // The right anchor at 0.5 of a 400 wide area gives a fill of 200.
  EXPECT_FLOAT_EQ(fill->Rect().size.x, 200.0f);

  // The slider starts 200 left of the centre, so this point is 300 along its 400: 300 / 400 =
  // 0.75.
  Events().PointerDown(0, centre + glm::vec2(100, 0));  // three quarters along
  EXPECT_NEAR(slider->Value(), 0.75f, 1e-4f);
  // The pointer is now far outside the rect, yet the slider that took the press keeps following it
  // and clamps at 0.
  Events().PointerMove(0, centre + glm::vec2(-500, 0));  // dragged past the start
  EXPECT_FLOAT_EQ(slider->Value(), 0.0f);
  Events().PointerUp(0, centre);
  // The values are 0.5, 0.75 and 0. The release at the centre adds none, so letting go does not
  // move the slider.
  ASSERT_EQ(values.size(), 3u);

  slider->SetValueWithoutNotify(2.0f);
  EXPECT_FLOAT_EQ(slider->Value(), 1.0f) << "clamped";
  // The collector has to exist before the bad call, so that it can catch the assert.
  ExpectedAsserts asserts;
  slider->SetValue(std::nanf(""));
  EXPECT_TRUE(asserts.Contains("NaN refused"));
  // The refused NaN leaves the clamped 1 in place and raises no event, so the list keeps its three
  // values.
  EXPECT_FLOAT_EQ(slider->Value(), 1.0f);
  EXPECT_EQ(values.size(), 3u);
}

TEST_F(EventSystemTest, CameraCanvasHitsFollowTheProjection) {
  GameObject* eye = GameObject::Create("UI Camera");
  Camera* camera = eye->AddComponent<Camera>();
  Canvas* cameraCanvas = MakeCanvas("CameraCanvas", 1, true);
  cameraCanvas->renderMode = RenderMode::ScreenSpaceCamera;
  cameraCanvas->worldCamera = camera;
  // A shifted and turned camera leaves the canvas plane unaligned with the world axes, so a hit
  // test that skipped the projection would miss.
  eye->GetTransform()->SetPosition({1, 2, -3});
  eye->GetTransform()->LookAt({4, 1, 20});
  Image* image = MakeImage("Image", cameraCanvas, {100, 100}, {300, 0});
  world.Frame(1.0 / 60.0);
  EXPECT_EQ(Events().Raycast(centre + glm::vec2(300, 0)), image);
  // The image covers 250 to 350 right of the centre, so the centre itself is empty.
  EXPECT_EQ(Events().Raycast(centre), nullptr);
  world.Frame(1.0 / 60.0);
  EXPECT_EQ(Ui().Stats().canvasRebuilds, 0) << "a still camera relays nothing out";
  eye->GetTransform()->Translate({0, 0, 1});
  world.Frame(1.0 / 60.0);
  // The fixture's overlay canvas exists too, so a count of 1 shows that only the camera's canvas
  // was rebuilt.
  EXPECT_EQ(Ui().Stats().canvasRebuilds, 1) << "a moving camera carries its canvas along";
  EXPECT_EQ(Events().Raycast(centre + glm::vec2(300, 0)), image);

  // Screen points map back onto the rect's plane (sliders use it).
  glm::vec2 local;
  // The image's centre is 300 right of the screen centre, so this point lies 20 right of and 10
  // above it in the rect's own space.
  ASSERT_TRUE(
      cameraCanvas->ScreenPointToLocalPoint(*image->GetRectTransform(), centre + glm::vec2(320, 10), local));
  EXPECT_NEAR(local.x, 20.0f, 0.05f);
  EXPECT_NEAR(local.y, 10.0f, 0.05f);
}

TEST_F(EventSystemTest, NestedCanvasesSortAfterTheirParentUnlessOverridden) {
  Image* parentImage = MakeImage("ParentImage", canvas, {300, 300});
  RectTransform* nestedRect = MakeRect("Nested", canvas, {300, 300});
  nestedRect->SetAsFirstSibling();  // first in the hierarchy, yet a nested canvas draws after its parent
  auto* nested = nestedRect->GetGameObject()->AddComponent<Canvas>();
  Image* nestedImage = MakeImage("NestedImage", nestedRect, {100, 100});
  auto* group = canvas->GetGameObject()->AddComponent<CanvasGroup>();
  EXPECT_EQ(Events().Raycast(centre), nestedImage);
  EXPECT_EQ(nested->RootCanvas(), canvas);

  nested->overrideSorting = true;
  // An overriding canvas is sorted by its own order instead of its parent's, so -1 puts it under
  // the parent's image.
  nested->sortingOrder = -1;
  world.Frame(1.0 / 60.0);
  EXPECT_EQ(Events().Raycast(centre), parentImage);

  nested->sortingOrder = 1;
  world.Frame(1.0 / 60.0);
  EXPECT_EQ(Events().Raycast(centre), nestedImage);
  group->SetBlocksRaycasts(false);  // a group above the nested canvas reaches into it
  // Overriding the sorting does not free the nested canvas from groups above it: both images are
  // now let through.
  EXPECT_EQ(Events().Raycast(centre), nullptr);
}

TEST_F(EventSystemTest, SteadyRaycastsAllocateNothing) {
  for (int i = 0; i < 50; ++i) MakeImage("Image", canvas, {20, 20}, {i * 10.0f - 250, 0});
  // One raycast runs before counting starts, so memory set up on first use is not counted.
  Events().Raycast(centre);
  AllocationScope scope;
  // The images are 20 wide and 10 apart, covering 260 left to 250 right of the centre. All hundred
  // points fall on overlapping images, so the empty case is not what is measured.
  for (int i = 0; i < 100; ++i) Events().Raycast(centre + glm::vec2(i, 0));
  EXPECT_EQ(scope.Allocations(), 0u);
}

}  // namespace
}  // namespace korvo::testing
