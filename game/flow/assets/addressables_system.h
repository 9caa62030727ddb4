#pragma once
// AddressablesSystem: the framework's door to the asset and scene catalogue.
// Asset loads go through AddressablesAssetManager (held until released),
// scene loads through AddressablesSceneManager. No code of the game uses it
// yet; it is there for content that loads on demand.
//
//   system->LoadAssetAsync<AssetReferenceMaterial, std::shared_ptr<Material>>(
//       reference, [](std::shared_ptr<Material> material) { ... });
//   co_await system->LoadSceneAsync("bonus", LoadSceneMode::Additive);
#include <functional>
#include <string>
#include <vector>

#include "game/core/base_system.h"
#include "game/flow/assets/addressables_asset_manager.h"
#include "game/flow/assets/addressables_scene_manager.h"
#include "game/flow/assets/asset_reference.h"
#include "game/flow/assets/component_reference.h"

namespace korvo::game {

class AddressablesSystem : public BaseSystem<AddressablesSystem> {
 public:
  /// One asset by reference; completionCallback gets the result (empty on failure).
  template <class T, class U>
  void LoadAssetAsync(T& assetReference, std::function<void(U)> completionCallback,
                      PercentageAction percentageAction = {}) {
    AddressablesAssetManager::LoadAssetAsync<T, U>(assetReference, std::move(completionCallback),
                                                   std::move(percentageAction));
  }
  /// Every asset of a key collection; completionCallback gets them in key order (none on failure).
  template <class T, class U>
  void LoadAssetAsync(const T& keys, std::function<void(std::vector<U>)> completionCallback,
                      MergeMode mergeMode, PercentageAction percentageAction) {
    AddressablesAssetManager::LoadAssetAsync<T, U>(keys, std::move(completionCallback), mergeMode,
                                                   std::move(percentageAction));
  }
  template <class U>
  void LoadAssetsFromLocationsAsync(const std::vector<ResourceLocation>& locations,
                                    std::function<void(std::vector<U>)> completionCallback,
                                    PercentageAction percentageAction = {}) {
    AddressablesAssetManager::LoadAssetsFromLocationsAsync<U>(locations, std::move(completionCallback),
                                                              std::move(percentageAction));
  }
  /// Locations of a key collection's assets, of the type when one is given (null: any type).
  template <class T, class U>
  void LoadResourceLocationsAsync(const T& keys, MergeMode mergeMode, const std::type_info* type,
                                  std::function<void(U)> completionCallback,
                                  PercentageAction percentageAction = {}) {
    AddressablesAssetManager::LoadResourceLocationsAsync<T, U>(
        keys, mergeMode, type, std::move(completionCallback), std::move(percentageAction));
  }
  /// The location of a reference's asset, of the type when one is given (null: any type).
  template <class T, class U>
  void LoadResourceLocationsAsync(const T& assetReference, const std::type_info* type,
                                  std::function<void(U)> completionCallback,
                                  PercentageAction percentageAction = {}) {
    AddressablesAssetManager::LoadResourceLocationsAsync<T, U>(
        assetReference, type, std::move(completionCallback), std::move(percentageAction));
  }

  template <class T>
  void ReleaseLoadedTargetAsset(const T& asset) {
    AddressablesAssetManager::ReleaseLoadedTargetAsset(asset);
  }
  template <class T>
  void ReleaseLoadedTargetAssets(const T& asset) {
    AddressablesAssetManager::ReleaseLoadedTargetAssets(asset);
  }
  void ReleaseAllLoadedAssets() { AddressablesAssetManager::ReleaseAllLoadedAssets(); }

  Task<SceneInstance> LoadSceneAsync(std::string addressablesKey, LoadSceneMode sceneMode,
                                     PercentageAction percentageAction = {});
  Task<> UnloadSceneAsync(std::string addressablesKey, PercentageAction percentageAction = {});
  Task<> UnloadAllAddtiveScenesAsync(PercentageAction percentageAction = {});
  /// Calls back once no scene operation and no asset load is in progress.
  Task<> WaitTillAllCurrentOperationsFinish(std::function<void()> completionCallback);
};

}  // namespace korvo::game
