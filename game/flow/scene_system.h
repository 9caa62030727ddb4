#pragma once
// SceneSystem: loads the permanent scenes once at start-up and the game scene
// for every level through numbered slots, turns the engine's scene
// notifications into events, and asks for the first level at the end of its
// first frame.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/signal.h"
#include "engine/routine/routine.h"
#include "engine/world/scene_manager.h"
#include "game/core/base_system.h"
#include "game/flow/loading_apperable.h"
#include "game/flow/loading_type.h"
#include "game/flow/scene_reference.h"

namespace korvo::game {

class ISceneSystem {
 public:
  virtual ~ISceneSystem() = default;
  virtual const std::vector<SceneReference>& GameScenes() const = 0;
  virtual void LoadScene(std::string sceneName, int sceneOrderIndex, LoadingType loadingType,
                         std::function<void()> OnSceneLoaded) = 0;
  virtual bool IsSceneOpen(std::string_view sceneNameOrPath) const = 0;
  virtual bool IsSceneValid(std::string_view sceneNameOrPath) const = 0;
};

class SceneSystem : public BaseSystem<SceneSystem>, public ISceneSystem, public ILoadingApperable {
 public:
  int ExecutionPriority() const override { return 999; }

  /// Whether each scene loaded here becomes the active scene (which receives new objects).
  static constexpr bool MAKE_LAST_ADDITIVE_SCENE_ACTIVE = true;
  std::vector<SceneReference> permanentScenes;
  /// gameScenes[0] is the scene every level is played in.
  std::vector<SceneReference> gameScenes;

  const std::vector<SceneReference>& GameScenes() const override { return gameScenes; }
  /// Replaces the scenes from the slot up with the scene, then calls back (may be empty).
  void LoadScene(std::string sceneName, int sceneOrderIndex, LoadingType loadingType,
                 std::function<void()> OnSceneLoaded) override;
  bool IsSceneOpen(std::string_view sceneNameOrPath) const override;
  bool IsSceneValid(std::string_view sceneNameOrPath) const override;
  void LoadGameScene();

  /// Scene names or paths loaded into slots, slot 0 first.
  const std::vector<std::string>& ActiveScenes() const { return activeScenes; }
  size_t LoadingOperationCount() const { return loadingOperations.size(); }

  void Initialize() override;
  void DeInitialize() override;
  void OnBeforeFirstFrame() override;

 private:
  Routine SlotLoad(std::string sceneName, int sceneOrderIndex, std::function<void()> OnSceneLoaded);
  Routine SlotLoadWithWindow(std::string sceneName, int sceneOrderIndex, LoadingType loadingType,
                             std::function<void()> OnSceneLoaded);
  Routine LoadFirstLevelAtEndOfFrame();
  bool IsGameScene(const Scene& scene) const;
  void OnSceneLoaded(Scene& scene);
  void OnSceneUnloaded(Scene& scene);

  std::vector<std::shared_ptr<SceneOperation>> loadingOperations;
  std::vector<std::string> activeScenes;
  Connection loadedConnection_;
  Connection unloadedConnection_;
};

}  // namespace korvo::game
