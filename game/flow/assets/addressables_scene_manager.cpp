/*
 * Loads and unloads catalogue scenes by key, as coroutines that poll their operation once per
 * frame. Each one checks the loaded and busy maps first, files its operation under the key as
 * busy, waits, then updates the loaded map and clears the busy entry. Unloading many scenes runs
 * the single unload in sequence, and the final wait watches the busy map alone.
 */
#include "game/flow/assets/addressables_scene_manager.h"

#include <vector>

#include "engine/assets/asset_catalogue.h"
#include "engine/core/log.h"
#include "engine/routine/wait.h"

namespace korvo::game {

namespace {
/// Reports the operation's progress every frame until it is done.
Task<> Progress(std::shared_ptr<AssetOperation> operation, std::function<void(float)> percentageAction) {
  while (!operation->IsDone()) {
    if (percentageAction) percentageAction(operation->Progress());
    co_await NextFrame();
  }
}
}  // namespace

Task<SceneInstance> AddressablesSceneManager::TryLoadSceneAsync(std::string addressablesKey,
                                                                LoadSceneMode sceneMode,
                                                                std::function<void(float)> percentageAction) {
  {
    AddressablesSceneManager& manager = Current();
    if (manager.IsLoaded(addressablesKey) || manager.IsBusy(addressablesKey)) {
      Log::Warning("Tried to load, loaded scene!");
      co_return SceneInstance{};
    }
  }
  std::shared_ptr<AssetOperation> operation =
      AssetCatalogue::Current().LoadSceneAsync(addressablesKey, sceneMode);
  // Filed before the wait, so a second call for this key during the load is refused by IsBusy.
  Current()._currentOperations[addressablesKey] = operation;
  co_await Progress(operation, percentageAction);

  // The world may have moved on while we waited: read the state again.
  AddressablesSceneManager& manager = Current();
  SceneInstance result;
  if (operation->Succeeded() && operation->GetScene()) {
    // A Single load replaces the scenes open before, so their keys go first and the count becomes
    // 1.
    if (sceneMode == LoadSceneMode::Single) manager._loadedSceneDictionary.clear();
    result.scene = Ref<::korvo::Scene>(operation->GetScene());
    manager._loadedSceneDictionary[addressablesKey] = result;
  } else {
    Log::Error("Failed to load scene at with de addressables key: {}", addressablesKey);
  }
  // Runs after a failure too, so the key can be tried again and WaitTillAllCurrentOperationsFinish
  // can end.
  manager._currentOperations.erase(addressablesKey);
  co_return result;
}

Task<> AddressablesSceneManager::UnloadSceneAsync(std::string addressablesKey,
                                                  std::function<void(float)> percentageAction) {
  {
    AddressablesSceneManager& manager = Current();
    // The last loaded scene stays: unloading it would leave nothing to show.
    if (!manager.IsLoaded(addressablesKey) || manager.LoadedCount() < 2 || manager.IsBusy(addressablesKey))
      co_return;
  }
  std::shared_ptr<AssetOperation> operation = AssetCatalogue::Current().UnloadSceneAsync(addressablesKey);
  Current()._currentOperations[addressablesKey] = operation;
  co_await Progress(operation, percentageAction);
  AddressablesSceneManager& manager = Current();
  manager._loadedSceneDictionary.erase(addressablesKey);
  manager._currentOperations.erase(addressablesKey);
}

Task<> AddressablesSceneManager::UnloadAllAdditiveScenesAsync(std::optional<std::string> exceptKey,
                                                              std::function<void(float)> percentageAction) {
  // The keys are copied because UnloadSceneAsync erases from the map while this loop is suspended.
  // Without an exceptKey every key is listed, but the last unload is refused: of three idle
  // scenes, one stays loaded.
  std::vector<std::string> keys;
  for (const auto& [key, scene] : Current()._loadedSceneDictionary)
    if (key != exceptKey) keys.push_back(key);
  const float count = static_cast<float>(keys.size());
  for (size_t index = 0; index < keys.size(); ++index) {
    // Maps one scene's progress to its share of the whole: with 4 keys, index 1 at 0.5 gives (1 +
    // 0.5) / 4 = 0.375.
    std::function<void(float)> overall;
    if (percentageAction)
      overall = [&percentageAction, index, count](float fraction) {
        percentageAction((static_cast<float>(index) + fraction) / count);
      };
    co_await UnloadSceneAsync(keys[index], overall);
  }
  // Needed because Progress stops reporting once an operation is done, and a refused unload
  // reports nothing.
  if (percentageAction && !keys.empty()) percentageAction(1.0f);
}

Task<> AddressablesSceneManager::WaitTillAllCurrentOperationsFinish() {
  co_await WaitUntil([] { return Current()._currentOperations.empty(); });
}

}  // namespace korvo::game
