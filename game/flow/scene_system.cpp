/*
 * Runs scene changes as routines that load scenes additively and records what they placed in
 * activeScenes, bottom slot first. LoadScene starts either SlotLoad directly or
 * SlotLoadWithWindow, which runs the same SlotLoad between showing and hiding the loading window.
 * The running loads share loadingOperations, so the callback of one load also waits for the
 * others. Separately, the scene manager's signals, connected from Initialize until DeInitialize,
 * are passed on as events.
 */
#include "game/flow/scene_system.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/routine/wait.h"
#include "engine/world/world.h"
#include "game/core/events/events.h"
#include "game/flow/level_system.h"

namespace korvo::game {

void SceneSystem::Initialize() {
  // Both handlers capture this, so the connections are kept as members for DeInitialize to drop.
  SceneManager& scenes = World::Current().Scenes();
  loadedConnection_ =
      scenes.sceneLoaded.Connect([this](Scene& scene, LoadSceneMode) { OnSceneLoaded(scene); });
  unloadedConnection_ = scenes.sceneUnloaded.Connect([this](Scene& scene) { OnSceneUnloaded(scene); });
}

void SceneSystem::DeInitialize() {
  loadedConnection_.Reset();
  unloadedConnection_.Reset();
}

void SceneSystem::OnBeforeFirstFrame() {
  SceneManager& scenes = World::Current().Scenes();
  for (const SceneReference& scene : permanentScenes)
    if (!IsSceneOpen(scene.ScenePath()) && IsSceneValid(scene.ScenePath()))
      scenes.LoadScene(scene.ScenePath(), LoadSceneMode::Additive);
  StartRoutine(*this, LoadFirstLevelAtEndOfFrame());
}

Routine SceneSystem::LoadFirstLevelAtEndOfFrame() {
  co_await WaitForEndOfFrame();
  if (LevelSystem* levels = Korvo::GetSystem<LevelSystem>()) levels->ConfigureAndLoadLevel();
}

// A scene that is still loading does not count as open, and one without a path can match by name
// only.
bool SceneSystem::IsSceneOpen(std::string_view sceneNameOrPath) const {
  for (Scene* scene : World::Current().Scenes().SearchableScenes()) {
    if (scene->Kind() != SceneKind::Regular || !scene->IsLoaded()) continue;
    if (scene->Name() == sceneNameOrPath || (!scene->Path().empty() && scene->Path() == sceneNameOrPath))
      return true;
  }
  return false;
}

bool SceneSystem::IsSceneValid(std::string_view sceneNameOrPath) const {
  return World::Current().Scenes().IsInBuildList(sceneNameOrPath);
}

void SceneSystem::LoadGameScene() {
  if (gameScenes.empty()) {
    Log::Error("SceneSystem has no game scenes");
    return;
  }
  LoadScene(gameScenes[0].ScenePath(), 0, LoadingType::InAndOut, nullptr);
}

// The name and callback are moved into the routine, which can outlive this call. Here and in the
// two routines, OnSceneLoaded means the callback parameter, which hides the method of that name.
void SceneSystem::LoadScene(std::string sceneName, int sceneOrderIndex, LoadingType loadingType,
                            std::function<void()> OnSceneLoaded) {
  if (loadingType == LoadingType::None)
    StartRoutine(*this, SlotLoad(std::move(sceneName), sceneOrderIndex, std::move(OnSceneLoaded)));
  else
    StartRoutine(*this, SlotLoadWithWindow(std::move(sceneName), sceneOrderIndex, loadingType,
                                           std::move(OnSceneLoaded)));
}

Routine SceneSystem::SlotLoad(std::string sceneName, int sceneOrderIndex,
                              std::function<void()> OnSceneLoaded) {
  if (!IsSceneValid(sceneName)) {
    Log::Warning("{} is not a valid scene!", sceneName);
    co_return;
  }
  SceneManager& scenes = World::Current().Scenes();
  // A negative index counts as slot 0. With activeScenes {A, B}, both open, index 0 unloads B,
  // then A, and leaves only the new scene; index 1 unloads B and gives {A, new}; index 2 unloads
  // nothing and appends.
  const auto slot = static_cast<size_t>(std::max(sceneOrderIndex, 0));
  // Replace the slot and every slot above it, last first, each completely.
  if (slot < activeScenes.size() && IsSceneOpen(activeScenes[slot])) {
    while (activeScenes.size() > slot) {
      std::shared_ptr<SceneOperation> unload = scenes.UnloadSceneAsync(activeScenes.back());
      activeScenes.pop_back();
      co_await WaitFor(unload);
    }
  }
  std::shared_ptr<SceneOperation> load = scenes.LoadSceneAsync(sceneName, LoadSceneMode::Additive);
  // Listed before the wait so that loads running at the same time see it and hold back their
  // callbacks until it is done.
  loadingOperations.push_back(load);
  co_await WaitFor(load);
  std::erase(loadingOperations, load);
  activeScenes.push_back(sceneName);
  if (MAKE_LAST_ADDITIVE_SCENE_ACTIVE)
    if (Scene* scene = scenes.GetSceneByPath(sceneName)) scenes.SetActiveScene(scene);
  // Other loads started meanwhile finish before anyone is told.
  co_await WaitUntil([this] {
    return std::all_of(loadingOperations.begin(), loadingOperations.end(),
                       [](const auto& operation) { return !operation || operation->IsDone(); });
  });
  if (OnSceneLoaded) OnSceneLoaded();
}

Routine SceneSystem::SlotLoadWithWindow(std::string sceneName, int sceneOrderIndex, LoadingType loadingType,
                                        std::function<void()> OnSceneLoaded) {
  // The loading window covers the load where one exists; without one the
  // appear and disappear steps finish at once.
  co_await WaitForEndOfFrame();
  const Ref<LoadingWindow> loadingWindow = GetOrCreateLoadingWindow();
  co_await AppearLoadingWindow(loadingWindow, loadingType);
  // The callback runs inside SlotLoad, so it is called before the window starts to disappear. An
  // invalid scene name ends SlotLoad early, and the window is still taken away.
  co_await SlotLoad(std::move(sceneName), sceneOrderIndex, std::move(OnSceneLoaded));
  co_await DisappearLoadingWindow(loadingWindow, loadingType);
}

// Entries of gameScenes must hold paths: a bare name, which IsSceneOpen accepts, does not match
// here.
bool SceneSystem::IsGameScene(const Scene& scene) const {
  return std::any_of(gameScenes.begin(), gameScenes.end(),
                     [&](const SceneReference& reference) { return reference.ScenePath() == scene.Path(); });
}

void SceneSystem::OnSceneLoaded(Scene& scene) {
  if (IsGameScene(scene))
    GameSceneLoadedEvent::Create(&scene).Send();
  else
    SceneLoadedEvent::Create(&scene).Send();
}

void SceneSystem::OnSceneUnloaded(Scene& scene) {
  if (IsGameScene(scene))
    GameSceneUnloadedEvent::Create(&scene).Send();
  else
    SceneUnloadedEvent::Create(&scene).Send();
}

}  // namespace korvo::game
