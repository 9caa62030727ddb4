/*
 * Builds the whole test scene in code and hands the builder function to the scene manager under
 * the scene's path. BuildWindowsTest first makes the window and pop-up as templates, then the
 * scene's own objects: the systems that receive those templates as prefabs, the main canvas with
 * its safe area, and the director that plays the rounds. The same UiBuilder code serves templates
 * and scene objects, depending on the scene pointer it was given, and both share one rounded
 * sprite.
 */
#include "content/windows_test/windows_test_scene.h"

#include <memory>
#include <string>

#include "content/ui/palette.h"
#include "content/ui_test_screen/ui_test_textures.h"
#include "content/windows_test/animated_window.h"
#include "content/windows_test/demo_pop_up.h"
#include "content/windows_test/demo_window.h"
#include "content/windows_test/windows_test_director.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_2d.h"
#include "engine/ui/ui.h"
#include "engine/world/game_object.h"
#include "engine/world/scene_manager.h"
#include "game/core/korvo.h"
#include "game/device/app_system.h"
#include "game/ui/cursor/windows_test.h"
#include "game/ui/pop_up_system.h"
#include "game/ui/static_main_canvas.h"
#include "game/ui/window_system.h"

namespace korvo::content {
namespace {

constexpr Color kWindowsPanel{0.20f, 0.24f, 0.36f, 1.0f};
// Indexed by the card loop in BuildWindowTemplate, which runs to 3: more cards need more colours
// here.
constexpr Color kCards[] = {
    {0.98f, 0.60f, 0.18f, 1.0f}, {0.90f, 0.35f, 0.55f, 1.0f}, {0.35f, 0.80f, 0.85f, 1.0f}};

/// Makes UI objects in a scene, or (scene null) in the template store.
class UiBuilder {
 public:
  UiBuilder(Scene* scene, std::shared_ptr<Sprite> rounded) : scene_(scene), rounded_(std::move(rounded)) {}

  GameObject* Make(const char* name) const {
    return scene_ ? GameObject::Create(name, *scene_) : GameObject::CreateTemplate(name);
  }

  // A null parent leaves the object at the top level. Callers that need other anchors set them
  // afterwards and then set the position again, as the header and status line do.
  RectTransform* Rect(const char* name, Transform* parent, glm::vec2 position, glm::vec2 size) {
    GameObject* object = Make(name);
    auto* rect = object->AddComponent<RectTransform>();
    if (parent) rect->SetParent(parent, false);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
  }

  Image* Panel(const char* name, Transform* parent, glm::vec2 position, glm::vec2 size, Color color) {
    auto* image = Rect(name, parent, position, size)->GetGameObject()->AddComponent<Image>();
    image->SetSprite(rounded_);
    image->SetType(ImageType::Sliced);
    // The same 24 is passed to MakeRoundedTexture in BuildWindowsTest, so the border and the
    // texture have to change together.
    image->SetBorder(glm::vec4(24.0f));
    image->SetColor(color);
    return image;
  }

  Text* Label(Transform* parent, const std::string& content, float size, FontStyle style = FontStyle::Bold) {
    GameObject* object = Make("Label");
    auto* rect = object->AddComponent<RectTransform>();
    rect->SetParent(parent, false);
    // The label takes its box from the parent, so callers first make a Rect of the wanted size and
    // the text is centred in that.
    rect->StretchToParent();
    auto* text = object->AddComponent<Text>();
    text->SetText(content);
    text->SetFontSize(size);
    text->SetAlignment(TextAnchor::MiddleCenter);
    text->SetStyle(style);
    // Labels lie on top of buttons; as raycast targets they could catch the taps meant for the
    // button underneath.
    text->SetRaycastTarget(false);
    return text;
  }

  template <class T>
  static T* MakeWindow(GameObject* object) {
    // The CanvasGroup goes on first, so it is already present when the window component is added.
    object->AddComponent<CanvasGroup>();
    return object->AddComponent<T>();
  }

 private:
  Scene* scene_;
  std::shared_ptr<Sprite> rounded_;
};

// The templates are made with the scene: WindowSystem and PopUpSystem copy them.
GameObject* BuildWindowTemplate(UiBuilder& ui) {
  // The root is created as a template directly while its children come from ui, so ui must have
  // been built with a null scene; otherwise the children would be made in a scene, apart from
  // their root.
  GameObject* root = GameObject::CreateTemplate("DemoWindow");
  root->AddComponent<RectTransform>();
  root->AddComponent<CanvasScaler>()->matchWidthOrHeight = 0.5f;
  root->AddComponent<Canvas>();
  auto* window = UiBuilder::MakeWindow<DemoWindow>(root);
  window->cameraRenderMode = RenderMode::ScreenSpaceCamera;
  window->animation = WindowAnimation::Fade;
  window->duration = 0.4f;

  // Nested, level 1: the panel slides up from below.
  Image* panelImage = ui.Panel("Panel", root->GetTransform(), {0, -60}, {920, 1180}, kWindowsPanel);
  auto* panel = UiBuilder::MakeWindow<AnimatedWindow>(panelImage->GetGameObject());
  panel->animation = WindowAnimation::Slide;
  panel->duration = 0.55f;
  panel->offset = {0, -1500};
  // The title is 120 high and centred at 440, so it reaches down to 380; the caption, 80 high and
  // centred at 340, reaches up to 380. The two rows meet without overlapping.
  RectTransform* title = ui.Rect("Title", panelImage->GetTransform(), {0, 440}, {860, 120});
  ui.Label(title, "WINDOW", 84);
  RectTransform* caption = ui.Rect("Caption", panelImage->GetTransform(), {0, 340}, {860, 80});
  ui.Label(caption, "two levels of nested windows", 40, FontStyle::Normal);

  // Nested, level 2: three cards pop in one after another, each with a dot
  // that pops after its card (a third level would be the dot's own window).
  for (int i = 0; i < 3; ++i) {
    // Gives x = -290, 0 and 290. With cards 250 wide that leaves gaps of 40, and the row spans
    // -415 to 415, inside the panel's width of 920.
    const float x = -290.0f + 290.0f * static_cast<float>(i);
    Image* cardImage = ui.Panel("Card", panelImage->GetTransform(), {x, 60}, {250, 330}, kCards[i]);
    auto* card = UiBuilder::MakeWindow<AnimatedWindow>(cardImage->GetGameObject());
    card->animation = WindowAnimation::Pop;
    card->duration = 0.4f;
    // Delays of 0.25, 0.40 and 0.55 seconds. The step of 0.15 is shorter than the 0.4 second pop,
    // so neighbouring cards overlap in time.
    card->appearDelay = 0.25f + 0.15f * static_cast<float>(i);
    RectTransform* number = ui.Rect("Number", cardImage->GetTransform(), {0, 0}, {250, 330});
    ui.Label(number, std::to_string(i + 1), 120);
  }

  Image* buttonImage =
      ui.Panel("OpenPopUp", panelImage->GetTransform(), {0, -380}, {560, 140}, palette::kGreen);
  auto* button = buttonImage->GetGameObject()->AddComponent<Button>();
  button->targetGraphic = buttonImage;
  ui.Label(buttonImage->GetTransform(), "OPEN POP-UP", 52);
  // DemoWindow::Initialize connects its click handler to the button named here; without this
  // reference it connects nothing.
  window->openPopUpButton = button;
  return root;
}

GameObject* BuildPopUpTemplate(UiBuilder& ui) {
  GameObject* root = GameObject::CreateTemplate("DemoPopUp");
  auto* rect = root->AddComponent<RectTransform>();
  // Anchors at opposite corners of the parent with a size delta of zero make the root fill its
  // parent, whatever the screen size.
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetSizeDelta({0, 0});
  // The dimmer over the whole safe area is the background button.
  root->AddComponent<Image>()->SetColor({0.0f, 0.0f, 0.0f, 0.65f});
  // This button has to sit on the same object as DemoPopUp: the director finds the background by
  // calling GetComponent<Button> on the pop-up itself.
  root->AddComponent<Button>();
  UiBuilder::MakeWindow<DemoPopUp>(root);

  // The first child is the contents; its own button keeps taps on it from
  // reaching the background.
  Image* contents =
      ui.Panel("Contents", root->GetTransform(), {0, 0}, {760, 560}, {0.96f, 0.96f, 0.98f, 1.0f});
  auto* swallow = contents->GetGameObject()->AddComponent<Button>();
  swallow->targetGraphic = contents;
  RectTransform* title = ui.Rect("Title", contents->GetTransform(), {0, 120}, {700, 120});
  ui.Label(title, "POP-UP", 88)->SetColor(kWindowsPanel);
  RectTransform* hint = ui.Rect("Hint", contents->GetTransform(), {0, -90}, {700, 160});
  Text* hintText = ui.Label(hint, "Tap outside to close", 44, FontStyle::Normal);
  hintText->SetColor({0.30f, 0.32f, 0.40f, 1.0f});
  return root;
}

void BuildWindowsTest(Scene& scene) {
  std::shared_ptr<Sprite> rounded = Sprite::Create(MakeRoundedTexture(64, 24));
  // A null scene makes this builder produce templates; the second builder below takes the real
  // scene. Mixing them up would put live objects into the templates or templates into the scene.
  UiBuilder templates(nullptr, rounded);
  GameObject* windowTemplate = BuildWindowTemplate(templates);
  GameObject* popUpTemplate = BuildPopUpTemplate(templates);
  UiBuilder ui(&scene, rounded);

  GameObject::Create("Korvo", scene)->AddComponent<game::Korvo>();

  GameObject* cameraObject = GameObject::Create("UI Camera", scene);
  cameraObject->SetTag("UICamera");
  Camera* uiCamera = cameraObject->AddComponent<Camera>();
  uiCamera->backgroundColor = palette::kTestBackground;

  GameObject* systems = GameObject::Create("Systems", scene);
  systems->AddComponent<game::AppSystem>()->appSettings = std::make_shared<game::AppSettings>();
  auto* windows = systems->AddComponent<game::WindowSystem>();
  // The list takes the window component, not its object. It is filled here, while the scene is
  // being built, before the director's first round asks the system for a DemoWindow.
  windows->windowPrefabs.push_back(windowTemplate->GetComponent<DemoWindow>());
  // The framework's own test window: it only logs its appearance ("AppearProgress").
  GameObject* testWindow = GameObject::CreateTemplate("WindowsTest");
  testWindow->AddComponent<RectTransform>();
  testWindow->AddComponent<Canvas>();
  windows->windowPrefabs.push_back(UiBuilder::MakeWindow<game::WindowsTest>(testWindow));
  GameObject::Create("GetTestWindow", scene)->AddComponent<game::GetTestWindow>();
  systems->AddComponent<game::PopUpSystem>()->popupPrefabs.push_back(
      popUpTemplate->GetComponent<DemoPopUp>());

  // The permanent main canvas, drawn above the window so that pop-ups cover it.
  GameObject* canvasObject = GameObject::Create("MainCanvas", scene);
  canvasObject->AddComponent<RectTransform>();
  // The same value as on the window template's scaler, so both canvases weigh width and height
  // alike.
  canvasObject->AddComponent<CanvasScaler>()->matchWidthOrHeight = 0.5f;
  Canvas* canvas = canvasObject->AddComponent<Canvas>();
  canvas->renderMode = RenderMode::ScreenSpaceCamera;
  canvas->worldCamera = uiCamera;
  canvas->sortingOrder = 10;
  UiBuilder::MakeWindow<game::StaticMainCanvas>(canvasObject);
  GameObject* safeObject = GameObject::Create("SafeArea", scene);
  safeObject->AddComponent<RectTransform>()->SetParent(canvasObject->GetTransform(), false);
  safeObject->AddComponent<SafeAreaFitter>();
  Transform* safe = safeObject->GetTransform();

  RectTransform* header = ui.Rect("Header", safe, {0, 0}, {1000, 110});
  header->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
  // The position is set again because it now counts from the anchors at the top centre of the safe
  // area: -90 is 90 units below that edge. The status line does the same from the bottom edge with
  // +80.
  header->SetAnchoredPosition({0, -90});
  ui.Label(header, "WINDOWS TEST", 72);
  RectTransform* statusArea = ui.Rect("Status", safe, {0, 0}, {1000, 70});
  statusArea->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
  statusArea->SetAnchoredPosition({0, 80});
  Text* status = ui.Label(statusArea, "", 38, FontStyle::Normal);
  status->SetColor({0.75f, 0.80f, 0.95f, 1.0f});

  // The director rewrites this label every frame; with no label set it skips the update but still
  // plays its rounds.
  GameObject::Create("Director", scene)->AddComponent<WindowsTestDirector>()->status = status;
}

}  // namespace

void RegisterWindowsTest(SceneManager& scenes) {
  scenes.AddToBuildList(kWindowsTestScenePath, BuildWindowsTest);
}

}  // namespace korvo::content
