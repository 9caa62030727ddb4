#pragma once
// AssetReference: names one catalogue asset by key and keeps the handle of
// its last load, so the asset can be released through the reference. The
// typed forms say what the key is expected to load: a sprite atlas, a
// material, or (ComponentReference) a component on a template.
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/assets/asset_operation.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"

namespace korvo::game {

class AssetReference {
 public:
  AssetReference() = default;
  explicit AssetReference(std::string key) : key_(std::move(key)) {}
  virtual ~AssetReference() = default;

  /// The catalogue key; references are told apart by it.
  const std::string& RuntimeKey() const { return key_; }
  bool RuntimeKeyIsValid() const { return !key_.empty(); }

  /// Starts loading the key's asset and keeps the handle (replacing an earlier one).
  std::shared_ptr<AssetOperation> LoadAssetAsync();
  /// The handle of the last load (null before the first).
  const std::shared_ptr<AssetOperation>& OperationHandle() const { return operationHandle_; }
  /// True while the last load's handle is held (loading or loaded, not released).
  bool IsValid() const { return operationHandle_ && !operationHandle_->IsReleased(); }
  /// Gives the last load's handle back to the catalogue; nothing when none is held.
  void ReleaseAsset();

 private:
  std::string key_;
  std::shared_ptr<AssetOperation> operationHandle_;
};

/// A reference whose key loads a TObject.
template <class TObject>
class AssetReferenceT : public AssetReference {
 public:
  using AssetType = TObject;
  using AssetReference::AssetReference;
  /// The loaded asset, or null before the load completes or after a release.
  std::shared_ptr<TObject> Asset() const {
    return OperationHandle() && OperationHandle()->IsDone() ? OperationHandle()->template Result<TObject>()
                                                            : nullptr;
  }
};

/// Sprites packed together and found by name.
struct SpriteAtlas {
  std::unordered_map<std::string, std::shared_ptr<Sprite>> sprites;
  /// The sprite of that name, or null.
  std::shared_ptr<Sprite> GetSprite(const std::string& name) const {
    auto found = sprites.find(name);
    return found == sprites.end() ? nullptr : found->second;
  }
};

class AssetReferenceAtlas : public AssetReferenceT<SpriteAtlas> {
 public:
  using AssetReferenceT::AssetReferenceT;
};

class AssetReferenceMaterial : public AssetReferenceT<Material> {
 public:
  using AssetReferenceT::AssetReferenceT;
};

}  // namespace korvo::game
