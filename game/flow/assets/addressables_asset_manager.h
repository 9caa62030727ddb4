#pragma once
// AddressablesAssetManager: loads catalogue assets by reference or by key
// collection and keeps every finished handle (failed loads too) in a holder
// of its key type, so that ReleaseAllLoadedAssets can give everything back. A
// second load of a reference that is still held fails when it completes: it
// logs the duplicate key, gives its handle back and calls nobody back. Each load reports
// its progress every frame from a routine on the shared runner; its
// bookkeeping and callback run when the catalogue completes it, so stopping
// the shared routines (the ready state does) cannot strand a load.
//
// The manager's state belongs to the current world (each test has its own).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset_catalogue.h"
#include "engine/routine/task.h"
#include "engine/world/world.h"
#include "game/flow/assets/asset_reference.h"
#include "game/flow/assets/asset_results.h"
#include "game/flow/assets/operation_handle_holders.h"
#include "game/flow/assets/resource_location.h"

namespace korvo::game {

using PercentageAction = std::function<void(float)>;

class AddressablesAssetManager : public WorldModule {
 public:
  using WorldModule::WorldModule;
  static AddressablesAssetManager& Current() { return World::Current().Module<AddressablesAssetManager>(); }

  /// Holders of handles keyed by asset reference.
  std::vector<IReleaseableAsyncOperationHandleHolder<>*> OperationHolderDictionaryListAssetReferance;
  /// Holders of handles keyed by key collection.
  std::vector<IReleaseableAsyncOperationHandleHolder<>*> OperationHolderDictionaryListIEnumarable;
  /// Loads started and not yet finished.
  std::vector<std::shared_ptr<AssetOperation>> CurrentOperations;

  /// One asset by reference (T an AssetReference or ComponentReference); U is
  /// std::shared_ptr<Asset>, or Component* for a template's component.
  template <class T, class U>
  static void LoadAssetAsync(T& assetReference, std::function<void(U)> completionCallback,
                             PercentageAction percentageAction = {});
  /// Every asset for a key collection (T: std::vector<std::string> or of ResourceLocation).
  template <class T, class U>
  static void LoadAssetAsync(const T& keys, std::function<void(std::vector<U>)> completionCallback,
                             MergeMode mergeMode, PercentageAction percentageAction);
  template <class U>
  static void LoadAssetsFromLocationsAsync(const std::vector<ResourceLocation>& locations,
                                           std::function<void(std::vector<U>)> completionCallback,
                                           PercentageAction percentageAction = {}) {
    LoadAssetAsync<std::vector<ResourceLocation>, U>(locations, std::move(completionCallback),
                                                     MergeMode::Union, std::move(percentageAction));
  }
  /// The catalogue locations of a key collection (T: std::vector<std::string>
  /// or of ResourceLocation), on the next frame; with a type (null: any), only
  /// locations of assets of that type. U is built from the list of locations.
  template <class T, class U>
  static void LoadResourceLocationsAsync(const T& keys, MergeMode mergeMode, const std::type_info* type,
                                         std::function<void(U)> completionCallback,
                                         PercentageAction percentageAction = {}) {
    Locate(KeysOf(keys), mergeMode, type, Deliver<U>(std::move(completionCallback)),
           std::move(percentageAction));
  }
  /// The same for the key of one asset reference (T: anything with a RuntimeKey()).
  template <class T, class U>
  static void LoadResourceLocationsAsync(const T& assetReference, const std::type_info* type,
                                         std::function<void(U)> completionCallback,
                                         PercentageAction percentageAction = {}) {
    Locate({assetReference.RuntimeKey()}, MergeMode::Union, type, Deliver<U>(std::move(completionCallback)),
           std::move(percentageAction));
  }

  /// Releases the handle held for the reference, if its holder holds one.
  template <class T>
  static void ReleaseLoadedTargetAsset(const T& asset) {
    using Holder = AssetReferanceAsyncOperationHandleDictionaryHolder<T>;
    if (Holder::HasInstance() && Holder::Instance().Contains(Holder::KeyOf(asset)))
      Holder::Instance().ReleaseTargetAsset(asset);
  }
  /// Releases the handle held for the key collection, if its holder holds one.
  template <class T>
  static void ReleaseLoadedTargetAssets(const T& asset) {
    using Holder = ListAssetReferanceAsyncOperationHandleDictionaryHolder<T>;
    if (Holder::HasInstance() && Holder::Instance().Contains(asset))
      Holder::Instance().ReleaseTargetAsset(asset);
  }
  /// Releases every held handle, then (a frame later) unloads what nothing refers to.
  static void ReleaseAllLoadedAssets();
  static Task<> UnloadUnusedAssetsWithDelayAsync();

 private:
  using LocationsCallback = std::function<void(std::vector<ResourceLocation>)>;
  static void Locate(std::vector<std::string> keys, MergeMode mergeMode, const std::type_info* type,
                     LocationsCallback completionCallback, PercentageAction percentageAction);
  template <class U>
  static LocationsCallback Deliver(std::function<void(U)> completionCallback) {
    if (!completionCallback) return {};
    return [callback = std::move(completionCallback)](std::vector<ResourceLocation> found) {
      callback(U(std::move(found)));
    };
  }

  /// Where a finished load is held; false when its key is held already.
  using HoldHandle = std::function<bool(const std::shared_ptr<AssetOperation>&)>;
  /// Called with the finished operation, or null when the load failed.
  using Completion = std::function<void(const AssetOperation*)>;

  static void Track(const std::shared_ptr<AssetOperation>& handle, const std::string& description,
                    HoldHandle hold, Completion completion, PercentageAction percentageAction);
  void Finish(AssetOperation& operation, const std::string& description, const HoldHandle& hold,
              const Completion& completion);

  template <class Holder>
  static Holder& ObtainHolder(std::vector<IReleaseableAsyncOperationHandleHolder<>*>& list) {
    if (!Holder::HasInstance()) list.push_back(&Holder::Instance());
    return Holder::Instance();
  }
};

// ---- templates -------------------------------------------------------------

template <class T, class U>
void AddressablesAssetManager::LoadAssetAsync(T& assetReference, std::function<void(U)> completionCallback,
                                              PercentageAction percentageAction) {
  using Holder = AssetReferanceAsyncOperationHandleDictionaryHolder<T>;
  std::shared_ptr<AssetOperation> handle = assetReference.LoadAssetAsync();
  const std::string key = Holder::KeyOf(assetReference);
  Track(
      handle, key,
      [key](const std::shared_ptr<AssetOperation>& finished) {
        return ObtainHolder<Holder>(Current().OperationHolderDictionaryListAssetReferance).Add(key, finished);
      },
      [callback = std::move(completionCallback)](const AssetOperation* finished) {
        if (callback) callback(finished ? AssetResult<U>::First(*finished) : U{});
      },
      std::move(percentageAction));
}

template <class T, class U>
void AddressablesAssetManager::LoadAssetAsync(const T& keys,
                                              std::function<void(std::vector<U>)> completionCallback,
                                              MergeMode mergeMode, PercentageAction percentageAction) {
  using Holder = ListAssetReferanceAsyncOperationHandleDictionaryHolder<T>;
  const std::vector<std::string> merged = MergeKeys(KeysOf(keys), mergeMode);
  std::shared_ptr<AssetOperation> handle = AssetCatalogue::Current().LoadAssetsAsync(merged);
  Track(
      handle, DescribeKeys(merged),
      [keys](const std::shared_ptr<AssetOperation>& finished) {
        return ObtainHolder<Holder>(Current().OperationHolderDictionaryListIEnumarable).Add(keys, finished);
      },
      [callback = std::move(completionCallback)](const AssetOperation* finished) {
        if (callback) callback(finished ? AssetResult<U>::All(*finished) : std::vector<U>{});
      },
      std::move(percentageAction));
}

}  // namespace korvo::game
