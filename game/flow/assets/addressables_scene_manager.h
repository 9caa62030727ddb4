#pragma once
// AddressablesSceneManager: scenes loaded and unloaded through the catalogue
// by key, with the bookkeeping of which keys are loaded or busy. A key is
// loaded at most once, and the last loaded scene is never unloaded. Loads
// and unloads are asynchronous tasks reporting progress every frame.
//
// The manager's state belongs to the current world.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/assets/asset_operation.h"
#include "engine/routine/task.h"
#include "engine/world/scene_manager.h"
#include "engine/world/world.h"

namespace korvo::game {

/// A scene the catalogue loaded; empty when a load was refused or failed.
struct SceneInstance {
  Ref<::korvo::Scene> scene;
  ::korvo::Scene* GetScene() const { return scene.Get(); }
  bool IsValid() const { return scene.Get() != nullptr; }
};

class AddressablesSceneManager : public WorldModule {
 public:
  using WorldModule::WorldModule;
  static AddressablesSceneManager& Current() { return World::Current().Module<AddressablesSceneManager>(); }

  /// Loads the key's scene; an empty instance when the key is loaded or loading already, or the load fails.
  static Task<SceneInstance> TryLoadSceneAsync(std::string addressablesKey, LoadSceneMode sceneMode,
                                               std::function<void(float)> percentageAction = {});
  /// Unloads the key's scene, unless it is not loaded or is the only one loaded.
  static Task<> UnloadSceneAsync(std::string addressablesKey,
                                 std::function<void(float)> percentageAction = {});
  /// Unloads every loaded key but exceptKey, one after another. Progress: 0 to 1 over all of them.
  static Task<> UnloadAllAdditiveScenesAsync(std::optional<std::string> exceptKey,
                                             std::function<void(float)> percentageAction = {});
  /// Ends when no scene load or unload is in progress.
  static Task<> WaitTillAllCurrentOperationsFinish();

  bool IsLoaded(const std::string& addressablesKey) const {
    return _loadedSceneDictionary.contains(addressablesKey);
  }
  bool IsBusy(const std::string& addressablesKey) const {
    return _currentOperations.contains(addressablesKey);
  }
  int LoadedCount() const { return static_cast<int>(_loadedSceneDictionary.size()); }
  int OperationCount() const { return static_cast<int>(_currentOperations.size()); }

 private:
  std::map<std::string, SceneInstance> _loadedSceneDictionary;
  std::map<std::string, std::shared_ptr<AssetOperation>> _currentOperations;
};

}  // namespace korvo::game
