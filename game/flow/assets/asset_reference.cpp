#include "game/flow/assets/asset_reference.h"

#include "engine/assets/asset_catalogue.h"

namespace korvo::game {

std::shared_ptr<AssetOperation> AssetReference::LoadAssetAsync() {
  operationHandle_ = AssetCatalogue::Current().LoadAssetAsync(key_);
  return operationHandle_;
}

void AssetReference::ReleaseAsset() {
  // The handle may already have been released through a holder; the catalogue must not hear it twice.
  if (IsValid()) AssetCatalogue::Current().Release(operationHandle_);
}

}  // namespace korvo::game
