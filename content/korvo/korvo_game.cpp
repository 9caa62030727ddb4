/*
 * Hands the scene manager a builder for each scene path of the game. The boot builder makes the
 * systems, fills their lists of states, windows, pop-ups and levels, and names which scenes stay
 * and which one holds a level. The main builder makes what has to outlive a level, such as the
 * HUD, the canvases and the spawner. The game builder makes the camera, the light and the shadow
 * settings anew for every load. The flow-test scene shares the boot builder and differs only in
 * its path and its source of levels.
 */
#include "content/korvo/korvo_game.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>

#include "content/items/bowl.h"
#include "content/items/match_layout.h"
#include "content/korvo/game_audio_wiring.h"
#include "content/korvo/hud.h"
#include "content/korvo/level_files.h"
#include "content/korvo/level_recipes.h"
#include "content/korvo/loading_screens.h"
#include "content/korvo/main_menu.h"
#include "content/korvo/match_level_spawner.h"
#include "content/korvo/placeholder_level.h"
#include "content/korvo/start_level.h"
#include "content/ui/cursor_templates.h"
#include "content/ui/feedback_templates.h"
#include "content/ui/screen_templates.h"
#include "content/ui/settings_template.h"
#include "content/ui/tutorial_templates.h"
#include "engine/physics/layers.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_builder.h"
#include "engine/world/game_object.h"
#include "engine/world/scene_manager.h"
#include "game/audio/haptic_manager.h"
#include "game/core/korvo.h"
#include "game/device/app_system.h"
#include "game/device/camera_system.h"
#include "game/device/game_play_pool_system.h"
#include "game/device/input_canvas.h"
#include "game/device/input_system.h"
#include "game/device/time_scale_system.h"
#include "game/economy/score_system.h"
#include "game/flow/all_levels.h"
#include "game/flow/assets/addressables_system.h"
#include "game/flow/bonus_level_controller.h"
#include "game/flow/custom_level_controller.h"
#include "game/flow/default_level_controller.h"
#include "game/flow/game_state_system.h"
#include "game/flow/level_spawn_manager.h"
#include "game/flow/level_system.h"
#include "game/flow/scene_system.h"
#include "game/match/combo_system.h"
#include "game/match/star_system.h"
#include "game/publishing/framework_system.h"
#include "game/publishing/publishing_settings.h"
#include "game/publishing/rate_us_handler.h"
#include "game/publishing/remote_configuration_system.h"
#include "game/save/save_system.h"
#include "game/screens/state_window_hooks.h"
#include "game/ui/cursor/finger_cursor_controller.h"
#include "game/ui/feedback/feedback_system.h"
#include "game/ui/pop_up_system.h"
#include "game/ui/settings/settings_pop_up.h"
#include "game/ui/static_main_canvas.h"
#include "game/ui/tutorials/tutorial_system.h"
#include "game/ui/window_system.h"

namespace korvo::content {
namespace {

/// Twelve levels: the first ten, then the two the game loops through.
constexpr int kLevelCount = 12;
constexpr Color kSky{0.53f, 0.71f, 0.86f, 1.0f};

// Makes a new set of states on every call. Four of the six get the hooks of a window: the main
// menu, the game play, the win and the fail window. Ready and paused stay as constructed, so they
// name no window here.
std::vector<std::shared_ptr<game::BaseGameState>> MakeGameStates() {
  auto initial = std::make_shared<game::GameInitialState>();
  initial->window = game::WindowHooksFor<game::MainMenuWindow>();
  auto playing = std::make_shared<game::GamePlayingState>();
  playing->window = game::WindowHooksFor<game::GamePlayWindow>();
  auto won = std::make_shared<game::GameWonState>();
  won->window = game::WindowHooksFor<game::GameWonWindow>();
  auto failed = std::make_shared<game::GameFailedState>();
  failed->window = game::WindowHooksFor<game::GameFailedWindow>();
  return {initial, std::make_shared<game::GameReadyState>(),
          playing, std::make_shared<game::GamePausedState>(),
          won,     failed};
}

template <class T>
T* AddSystem(Scene& scene, const char* name) {
  return GameObject::Create(name, scene)->AddComponent<T>();
}

using LevelsFactory = std::function<std::shared_ptr<game::AllLevels>()>;

// Fits the placeholder maker to LevelsFactory, which takes no arguments. Twelve levels fill
// positions 0 to 11, which also meets the eleven that kFewestLevels asks of a level folder.
std::shared_ptr<game::AllLevels> PlaceholderLevels() { return MakePlaceholderLevels(kLevelCount); }

// Runs the factory here, so the levels are made while the boot scene is built and not at
// registration. The controllers then go on objects of their own under the LevelSystem's transform.
void AddLevelSystem(Scene& scene, const LevelsFactory& makeLevels) {
  auto* levels = AddSystem<game::LevelSystem>(scene, "LevelSystem");
  levels->allLeves = makeLevels();
  Transform* parent = levels->GetTransform();
  auto controller = [&](auto* added) { added->GetTransform()->SetParent(parent, false); };
  controller(
      GameObject::Create("DefaultLevelController", scene)->AddComponent<game::DefaultLevelController>());
  controller(GameObject::Create("CustomLevelController", scene)->AddComponent<game::CustomLevelController>());
  controller(GameObject::Create("BonusLevelController", scene)->AddComponent<game::BonusLevelController>());
}

// `ownPath` must be the path this builder is registered under, because it goes into the list of
// permanent scenes: a run started from the flow test has to keep that scene, not the boot scene.
void BuildBootScene(Scene& scene, const char* ownPath, const LevelsFactory& makeLevels,
                    const GameSettings& settings) {
  // Has no scene, unlike `live` further down: its window goes into the prefab list, not into the
  // boot scene.
  const UiBuilder templates;
  GameObject::Create("Korvo", scene)->AddComponent<game::Korvo>();

  // Created in execution-priority order whatever the order here.
  AddSystem<game::AppSystem>(scene, "AppSystem")->appSettings = std::make_shared<game::AppSettings>();
  AddSystem<game::SaveSystem>(scene, "SaveSystem");
  auto* states = AddSystem<game::GameStateSystem>(scene, "GameStateSystem");
  states->gameStates = MakeGameStates();
  AddLevelSystem(scene, makeLevels);
  // Tests whether a position was given, not its value, so 0 is a valid start. Without one no
  // StartLevel object exists.
  if (settings.startLevel) AddSystem<StartLevel>(scene, "StartLevel")->position = *settings.startLevel;
  auto* scenes = AddSystem<game::SceneSystem>(scene, "SceneSystem");
  scenes->permanentScenes = {{ownPath}, {kMainScenePath}};
  scenes->gameScenes = {{kGameScenePath}};
  auto* windows = AddSystem<game::WindowSystem>(scene, "WindowSystem");
  windows->windowPrefabs = {BuildMainMenu(),
                            game::BuildGamePlayTemplate(),
                            game::BuildGameWonTemplate(),
                            game::BuildGameFailedTemplate(),
                            game::BuildToastMessageTemplate(),
                            BuildLoadingWindow(templates)};
  auto* popUps = AddSystem<game::PopUpSystem>(scene, "PopUpSystem");
  popUps->popupPrefabs = {game::BuildSettingsPopUpTemplate(settings.privacyPolicyUrl)};
  AddSystem<game::CameraSystem>(scene, "CameraSystem");
  AddSystem<game::InputSystem>(scene, "InputSystem");
  AddSystem<game::TimeScaleSystem>(scene, "TimeScaleSystem");
  AddSystem<game::GamePlayPoolSystem>(scene, "GamePlayPoolSystem");
  AddSystem<game::ComboSystem>(scene, "ComboSystem");
  AddSystem<game::StarSystem>(scene, "StarSystem");
  auto* tutorials = AddSystem<game::TutorialSystem>(scene, "TutorialSystem");
  tutorials->handTutorialPrefabs = game::BuildTutorialTemplates();

  AddSystem<game::ScoreSystem>(scene, "ScoreSystem");
  AddSystem<game::FeedbackSystem>(scene, "FeedbackSystem")->feedbackPrefabs = game::BuildFeedbackTemplates();
  AddSystem<game::RemoteConfigurationSystem>(scene, "RemoteConfigurationSystem");
  // Set before the FrameworkSystem is added, so the shared settings already hold this run's value
  // if the system reads them as it is created.
  game::PublishingSettings::Current().developmentRun = settings.developmentRun;
  AddSystem<game::FrameworkSystem>(scene, "FrameworkSystem");
  AddSystem<game::AddressablesSystem>(scene, "AddressablesSystem");

  const GameAudio audio = MakeGameAudio();
  AddAudioSystems(scene, audio);
  // Every button and switch clicks; every button gives under the finger.
  for (const auto& prefab : windows->windowPrefabs) DecorateControls(*prefab->GetGameObject(), audio);
  // These loops change the templates themselves, so they must come after the three lists are
  // filled: a template added later would stay without the decoration.
  for (const auto& prefab : popUps->popupPrefabs) DecorateControls(*prefab->GetGameObject(), audio);
  for (const auto& prefab : tutorials->handTutorialPrefabs) DecorateControls(*prefab->GetGameObject(), audio);

  // The first load of a run does not fade the cover in: it is up, opaque, from the start.
  const UiBuilder live(&scene);
  // A second loading window, this time in the scene itself; the one in windowPrefabs is only a
  // template. Built after the loops, it gets no decoration from them.
  BuildLoadingWindow(live);
  BuildGameOpenLoading(live);
}

/// Orthographic and far from the level, drawing nothing but the canvases put on it.
Camera* BuildUiCamera(Scene& scene) {
  GameObject* object = GameObject::Create("UI Camera", scene);
  object->SetTag("UICamera");
  object->GetTransform()->SetPosition({0.0f, 0.0f, -2000.0f});
  Camera* camera = object->AddComponent<Camera>();
  camera->projection = CameraProjection::Orthographic;
  camera->orthographicSize = 10.0f;
  // Clears only depth, so the colour already drawn stays and the HUD lies over the level picture.
  camera->clearFlags = CameraClearFlags::Depth;
  camera->depth = 1.0f;
  camera->cullingMask = 0;
  return camera;
}

// What is built here must not depend on the objects of one level, since the game scene is replaced
// while this scene stays.
void BuildMainScene(Scene& scene, const GameSettings& settings) {
  if (settings.fingerCursor)
    GameObject::Instantiate(game::BuildFingerCursorTemplate()->GetGameObject());  // lives as long as the game
  const UiBuilder ui(&scene);
  // Here, not in the game scene: camera-space canvases keep it across level loads.
  BuildHud(scene, BuildUiCamera(scene));
  GameObject* canvasObject = ui.CanvasRoot("MainCanvas");
  canvasObject->GetComponent<Canvas>()->sortingOrder = 10;  // pop-ups cover the screens
  canvasObject->AddComponent<game::StaticMainCanvas>();
  ui.Stretched("SafeArea", canvasObject->GetTransform())->GetGameObject()->AddComponent<SafeAreaFitter>();

  GameObject* inputCanvas = ui.CanvasRoot("InputCanvas");
  inputCanvas->AddComponent<game::InputCanvas>();

  GameObject::Create("Music", scene)->AddComponent<MusicStarter>();

  // Here, not in the game scene: the level controller keeps the spawners it
  // found on first use, and the game scene is replaced on every level load.
  GameObject::Create("LevelSpawnManager", scene)->AddComponent<MatchLevelSpawner>();
}

// Runs again for every level, so nothing that has to last may be put here. The renderer settings
// belong to the world, not the scene, but each run writes the same values again.
void BuildGameScene(Scene& scene) {
  GameObject* cameraObject = GameObject::Create("Main Camera", scene);
  cameraObject->SetTag("MAINCamera");
  Camera* camera = cameraObject->AddComponent<Camera>();
  PlaceMatchCamera(*camera);
  camera->backgroundColor = kSky;
  camera->cullingMask &= ~LayerBit(7);  // the goal pictures' layer

  GameObject::Create("HapticManager", scene)->AddComponent<game::HapticManager>();
  GameObject::Create("RateUsHandler", scene)->AddComponent<game::RateUsHandler>();

  GameObject* sun = GameObject::Create("Directional Light", scene);
  sun->GetTransform()->SetEulerAngles({55.0f, -30.0f, 0.0f});
  sun->AddComponent<Light>();
  // Without a world the light is still made, and only the shadow settings are skipped.
  if (World* world = World::CurrentOrNull()) {
    RenderSettings& settings = world->Module<Renderer>().settings;
    settings.shadows = true;
    settings.shadowDistance = 24.0f;
    // The map covers the bowl and what stands in it, not the whole view: its pixels go where shadows show.
    const BowlShape bowl;
    // The farthest the rim reaches from the middle of the bowl, taking the longer floor radius
    // because the bowl need not be round. Radii of 4 and 3 with a spread of 1 and a rim of 0.5
    // would give 5.5.
    const float reach = std::max(bowl.floorRadii.x, bowl.floorRadii.y) + bowl.wallSpread + bowl.rimWidth;
    // Centred halfway up the wall, with 0.5 added to the reach as a margin; a reach of 5.5 would
    // give 6.
    settings.shadowFocus = glm::vec4(0.0f, bowl.wallRise * 0.5f, 0.0f, reach + 0.5f);
  }
}

}  // namespace

// The builders run later, after this call's parameter is gone, so each lambda that needs the
// settings keeps its own copy. Changing the caller's settings afterwards has no effect on the
// scenes.
void RegisterKorvoGame(SceneManager& scenes, GameSettings settings) {
  scenes.AddToBuildList(kBootScenePath, [settings](Scene& scene) {
    const std::filesystem::path folder =
        settings.levelsFolder.empty() ? DefaultLevelFolder() : settings.levelsFolder;
    BuildBootScene(
        scene, kBootScenePath, [folder] { return MakeAuthoredLevels(folder); }, settings);
  });
  scenes.AddToBuildList(kFlowTestScenePath, [settings](Scene& scene) {
    BuildBootScene(scene, kFlowTestScenePath, PlaceholderLevels, settings);
  });
  scenes.AddToBuildList(kMainScenePath, [settings](Scene& scene) { BuildMainScene(scene, settings); });
  scenes.AddToBuildList(kGameScenePath, BuildGameScene);
  RegisterMainMenuScene(scenes);
}

}  // namespace korvo::content
