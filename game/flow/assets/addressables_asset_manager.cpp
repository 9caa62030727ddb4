#include "game/flow/assets/addressables_asset_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/routine/routine.h"
#include "engine/routine/wait.h"
#include "game/device/app_system.h"

namespace korvo::game {

namespace {

Routine ReportProgress(std::shared_ptr<AssetOperation> handle, PercentageAction percentageAction) {
  while (!handle->IsDone()) {
    percentageAction(handle->Progress());
    co_await NextFrame();
  }
}

Task<> LocateAsync(std::vector<std::string> keys, MergeMode mergeMode, const std::type_info* type,
                   std::function<void(std::vector<ResourceLocation>)> completionCallback,
                   PercentageAction percentageAction) {
  // The catalogue's index is in memory; the answer still comes a frame later, like every load.
  if (percentageAction) percentageAction(0.0f);
  co_await NextFrame();
  std::vector<ResourceLocation> locations = LocateKeys(keys, mergeMode, type);
  if (percentageAction) percentageAction(1.0f);
  if (completionCallback) completionCallback(std::move(locations));
}

}  // namespace

void AddressablesAssetManager::Track(const std::shared_ptr<AssetOperation>& handle,
                                     const std::string& description, HoldHandle hold, Completion completion,
                                     PercentageAction percentageAction) {
  Current().CurrentOperations.push_back(handle);
  // The callback lives inside the operation: a weak handle keeps the two from owning each other.
  std::weak_ptr<AssetOperation> weak = handle;
  handle->OnCompleted([weak, description, hold = std::move(hold),
                       completion = std::move(completion)](AssetOperation& operation) {
    if (weak.expired()) return;
    Current().Finish(operation, description, hold, completion);
  });
  if (percentageAction) StartSharedRoutine(ReportProgress(handle, std::move(percentageAction)));
}

void AddressablesAssetManager::Finish(AssetOperation& operation, const std::string& description,
                                      const HoldHandle& hold, const Completion& completion) {
  auto tracked = std::find_if(CurrentOperations.begin(), CurrentOperations.end(),
                              [&](const auto& current) { return current.get() == &operation; });
  const std::shared_ptr<AssetOperation> handle = tracked == CurrentOperations.end() ? nullptr : *tracked;
  if (tracked != CurrentOperations.end()) CurrentOperations.erase(tracked);
  // Every finished load is held under its key, a failed one too, until it is
  // released: loading a reference again before that is the duplicate below.
  if (handle && !operation.IsReleased() && !hold(handle)) {
    // The second load of one reference fails: the caller gets no result, and
    // its handle is given back at once so that it holds nothing.
    Log::Error("An item with the same key has already been added. Key: {}", description);
    AssetCatalogue::Current().Release(handle);
    return;
  }
  if (completion) completion(operation.Succeeded() && !operation.IsReleased() ? &operation : nullptr);
}

void AddressablesAssetManager::Locate(std::vector<std::string> keys, MergeMode mergeMode,
                                      const std::type_info* type, LocationsCallback completionCallback,
                                      PercentageAction percentageAction) {
  LocateAsync(std::move(keys), mergeMode, type, std::move(completionCallback), std::move(percentageAction));
}

void AddressablesAssetManager::ReleaseAllLoadedAssets() {
  AddressablesAssetManager& manager = Current();
  for (auto* holder : manager.OperationHolderDictionaryListAssetReferance) holder->ReleaseAll();
  for (auto* holder : manager.OperationHolderDictionaryListIEnumarable) holder->ReleaseAll();
  UnloadUnusedAssetsWithDelayAsync();
}

Task<> AddressablesAssetManager::UnloadUnusedAssetsWithDelayAsync() {
  co_await NextFrame();
  AssetCatalogue::Current().UnloadUnusedAssets();
  World::Current().Module<AssetRelease>().unloadUnusedAssets.Emit();
}

}  // namespace korvo::game
