/*
 * Passes scene loads and unloads on to AddressablesSceneManager and returns its tasks unchanged,
 * so refusals and progress reach the caller as the manager gives them. The combined wait is a
 * coroutine of its own, covering scene operations and then asset loads.
 */
#include "game/flow/assets/addressables_system.h"

#include "engine/routine/wait.h"

namespace korvo::game {

Task<SceneInstance> AddressablesSystem::LoadSceneAsync(std::string addressablesKey, LoadSceneMode sceneMode,
                                                       PercentageAction percentageAction) {
  return AddressablesSceneManager::TryLoadSceneAsync(std::move(addressablesKey), sceneMode,
                                                     std::move(percentageAction));
}

Task<> AddressablesSystem::UnloadSceneAsync(std::string addressablesKey, PercentageAction percentageAction) {
  return AddressablesSceneManager::UnloadSceneAsync(std::move(addressablesKey), std::move(percentageAction));
}

Task<> AddressablesSystem::UnloadAllAddtiveScenesAsync(PercentageAction percentageAction) {
  // No key is excepted here, yet the manager still keeps the last loaded scene.
  return AddressablesSceneManager::UnloadAllAdditiveScenesAsync(std::nullopt, std::move(percentageAction));
}

namespace {
// Static, so the task holds nothing of the system.
Task<> WaitForAll(std::function<void()> completionCallback) {
  co_await AddressablesSceneManager::WaitTillAllCurrentOperationsFinish();
  // Checked only after the scene wait ends, so asset loads started during that wait are waited for
  // too.
  co_await WaitUntil([] { return AddressablesAssetManager::Current().CurrentOperations.empty(); });
  if (completionCallback) completionCallback();
}
}  // namespace

Task<> AddressablesSystem::WaitTillAllCurrentOperationsFinish(std::function<void()> completionCallback) {
  return WaitForAll(std::move(completionCallback));
}

}  // namespace korvo::game
