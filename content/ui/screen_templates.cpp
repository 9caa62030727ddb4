#include "content/ui/screen_templates.h"

#include <memory>
#include <string>

#include "content/ui/icon_pictures.h"
#include "content/ui/palette.h"
#include "content/ui/screen_parts.h"
#include "content/ui/star_picture.h"
#include "content/ui/tutorial_pictures.h"
#include "engine/render/particle_effect.h"
#include "engine/render/sprite.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_builder.h"
#include "engine/world/game_object.h"
#include "game/match/combo_panel.h"
#include "game/screens/button_handler.h"
#include "game/screens/count_up_label.h"
#include "game/screens/level_panel.h"
#include "game/screens/level_star_tally.h"
#include "game/screens/play_button.h"
#include "game/screens/pulse_motion.h"
#include "game/screens/restart_button.h"
#include "game/ui/settings/settings_panel.h"

namespace korvo::game {
namespace {

using screen_parts::CaptionButton;
using screen_parts::Face;
using screen_parts::Icon;
using screen_parts::IconButton;

constexpr Color kDim{0.05f, 0.06f, 0.10f, 1.0f};
constexpr Color kOrange{0.96f, 0.58f, 0.18f, 1.0f};
constexpr Color kScreenRed{0.86f, 0.26f, 0.28f, 1.0f};
constexpr Color kGrey{0.42f, 0.46f, 0.56f, 1.0f};
constexpr Color kSlate{0.33f, 0.42f, 0.64f, 1.0f};
/// Cards on the end screens: deep blue, nearly opaque, so the level behind stays a hint.
constexpr Color kEndCard{0.11f, 0.14f, 0.27f, 0.94f};
/// A picture's own panel on an end card: a shade lighter than the card.
constexpr Color kInset{1.0f, 1.0f, 1.0f, 0.07f};
constexpr Color kSoftWhite{1.0f, 1.0f, 1.0f, 0.78f};

const UiBuilder screenUi;  // templates: outside every scene

/// The root of a screen: a full-screen canvas, its group and the window.
template <class T>
T* ScreenRoot(const char* name) {
  return screenUi.CanvasRoot(name)->AddComponent<T>();
}

/// A label over a darker copy of itself, a few pixels down-right: titles read over any background.
Text* ShadowedLabel(const char* name, Transform* parent, glm::vec2 position, glm::vec2 size,
                    const std::string& content, float fontSize, Color color) {
  const glm::vec2 drop(0.0f, -fontSize * 0.06f);
  screenUi.Label("Shadow", parent, position + drop, size, content, fontSize, palette::kDropShadow);
  return screenUi.Label(name, parent, position, size, content, fontSize, color);
}

/// A filled circle (a fully rounded card) that never takes taps.
Image* Disc(const char* name, Transform* parent, glm::vec2 position, float diameter, Color color) {
  return Icon(name, parent, position, {diameter, diameter}, Sprite::Create(MakeDiscTexture(128)), color);
}

/// The combo under the top bar's right end: "x2" and the bar of its running window.
void AddComboPanel(Transform* root) {
  RectTransform* area = screenUi.Rect("ComboPanel", root, {0, 0}, {240, 150});
  area->SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
  area->SetAnchoredPosition({-150, -290});
  auto* panel = area->GetGameObject()->AddComponent<ComboPanel>();
  // No shadow copy: the label pops on its own as the combo rises.
  panel->multiplierText = screenUi.Label("Multiplier", area, {0, 22}, {240, 96}, "x1", 80, palette::kGold);
  screen_parts::Rounded(13).Panel("BarBack", area, {0, -52}, {204, 30}, kDim)->SetRaycastTarget(false);
  // Behind the bar: where it stood before a new window emptied it, draining away.
  Image* trail = screenUi.Panel("Trail", area, {0, -52}, {188, 16}, {1.0f, 1.0f, 1.0f, 0.6f});
  trail->SetType(ImageType::Filled);
  trail->SetFillMethod(FillMethod::Horizontal);
  trail->SetRaycastTarget(false);
  panel->trailImage = trail;
  Image* fill = screenUi.Panel("Fill", area, {0, -52}, {188, 16}, palette::kGold);
  fill->SetType(ImageType::Filled);
  fill->SetFillMethod(FillMethod::Horizontal);
  fill->SetRaycastTarget(false);
  panel->fillImage = fill;
}

/// "LEVEL 12" on a dark pill, the next level's number on a gold chip of its own under "NEXT"
/// (beside the label a bare number read as part of it: "LEVEL 1 2").
void AddLevelLabel(Transform* bar) {
  Image* levelBack =
      screen_parts::Rounded(40).Panel("LevelPanel", bar, {0, 0}, {470, 140}, {kDim.r, kDim.g, kDim.b, 0.88f});
  levelBack->SetRaycastTarget(false);
  auto* panel = levelBack->GetGameObject()->AddComponent<LevelPanel>();
  Transform* back = levelBack->GetTransform();
  panel->levelText = screenUi.Label("LevelText", back, {-70, 0}, {310, 120}, "LEVEL 1", 58);
  Image* nextChip = screen_parts::Rounded(30).Panel("NextChip", back, {162, 0}, {124, 112}, palette::kGold);
  nextChip->SetRaycastTarget(false);
  screenUi.Label("NextCaption", nextChip->GetTransform(), {0, 28}, {120, 40}, "NEXT", 26, palette::kInk);
  panel->levelNextText =
      screenUi.Label("LevelNextText", nextChip->GetTransform(), {0, -14}, {120, 70}, "2", 52, palette::kInk);
}

/// One row of the won card: an icon, what it is, and the count that runs up to it.
CountUpLabel* AddRewardRow(Transform* card, const char* name, float y, const std::string& caption,
                           std::shared_ptr<Sprite> icon) {
  RectTransform* row = screenUi.Rect(name, card, {0, y}, {720, 130});
  Icon("Icon", row, {-290, 0}, {110, 110}, std::move(icon));
  screenUi.Label("Caption", row, {-20, 0}, {400, 100}, caption, 50, kSoftWhite)
      ->SetAlignment(TextAnchor::MiddleLeft);
  auto* count = row->GetGameObject()->AddComponent<CountUpLabel>();
  count->label = screenUi.Label("Count", row, {250, 0}, {220, 120}, "+0", 88, palette::kGold);
  count->label->SetAlignment(TextAnchor::MiddleRight);
  return count;
}

}  // namespace

MainMenuWindow* BuildMainMenuTemplate() {
  auto* window = ScreenRoot<MainMenuWindow>("MainMenuWindow");
  Transform* root = window->GetTransform();
  screenUi.Backdrop(root, palette::kMenuBackground);
  // A soft light behind the title.
  Disc("Glow", root, {0, 420}, 1100, {1.0f, 1.0f, 1.0f, 0.06f});
  Disc("Glow", root, {0, 420}, 760, {1.0f, 1.0f, 1.0f, 0.05f});
  ShadowedLabel("Title", root, {0, 420}, {1000, 220}, "KORVO", 200, palette::kGold);
  screenUi.Label("Subtitle", root, {0, 250}, {1000, 90}, "tidy the tray", 56);
  Button* play = CaptionButton(screen_parts::Rounded(48), "PlayButton", root, {0, -350}, {620, 190},
                               palette::kGreen, "PLAY", 96);
  Face(*play)->GetGameObject()->AddComponent<PulseMotion>();
  auto* playButton = play->GetGameObject()->AddComponent<PlayButton>();
  ButtonHandler::Bind<PlayButton, &PlayButton::_StartFirstLevel>(*play, *playButton);
  // What the game is about, at a glance: three of a kind side by side in the tray.
  Image* tray = screen_parts::Rounded(36).Panel("Tray", root, {0, -720}, {760, 130}, kSlate);
  tray->SetRaycastTarget(false);
  const UiBuilder slots = screen_parts::Rounded(40);
  const std::shared_ptr<Sprite> star = Sprite::Create(MakeStarTexture(128));
  for (int i = 0; i < 7; ++i) {
    const glm::vec2 at(-300.0f + 100.0f * static_cast<float>(i), 0.0f);
    slots.Panel("Slot", tray->GetTransform(), at, {84, 84}, palette::kMenuBackground)
        ->SetRaycastTarget(false);
    if (i < 3) Icon("Star", tray->GetTransform(), at, {76, 76}, star);
  }
  // The level PLAY leads to, once a level system knows it.
  auto* level =
      screenUi.Rect("Level", root, {0, -520}, {600, 80})->GetGameObject()->AddComponent<LevelPanel>();
  level->levelText =
      screenUi.Label("LevelText", level->GetTransform(), {0, 0}, {600, 80}, "", 50, kSoftWhite);
  return window;
}

GamePlayWindow* BuildGamePlayTemplate() {
  auto* window = ScreenRoot<GamePlayWindow>("GamePlayWindow");
  window->GetGameObject()->AddComponent<LevelStarTally>();
  Transform* root = window->GetTransform();
  // Top bar: settings, the level label, restart.
  RectTransform* bar = screenUi.Rect("TopBar", root, {0, -110}, {1080, 160});
  bar->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
  bar->SetAnchoredPosition({0, -110});
  const UiBuilder buttons = screen_parts::Rounded(36);
  Button* settings = IconButton(buttons, "SettingsButton", bar, {-430, 0}, {140, 140}, kSlate,
                                screen_parts::IconSprite(MakeGearTexture(192)), 100);
  auto* settingsPanel = settings->GetGameObject()->AddComponent<SettingsPanel>();
  ButtonHandler::Bind<SettingsPanel, &SettingsPanel::_OpenSettingsPopUp>(*settings, *settingsPanel);
  AddLevelLabel(bar);
  Button* restart = IconButton(buttons, "RestartButton", bar, {430, 0}, {140, 140}, kOrange,
                               screen_parts::IconSprite(MakeRestartTexture(192)), 100);
  auto* restartButton = restart->GetGameObject()->AddComponent<RestartButton>();
  ButtonHandler::Bind<RestartButton, &RestartButton::_RestartLevel>(*restart, *restartButton);
  AddComboPanel(root);
  return window;
}

GameWonWindow* BuildGameWonTemplate() {
  auto* window = ScreenRoot<GameWonWindow>("GameWonWindow");
  Transform* root = window->GetTransform();
  window->backgroundImage = screenUi.Backdrop(root, kDim);
  // A tap anywhere but NEXT shows the counts' end values at once. The area is clear and apart from the
  // backdrop, so a press look the game gives every button never moves the backdrop's fade.
  RectTransform* skipArea = screenUi.Stretched("SkipArea", root);
  skipArea->GetGameObject()->AddComponent<Image>()->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
  Button* skip = skipArea->GetGameObject()->AddComponent<Button>();
  ButtonHandler::Bind<GameWonWindow, &GameWonWindow::_SkipCountUp>(*skip, *window);
  // The headline and the card of what was earned scale in together.
  RectTransform* content = screenUi.Rect("YouWin", root, {0, 60}, {1000, 1000});
  window->youWin = content;
  ShadowedLabel("Headline", content, {0, 400}, {1000, 240}, "YOU WIN!", 150, palette::kGold);
  Image* card = screen_parts::Rounded(48).Panel("Rewards", content, {0, -20}, {840, 560}, kEndCard);
  card->SetRaycastTarget(false);
  const std::shared_ptr<Sprite> star = Sprite::Create(MakeStarTexture(160));
  window->starsCountUp = AddRewardRow(card->GetTransform(), "Stars", 175, "STARS", star);
  window->timeBonusCountUp = AddRewardRow(card->GetTransform(), "TimeBonus", 40, "TIME BONUS", star);
  screenUi.Panel("Rule", card->GetTransform(), {0, -60}, {720, 4}, {1.0f, 1.0f, 1.0f, 0.15f})
      ->SetRaycastTarget(false);
  auto* next = screenUi.Rect("NextLevel", card->GetTransform(), {0, -170}, {720, 200})
                   ->GetGameObject()
                   ->AddComponent<LevelPanel>();
  screenUi.Label("Caption", next->GetTransform(), {0, 45}, {600, 60}, "UP NEXT", 40, kSoftWhite);
  next->levelText = screenUi.Label("LevelText", next->GetTransform(), {0, -30}, {600, 100}, "LEVEL 2", 76);
  for (float x : {-320.0f, 320.0f}) {
    GameObject* burst = GameObject::CreateTemplate("Particles");
    auto* rect = burst->AddComponent<RectTransform>();
    rect->SetParent(root, false);
    rect->SetAnchoredPosition({x, 460});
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
  Button* nextButton = CaptionButton(screen_parts::Rounded(48), "NextButton", root, {0, -380}, {620, 190},
                                     palette::kGreen, "NEXT", 96);
  Face(*nextButton)->GetGameObject()->AddComponent<PulseMotion>();
  window->nextButton = nextButton->GetTransform();
  ButtonHandler::Bind<GameWonWindow, &GameWonWindow::_NextButton>(*nextButton, *window);
  return window;
}

namespace {

/// Out of space: a full tray of seven slots.
GameObject* OutOfSpacePicture(Transform* card) {
  Image* space = screen_parts::Rounded(40).Panel("OutOfSpaceImage", card, {0, 0}, {780, 280}, kInset);
  space->SetRaycastTarget(false);
  Image* tray = screen_parts::Rounded(30).Panel("Tray", space->GetTransform(), {0, 35}, {740, 124}, kGrey);
  tray->SetRaycastTarget(false);
  const UiBuilder slots = screen_parts::Rounded(20);
  for (int i = 0; i < 7; ++i)
    slots
        .Panel("Slot", tray->GetTransform(), {-300.0f + 100.0f * static_cast<float>(i), 0}, {84, 84}, kOrange)
        ->SetRaycastTarget(false);
  screenUi.Label("Caption", space->GetTransform(), {0, -85}, {740, 70}, "OUT OF SPACE!", 52);
  return space->GetGameObject();
}

/// Out of time: a clock face with its hands at twelve.
GameObject* OutOfTimePicture(Transform* card) {
  Image* time = screen_parts::Rounded(40).Panel("OutOfTimeImage", card, {0, 0}, {780, 280}, kInset);
  time->SetRaycastTarget(false);
  Transform* face = time->GetTransform();
  Disc("Rim", face, {0, 40}, 170, palette::kWhite);
  Disc("Face", face, {0, 40}, 142, kScreenRed);
  const UiBuilder hands = screen_parts::Rounded(8);
  hands.Panel("Hand", face, {0, 72}, {16, 64}, palette::kWhite)->SetRaycastTarget(false);
  hands.Panel("Minute", face, {0, 62}, {12, 44}, palette::kWhite)->SetRaycastTarget(false);
  Disc("Pin", face, {0, 40}, 26, palette::kWhite);
  screenUi.Label("Caption", face, {0, -95}, {740, 70}, "OUT OF TIME!", 52);
  return time->GetGameObject();
}

}  // namespace

GameFailedWindow* BuildGameFailedTemplate() {
  auto* window = ScreenRoot<GameFailedWindow>("GameFailedWindow");
  Transform* root = window->GetTransform();
  window->backgroundImage = screenUi.Backdrop(root, kDim);
  // One card holds why the level ended, so the busy heap behind never mixes with the words.
  Image* card = screen_parts::Rounded(48).Panel("Card", root, {0, 40}, {920, 820}, kEndCard);
  card->SetRaycastTarget(false);
  Transform* content = card->GetTransform();
  window->youLose = ShadowedLabel("YouLose", content, {0, 300}, {900, 200}, "LEVEL FAILED", 110, kScreenRed)
                        ->GetTransform();
  auto* level =
      screenUi.Rect("Level", content, {0, 195}, {800, 80})->GetGameObject()->AddComponent<LevelPanel>();
  level->levelText =
      screenUi.Label("LevelText", level->GetTransform(), {0, 0}, {800, 80}, "", 56, kSoftWhite);
  window->infoText = screenUi.Label("InfoText", content, {0, 195}, {900, 80}, "", 56);
  window->outOfSpaceImage = Ref<GameObject>(OutOfSpacePicture(content));
  GameObject* time = OutOfTimePicture(content);
  window->outOfTimeImage = Ref<GameObject>(time);
  time->SetActive(false);
  screenUi.Label("Hint", content, {0, -220}, {900, 80}, "Give it another go!", 52, kSoftWhite);
  // Green like every button that moves the player on, with the restart arrow beside the word.
  Button* retry = screen_parts::ChunkyButton(screen_parts::Rounded(48), "RetryButton", root, {0, -420},
                                             {620, 190}, palette::kGreen);
  Transform* face = Face(*retry);
  Icon("Icon", face, {-195, 0}, {100, 100}, screen_parts::IconSprite(MakeRestartTexture(160)));
  screenUi.Label("Caption", face, {55, 0}, {400, 170}, "RETRY", 96);
  face->GetGameObject()->AddComponent<PulseMotion>();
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
  auto* window = ScreenRoot<ToastMessageWindow>("ToastMessageWindow");
  window->GetGameObject()->GetComponent<Canvas>()->sortingOrder = 50;
  RectTransform* area = screenUi.Rect("ToastArea", window->GetTransform(), {0, 300}, {1080, 160});
  area->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
  area->SetAnchoredPosition({0, 300});
  RectTransform* strip = screen_parts::Rounded(40)
                             .Panel("TextPanel", area, {0, 0}, {900, 130}, {0.08f, 0.08f, 0.10f, 0.85f})
                             ->GetRectTransform();
  auto* stripImage = strip->GetGameObject()->GetComponent<Image>();
  stripImage->SetRaycastTarget(false);  // a message never swallows a tap on the game
  auto* group = strip->GetGameObject()->AddComponent<CanvasGroup>();
  group->SetAlpha(0.0f);
  window->textCanvasGroup = group;
  window->textPanelRectTransform = strip;
  window->toastText = screenUi.Label("ToastText", strip, {0, 0}, {880, 120}, "", 56);
  return window;
}

}  // namespace korvo::game
