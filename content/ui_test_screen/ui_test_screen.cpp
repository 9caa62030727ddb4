/*
 * Builds a test scene in code, with text, buttons, a toggle, a slider, a filled bar and images on
 * one canvas. RegisterUiTestScreen only puts BuildUiTestScreen on the build list; the objects are
 * made when that function runs for a scene. It works through a ScreenBuilder on its stack, which
 * makes the common parts and shares two generated sprites among them. The controls hang from the
 * top centre of the SafeArea object with negative y offsets, so the layout reads downwards from
 * -130 to -1710.
 */
#include "content/ui_test_screen/ui_test_screen.h"

#include <memory>
#include <string>

#include "content/ui/palette.h"
#include "content/ui_test_screen/ui_test_textures.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_2d.h"
#include "engine/ui/ui.h"
#include "engine/world/game_object.h"
#include "engine/world/scene_manager.h"

namespace korvo::content {
namespace {

// Used for both the camera's background and the full-screen image, so the two match.
constexpr Color kBackground{0.11f, 0.13f, 0.20f, 1.0f};
constexpr Color kPanel{0.19f, 0.22f, 0.33f, 1.0f};
constexpr Color kOrange{0.98f, 0.60f, 0.18f, 1.0f};
// Shared by the slider's track and the back of the time bar.
constexpr Color kTrack{0.08f, 0.09f, 0.14f, 1.0f};

/// Counts clicks of the PLAY button into its label.
class ClickCounter : public Component {
 public:
  // Looked up again on each click, so if the label is gone the count still goes on and only the
  // text is skipped.
  Ref<Text> label;
  int clicks = 0;
  void Count() {
    ++clicks;
    // The builder writes "Clicks: 0" as the starting text, so a change of wording has to be made
    // in both places.
    if (Text* text = label.Get()) text->SetText("Clicks: " + std::to_string(clicks));
  }
};

// Makes the parts that the screen repeats. It keeps the scene by reference, so it must not outlive
// that scene.
class ScreenBuilder {
 public:
  explicit ScreenBuilder(Scene& scene) : scene_(scene) {
    // With 64 pixels and a radius of 24, a strip of 64 - 2 * 24 = 16 pixels remains in the middle
    // to stretch. Panel's border has to match this radius.
    rounded_ = Sprite::Create(MakeRoundedTexture(64, 24));
    disc_ = Sprite::Create(MakeDiscTexture(64));
  }

  RectTransform* Rect(const char* name, Transform* parent, glm::vec2 anchor, glm::vec2 position,
                      glm::vec2 size) {
    GameObject* object = GameObject::Create(name, scene_);
    auto* rect = object->AddComponent<RectTransform>();
    rect->SetParent(parent, false);
    // Both anchors share one point, so the size delta is the real size and the position is an
    // offset from that point. With anchor (0.5, 1) and position (0, -130), the rectangle lies 130
    // units below the top centre of its parent.
    rect->SetAnchors(anchor, anchor);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
  }

  Image* Panel(const char* name, Transform* parent, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
               Color color) {
    auto* image = Rect(name, parent, anchor, position, size)->GetGameObject()->AddComponent<Image>();
    image->SetSprite(rounded_);
    image->SetType(ImageType::Sliced);
    // Equal to the corner radius of the rounded texture, so the corners keep their shape while the
    // middle stretches.
    image->SetBorder(glm::vec4(24.0f));
    image->SetColor(color);
    return image;
  }

  // The text fills its parent and has no size of its own, so callers first make a rectangle for
  // the text area or pass a button's background.
  Text* Label(const char* name, Transform* parent, const std::string& content, float size,
              TextAnchor alignment, FontStyle style = FontStyle::Normal) {
    GameObject* object = GameObject::Create(name, scene_);
    auto* rect = object->AddComponent<RectTransform>();
    rect->SetParent(parent, false);
    rect->StretchToParent();
    auto* text = object->AddComponent<Text>();
    text->SetText(content);
    text->SetFontSize(size);
    text->SetAlignment(alignment);
    text->SetStyle(style);
    // Lets a tap on a caption reach the button behind it.
    text->SetRaycastTarget(false);
    return text;
  }

  // Makes a button of fixed size, 420 by 130, anchored to the top centre of its parent. The Button
  // shares an object with its background image, which is also its target graphic.
  Button* MakeButton(const char* name, Transform* parent, glm::vec2 position, const char* caption,
                     Color color) {
    Image* background = Panel(name, parent, {0.5f, 1.0f}, position, {420, 130}, color);
    Label("Label", background->GetTransform(), caption, 52, TextAnchor::MiddleCenter, FontStyle::Bold);
    auto* button = background->GetGameObject()->AddComponent<Button>();
    button->targetGraphic = background;
    return button;
  }

  // Returns a reference to a member, valid only as long as the builder lives.
  const std::shared_ptr<Sprite>& Disc() const { return disc_; }

 private:
  Scene& scene_;
  std::shared_ptr<Sprite> rounded_;
  std::shared_ptr<Sprite> disc_;
};

void BuildUiTestScreen(Scene& scene) {
  GameObject* cameraObject = GameObject::Create("UI Camera", scene);
  cameraObject->SetTag("UICamera");
  cameraObject->AddComponent<Camera>()->backgroundColor = kBackground;

  GameObject* canvasObject = GameObject::Create("Canvas", scene);
  canvasObject->AddComponent<RectTransform>();
  auto* scaler = canvasObject->AddComponent<CanvasScaler>();
  scaler->matchWidthOrHeight = 0.5f;
  canvasObject->AddComponent<Canvas>();
  ScreenBuilder ui(scene);

  // Background, then everything inside the safe area.
  GameObject* backgroundObject = GameObject::Create("Background", scene);
  auto* backgroundRect = backgroundObject->AddComponent<RectTransform>();
  // Parented to the canvas and not to SafeArea, so the colour also covers the screen's margins. It
  // is made before SafeArea and so comes first among the canvas's children.
  backgroundRect->SetParent(canvasObject->GetTransform(), false);
  backgroundRect->StretchToParent();
  backgroundObject->AddComponent<Image>()->SetColor(kBackground);

  GameObject* safeObject = GameObject::Create("SafeArea", scene);
  safeObject->AddComponent<RectTransform>()->SetParent(canvasObject->GetTransform(), false);
  // No size or anchors are set here; placing this rectangle is left to the fitter.
  safeObject->AddComponent<SafeAreaFitter>();
  Transform* safe = safeObject->GetTransform();

  RectTransform* header = ui.Rect("Header", safe, {0.5f, 1.0f}, {0, -130}, {1000, 120});
  ui.Label("Title", header, "KORVO UI", 96, TextAnchor::MiddleCenter, FontStyle::Bold);
  RectTransform* subtitle = ui.Rect("Subtitle", safe, {0.5f, 1.0f}, {0, -230}, {1000, 60});
  // UTF-8 written as byte escapes, so the text does not depend on the encoding of the source file.
  // Keep the spaces between the characters: a hex escape takes in any hex digits that follow it.
  Text* sub =
      ui.Label("Text", subtitle, "Toolkit test screen \xe2\x80\x94 \xc3\xbc \xc3\xa9 \xc3\xb1 \xce\xa9", 44,
               TextAnchor::MiddleCenter);
  sub->SetColor({0.75f, 0.80f, 0.95f, 1.0f});

  // A panel with wrapped, centred text and wider character spacing.
  Image* panel = ui.Panel("Panel", safe, {0.5f, 1.0f}, {0, -440}, {960, 300}, kPanel);
  // Inside the 960 by 300 panel this area leaves margins of 40 units at the sides and 30 above and
  // below.
  RectTransform* paragraphArea =
      ui.Rect("Paragraph", panel->GetTransform(), {0.5f, 0.5f}, {0, 0}, {880, 240});
  Text* paragraph = ui.Label("Text", paragraphArea,
                             "The quick brown fox jumps over the lazy dog. This paragraph wraps inside its "
                             "rectangle, centred, with a little extra character spacing.",
                             40, TextAnchor::MiddleCenter);
  paragraph->SetCharacterSpacing(1.5f);

  // Buttons: PLAY counts its clicks, SETTINGS is plain, the third is not interactable.
  Button* play = ui.MakeButton("PlayButton", safe, {-240, -700}, "PLAY", palette::kGreen);
  ui.MakeButton("SettingsButton", safe, {240, -700}, "SETTINGS", palette::kBlue);
  Button* locked = ui.MakeButton("LockedButton", safe, {0, -860}, "LOCKED", palette::kBlue);
  locked->SetInteractable(false);
  RectTransform* counterArea = ui.Rect("Counter", safe, {0.5f, 1.0f}, {0, -970}, {600, 60});
  Text* counterText = ui.Label("Text", counterArea, "Clicks: 0", 40, TextAnchor::MiddleCenter);
  // The counter sits on the button's own object, so it shares the button's lifetime.
  auto* counter = play->GetGameObject()->AddComponent<ClickCounter>();
  counter->label = counterText;
  // Captures a Ref and not a raw pointer, so a click after the counter is gone does nothing.
  play->onClick.ConnectPermanently([ref = Ref<ClickCounter>(counter)] {
    if (ClickCounter* alive = ref.Get()) alive->Count();
  });

  // A toggle with a label.
  Image* box =
      ui.Panel("SoundToggle", safe, {0.5f, 1.0f}, {-380, -1090}, {90, 90}, {0.92f, 0.92f, 0.96f, 1.0f});
  auto* toggle = box->GetGameObject()->AddComponent<Toggle>();
  toggle->targetGraphic = box;
  // The mark is 56 units wide in a box of 90, which leaves 17 on each side. It takes no taps, so
  // they reach the box that carries the toggle.
  auto* mark = ui.Rect("Checkmark", box->GetTransform(), {0.5f, 0.5f}, {0, 0}, {56, 56})
                   ->GetGameObject()
                   ->AddComponent<Image>();
  mark->SetSprite(ui.Disc());
  mark->SetColor(palette::kGreen);
  mark->SetRaycastTarget(false);
  toggle->graphic = mark;
  RectTransform* toggleLabel = ui.Rect("SoundLabel", safe, {0.5f, 1.0f}, {-60, -1090}, {520, 90});
  // Plain text beside the box: nothing here changes it when the toggle does.
  ui.Label("Text", toggleLabel, "Sound on", 44, TextAnchor::MiddleLeft);

  // A slider: track, fill and handle.
  Image* track = ui.Panel("VolumeSlider", safe, {0.5f, 1.0f}, {0, -1230}, {800, 36}, kTrack);
  RectTransform* fillArea = ui.Rect("Fill Area", track->GetTransform(), {0.5f, 0.5f}, {0, 0}, {0, 0});
  fillArea->StretchToParent();
  Image* fill = ui.Panel("Fill", fillArea, {0, 0}, {0, 0}, {0, 0}, kOrange);
  // The track is 36 units high, and two of Panel's 24-unit borders would need 48. With 18 on each
  // side they fit exactly.
  fill->SetBorder(glm::vec4(18.0f));
  fill->SetRaycastTarget(false);
  // A pivot in the middle of the left edge makes the fill grow to the right.
  fill->GetRectTransform()->SetPivot({0, 0.5f});
  RectTransform* handleArea = ui.Rect("Handle Area", track->GetTransform(), {0.5f, 0.5f}, {0, 0}, {0, 0});
  handleArea->StretchToParent();
  auto* handle =
      ui.Rect("Handle", handleArea, {0, 0}, {0, 0}, {76, 0})->GetGameObject()->AddComponent<Image>();
  handle->SetSprite(ui.Disc());
  // Stretched over the track's height of 36, a size delta of 40 gives 36 + 40 = 76, the same as
  // the width, so the disc stays round.
  handle->GetRectTransform()->SetSizeDelta({76, 40});
  auto* slider = track->GetGameObject()->AddComponent<Slider>();
  slider->targetGraphic = track;
  slider->fillRect = fill->GetRectTransform();
  slider->handleRect = handle->GetRectTransform();
  // Set after the fill and the handle are assigned, so that both are known when the value changes.
  slider->SetValue(0.6f);

  // A filled bar (a level timer).
  RectTransform* barLabel = ui.Rect("TimeLabel", safe, {0.5f, 1.0f}, {0, -1330}, {800, 56});
  ui.Label("Text", barLabel, "TIME 01:05", 40, TextAnchor::MiddleLeft, FontStyle::Bold);
  Image* barBack = ui.Panel("TimeBar", safe, {0.5f, 1.0f}, {0, -1400}, {800, 44}, kTrack);
  auto* barFill = ui.Rect("Fill", barBack->GetTransform(), {0.5f, 0.5f}, {0, 0}, {0, 0})
                      ->GetGameObject()
                      ->AddComponent<Image>();
  barFill->GetRectTransform()->StretchToParent();
  // On a stretched rectangle a negative size delta is an inset: 6 units on each side, so the fill
  // measures 788 by 32 inside the 800 by 44 bar.
  barFill->GetRectTransform()->SetSizeDelta({-12, -12});
  barFill->SetType(ImageType::Filled);
  // Shows 35 percent of the width, about 276 of 788 units. The time in the label above is fixed
  // text and is not tied to this value.
  barFill->SetFillAmount(0.35f);
  barFill->SetColor({0.92f, 0.28f, 0.26f, 1.0f});

  // Images: three tinted discs and a raw checkerboard texture.
  const Color discs[] = {
      {0.98f, 0.80f, 0.20f, 1.0f}, {0.90f, 0.35f, 0.55f, 1.0f}, {0.35f, 0.80f, 0.85f, 1.0f}};
  // The x positions are -330, -160 and 10; with discs 130 wide that leaves gaps of 40 units.
  for (int i = 0; i < 3; ++i) {
    auto* disc =
        ui.Rect("Disc", safe, {0.5f, 1.0f}, {-330.0f + 170.0f * static_cast<float>(i), -1560}, {130, 130})
            ->GetGameObject()
            ->AddComponent<Image>();
    disc->SetSprite(ui.Disc());
    disc->SetColor(discs[i]);
  }
  auto* raw = ui.Rect("Checker", safe, {0.5f, 1.0f}, {330, -1560}, {150, 150})
                  ->GetGameObject()
                  ->AddComponent<RawImage>();
  // The raw image takes a texture directly, without a sprite. Here 64 pixels in 8 cells make
  // squares of 8 pixels.
  raw->SetTexture(MakeCheckerTexture(64, 8));

  // Malformed UTF-8 shows replacement marks and the rest of the line.
  RectTransform* badArea = ui.Rect("BadText", safe, {0.5f, 1.0f}, {0, -1710}, {900, 56});
  // The first two bytes never occur in UTF-8, and the third starts a two-byte character that the
  // space cuts short. That space also ends the escape, since the "e" of "end" is a hex digit.
  Text* bad = ui.Label("Text", badArea, "Bad bytes: \xff\xfe\xc3 end", 36, TextAnchor::MiddleCenter);
  bad->SetColor({0.70f, 0.72f, 0.80f, 1.0f});
}

}  // namespace

// Has to run before the screen is loaded by its path; no object is made at this point.
void RegisterUiTestScreen(SceneManager& scenes) {
  scenes.AddToBuildList(kUiTestScreenPath, BuildUiTestScreen);
}

}  // namespace korvo::content
