#pragma once
// BaseLevelController<T>: loads levels of the data class T. A load covers the
// screen with the loading window (not on the first load of T in a run),
// lets the previous controller remove its content, frees memory, announces
// the unload, reloads the level's scene into slot 0, creates the content,
// announces the level and uncovers the screen:
//
//   LoadLevel -> load routine:   appear window, previous->UnLoad..., CleanMemory,
//                                LevelUnLoaded, one frame, SceneSystem::LoadScene
//   scene loaded -> OnSceneLevelLoaded: LoadLevelAssetsAndConfiguration,
//                                LevelLoaded, disappear window (not awaited)
//
// Controllers are components under the level system's object, which picks
// one by the exact class a level names; concrete controllers register their
// class with ClassRegistry so that stored names resolve.
#include <concepts>
#include <memory>
#include <string>

#include "engine/routine/routine.h"
#include "engine/routine/wait.h"
#include "engine/world/component.h"
#include "engine/world/object.h"
#include "game/core/class_registry.h"
#include "game/core/korvo.h"
#include "game/device/app_system.h"
#include "game/flow/i_level.h"
#include "game/flow/i_level_controller.h"
#include "game/flow/level_controller_session_flag.h"
#include "game/flow/level_system.h"
#include "game/flow/loading_apperable.h"
#include "game/flow/loading_type.h"
#include "game/flow/scene_reference.h"
#include "game/flow/scene_system.h"

namespace korvo::game {

namespace level_controller {
/// gameScenes[0] of the scene system; empty when it lists none.
::korvo::game::SceneReference FirstGameScene(const SceneSystem* sceneSystem);
/// Logs that a controller was handed a level it cannot load.
void ReportWrongLevelClass(const std::string& controllerName, const std::string& expectedClass,
                           const ILevel* level);
/// Logs that a controller has no scene to load a level in.
void ReportNoScene(const std::string& controllerName);
}  // namespace level_controller

template <class T>
requires std::derived_from<T, ILevel>
class BaseLevelController : public Component, public ILoadingApperable, public ILevelController {
 public:
  BaseLevelController() = default;
  /// A copy loads nothing yet: it starts without a level and fetches the systems again.
  BaseLevelController(const BaseLevelController& other) : Component(other) {}

  // Fields in order.
  /// The first load of a run (per data class) does not fade the loading window in.
  static constexpr bool USE_FIRSTOPEN = true;
  /// Set at the start of every run, cleared by the first LoadLevel of T.
  static inline SessionFirstOpenFlag<T> sessionFirstOpen;
  /// The level being loaded or played.
  std::shared_ptr<T> currentLevel;

  /// The scene a level is played in; none in the base.
  virtual ::korvo::game::SceneReference SceneReference() const { return {}; }

  /// Keeps the level (it must be a T) and starts the load routine.
  void LoadLevel(std::shared_ptr<ILevel> level, ILevelController* previousLevelController) override;
  /// Creates the level's content; the base waits one frame.
  Routine LoadLevelAssetsAndConfiguration() override { co_await NextFrame(); }
  /// Removes the level's content; the base waits one frame.
  Routine UnLoadLevelAssetsAndConfiguration() override { co_await NextFrame(); }

  void OnCreated() override { Initialize(); }

 protected:
  /// One-time set-up when the component is created; empty in the base.
  virtual void Initialize() {}
  /// The scene system calls this once the level's scene has loaded.
  void OnSceneLevelLoaded();

  SceneSystem* GetSceneSystem() const;
  LevelSystem* GetLevelSystem() const;

 private:
  /// `previousAlive` tells whether the previous controller still exists when its turn comes.
  Routine LoadRoutine(LoadingType loadingType, ILevelController* previousLevelController,
                      RefBase previousAlive);
  Routine SceneLevelLoadedRoutine();

  mutable Ref<SceneSystem> _sceneSystem;
  mutable Ref<LevelSystem> _levelSystem;
};

// ---- templates -------------------------------------------------------------

template <class T>
requires std::derived_from<T, ILevel>
void BaseLevelController<T>::LoadLevel(std::shared_ptr<ILevel> level,
                                       ILevelController* previousLevelController) {
  std::shared_ptr<T> typed = std::dynamic_pointer_cast<T>(level);
  if (!typed) {
    level_controller::ReportWrongLevelClass(Name(), ClassRegistry::Of<T>().shortName, level.get());
    return;
  }
  currentLevel = std::move(typed);
  RefBase previousAlive(dynamic_cast<const Object*>(previousLevelController));
  if (USE_FIRSTOPEN && sessionFirstOpen) {
    StartRoutine(*this, LoadRoutine(LoadingType::None, previousLevelController, std::move(previousAlive)));
    sessionFirstOpen = false;
  } else {
    StartRoutine(*this, LoadRoutine(LoadingType::InOnly, previousLevelController, std::move(previousAlive)));
  }
}

template <class T>
requires std::derived_from<T, ILevel> Routine BaseLevelController<T>::LoadRoutine(
    LoadingType loadingType, ILevelController* previousLevelController, RefBase previousAlive) {
  co_await AppearLoadingWindow(GetOrCreateLoadingWindow(), loadingType);
  // The previous controller may have gone while the window faded in.
  if (previousLevelController && previousAlive.IsAlive())
    co_await previousLevelController->UnLoadLevelAssetsAndConfiguration();
  if (AppSystem* app = Korvo::GetSystem<AppSystem>()) co_await app->CleanMemory();
  if (LevelSystem* levels = GetLevelSystem()) levels->LevelUnLoaded();
  co_await NextFrame();

  const std::string scenePath = SceneReference().ScenePath();
  SceneSystem* scenes = GetSceneSystem();
  if (scenePath.empty() || !scenes) {
    level_controller::ReportNoScene(Name());
    co_return;
  }
  // The scene system may call back after this controller is gone.
  scenes->LoadScene(scenePath, 0, LoadingType::None, [self = Ref<BaseLevelController>(this)] {
    if (self) self->OnSceneLevelLoaded();
  });
}

template <class T>
requires std::derived_from<T, ILevel>
void BaseLevelController<T>::OnSceneLevelLoaded() { StartRoutine(*this, SceneLevelLoadedRoutine()); }

template <class T>
requires std::derived_from<T, ILevel> Routine BaseLevelController<T>::SceneLevelLoadedRoutine() {
  co_await LoadLevelAssetsAndConfiguration();
  if (LevelSystem* levels = GetLevelSystem()) levels->LevelLoaded(currentLevel.get());
  // Not awaited: the level is playable while the cover fades away.
  StartRoutine(*this, DisappearLoadingWindow(GetOrCreateLoadingWindow(), LoadingType::OutOnly));
}

template <class T>
requires std::derived_from<T, ILevel> SceneSystem* BaseLevelController<T>::GetSceneSystem() const {
  if (!_sceneSystem) _sceneSystem = Korvo::GetSystem<SceneSystem>();
  return _sceneSystem.Get();
}

template <class T>
requires std::derived_from<T, ILevel> LevelSystem* BaseLevelController<T>::GetLevelSystem() const {
  if (!_levelSystem) _levelSystem = Korvo::GetSystem<LevelSystem>();
  return _levelSystem.Get();
}

}  // namespace korvo::game
