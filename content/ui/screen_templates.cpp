#include "content/ui/screen_templates.h"

#include <string>

#include "content/ui/palette.h"
#include "engine/render/particle_effect.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_builder.h"
#include "engine/world/game_object.h"
#include "game/match/combo_panel.h"
#include "game/screens/button_handler.h"
#include "game/screens/level_panel.h"
#include "game/screens/play_button.h"
#include "game/screens/restart_button.h"
#include "game/ui/settings/settings_panel.h"

namespace korvo::game {
namespace {

constexpr Color kDim{0.05f, 0.06f, 0.10f, 1.0f};
constexpr Color kOrange{0.96f, 0.58f, 0.18f, 1.0f};
constexpr Color kScreenRed{0.86f, 0.26f, 0.28f, 1.0f};
constexpr Color kGrey{0.42f, 0.46f, 0.56f, 1.0f};

const UiBuilder screenUi;  // templates: outside every scene

/// The root of a screen: a full-screen canvas, its group and the window.
template <class T>
T* Root(const char* name) {
  return screenUi.CanvasRoot(name)->AddComponent<T>();
}

/// The combo under the top bar's right end: "x2" and the bar of its running window.
void AddComboPanel(Transform* root) {
  RectTransform* area = screenUi.Rect("ComboPanel", root, {0, 0}, {240, 150});
  area->SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
  area->SetAnchoredPosition({-150, -290});
  auto* panel = area->GetGameObject()->AddComponent<ComboPanel>();
  panel->multiplierText = screenUi.Label("Multiplier", area, {0, 22}, {240, 96}, "x1", 80, palette::kGold);
  screenUi.Panel("BarBack", area, {0, -52}, {200, 26}, kDim)->SetRaycastTarget(false);
  Image* fill = screenUi.Panel("Fill", area, {0, -52}, {192, 18}, palette::kGold);
  fill->SetType(ImageType::Filled);
  fill->SetFillMethod(FillMethod::Horizontal);
  fill->SetRaycastTarget(false);
  panel->fillImage = fill;
}

}  // namespace

MainMenuWindow* BuildMainMenuTemplate() {
  auto* window = Root<MainMenuWindow>("MainMenuWindow");
  Transform* root = window->GetTransform();
  screenUi.Backdrop(root, palette::kMenuBackground);
  screenUi.Label("Title", root, {0, 420}, {1000, 220}, "KORVO", 200, palette::kGold);
  screenUi.Label("Subtitle", root, {0, 250}, {1000, 90}, "tidy the tray", 56);
  Button* play = screenUi.MakeButton("PlayButton", root, {0, -350}, {620, 190}, palette::kGreen, "PLAY", 96);
  auto* playButton = play->GetGameObject()->AddComponent<PlayButton>();
  ButtonHandler::Bind<PlayButton, &PlayButton::_StartFirstLevel>(*play, *playButton);
  return window;
}

GamePlayWindow* BuildGamePlayTemplate() {
  auto* window = Root<GamePlayWindow>("GamePlayWindow");
  Transform* root = window->GetTransform();
  // Top bar: settings, the level label, restart.
  RectTransform* bar = screenUi.Rect("TopBar", root, {0, -110}, {1080, 160});
  bar->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
  bar->SetAnchoredPosition({0, -110});
  Button* settings = screenUi.MakeButton("SettingsButton", bar, {-430, 0}, {140, 140}, kGrey, "=", 90);
  auto* settingsPanel = settings->GetGameObject()->AddComponent<SettingsPanel>();
  ButtonHandler::Bind<SettingsPanel, &SettingsPanel::_OpenSettingsPopUp>(*settings, *settingsPanel);
  Image* levelBack = screenUi.Panel("LevelPanel", bar, {0, 0}, {460, 140}, kDim);
  auto* panel = levelBack->GetGameObject()->AddComponent<LevelPanel>();
  panel->levelText =
      screenUi.Label("LevelText", levelBack->GetTransform(), {-65, 0}, {310, 120}, "LEVEL 1", 56);
  // The next level's number in a chip of its own under "NEXT": beside the label a bare number read as
  // part of it ("LEVEL 1 2").
  Image* nextChip =
      screenUi.Panel("NextChip", levelBack->GetTransform(), {160, 0}, {120, 116}, palette::kMenuBackground);
  nextChip->SetRaycastTarget(false);
  screenUi.Label("NextCaption", nextChip->GetTransform(), {0, 30}, {120, 44}, "NEXT", 28, palette::kWhite);
  panel->levelNextText =
      screenUi.Label("LevelNextText", nextChip->GetTransform(), {0, -16}, {120, 70}, "2", 48, palette::kGold);
  Button* restart = screenUi.MakeButton("RestartButton", bar, {430, 0}, {140, 140}, kOrange, "R", 80);
  auto* restartButton = restart->GetGameObject()->AddComponent<RestartButton>();
  ButtonHandler::Bind<RestartButton, &RestartButton::_RestartLevel>(*restart, *restartButton);
  AddComboPanel(root);
  return window;
}

GameWonWindow* BuildGameWonTemplate() {
  auto* window = Root<GameWonWindow>("GameWonWindow");
  Transform* root = window->GetTransform();
  window->backgroundImage = screenUi.Backdrop(root, kDim);
  window->youWin =
      screenUi.Label("YouWin", root, {0, 300}, {1000, 260}, "YOU WIN!", 150, palette::kGold)->GetTransform();
  for (float x : {-320.0f, 320.0f}) {
    GameObject* burst = GameObject::CreateTemplate("Particles");
    auto* rect = burst->AddComponent<RectTransform>();
    rect->SetParent(root, false);
    rect->SetAnchoredPosition({x, 300});
    // Canvas units (reference pixels): a gold shower that flies out round the headline and falls.
    ParticleSettings& shower = burst->AddComponent<ParticleEffect>()->settings;
    shower.count = 70;
    shower.lifetime = {1.5f, 2.5f};
    shower.speed = {400.0f, 900.0f};
    // Large and saturated enough to read against the sky before the backdrop darkens it.
    shower.startSize = 52.0f;
    shower.endSize = 30.0f;
    shower.startColor = {1.0f, 0.80f, 0.10f, 1.0f};
    shower.endColor = {1.0f, 0.45f, 0.10f, 0.0f};
    shower.gravity = {0.0f, -1200.0f, 0.0f};
    shower.spreadDegrees = 180.0f;
    shower.unscaledTime = true;
    window->particles.push_back(Ref<GameObject>(burst));
  }
  Button* next = screenUi.MakeButton("NextButton", root, {0, -380}, {620, 190}, palette::kGreen, "NEXT", 96);
  window->nextButton = next->GetTransform();
  ButtonHandler::Bind<GameWonWindow, &GameWonWindow::_NextButton>(*next, *window);
  return window;
}

GameFailedWindow* BuildGameFailedTemplate() {
  auto* window = Root<GameFailedWindow>("GameFailedWindow");
  Transform* root = window->GetTransform();
  window->backgroundImage = screenUi.Backdrop(root, kDim);
  window->youLose =
      screenUi.Label("YouLose", root, {0, 360}, {1000, 240}, "LEVEL FAILED", 120, kScreenRed)->GetTransform();
  window->infoText = screenUi.Label("InfoText", root, {0, 250}, {1000, 90}, "", 60);
  // Out of space: a full tray of seven slots.
  Image* space = screenUi.Panel("OutOfSpaceImage", root, {0, 0}, {760, 260}, kGrey);
  for (int i = 0; i < 7; ++i) {
    screenUi.Panel("Slot", space->GetTransform(), {-300.0f + 100.0f * static_cast<float>(i), 10}, {84, 84},
                   kOrange);
  }
  screenUi.Label("Caption", space->GetTransform(), {0, -90}, {740, 70}, "OUT OF SPACE!", 52);
  window->outOfSpaceImage = Ref<GameObject>(space->GetGameObject());
  // Out of time: a clock face with its hands at zero.
  Image* time = screenUi.Panel("OutOfTimeImage", root, {0, 0}, {260, 260}, palette::kWhite);
  screenUi.Panel("Face", time->GetTransform(), {0, 0}, {220, 220}, kScreenRed);
  screenUi.Panel("Hand", time->GetTransform(), {0, 40}, {18, 90}, palette::kWhite);
  screenUi.Label("Caption", time->GetTransform(), {0, -180}, {740, 70}, "OUT OF TIME!", 52);
  window->outOfTimeImage = Ref<GameObject>(time->GetGameObject());
  time->GetGameObject()->SetActive(false);
  Button* retry = screenUi.MakeButton("RetryButton", root, {0, -420}, {620, 190}, kOrange, "RETRY", 96);
  window->retryButton = retry->GetTransform();
  ButtonHandler::Bind<GameFailedWindow, &GameFailedWindow::_RetryButton>(*retry, *window);
  // Over everything, clear: raised by the retry press so that nothing else on the screen takes a tap.
  RectTransform* blocker = screenUi.Stretched("Blocker", root);
  blocker->GetGameObject()->AddComponent<Image>()->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
  blocker->GetGameObject()->SetActive(false);
  window->blockerGameObject = Ref<GameObject>(blocker->GetGameObject());
  return window;
}

ToastMessageWindow* BuildToastMessageTemplate() {
  auto* window = Root<ToastMessageWindow>("ToastMessageWindow");
  window->GetGameObject()->GetComponent<Canvas>()->sortingOrder = 50;
  RectTransform* area = screenUi.Rect("ToastArea", window->GetTransform(), {0, 300}, {1080, 160});
  area->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
  area->SetAnchoredPosition({0, 300});
  RectTransform* strip = screenUi.Rect("TextPanel", area, {0, 0}, {900, 130});
  auto* stripImage = strip->GetGameObject()->AddComponent<Image>();
  stripImage->SetColor({0.08f, 0.08f, 0.10f, 0.85f});
  stripImage->SetRaycastTarget(false);  // a message never swallows a tap on the game
  auto* group = strip->GetGameObject()->AddComponent<CanvasGroup>();
  group->SetAlpha(0.0f);
  window->textCanvasGroup = group;
  window->textPanelRectTransform = strip;
  window->toastText = screenUi.Label("ToastText", strip, {0, 0}, {880, 120}, "", 56);
  return window;
}

}  // namespace korvo::game
