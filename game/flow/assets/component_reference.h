#pragma once
// ComponentReference<T>: a reference to a template (a scene-object tree kept
// outside every scene) whose component T is the wanted asset. The catalogue
// loads the template; the result is its T.
#include <string_view>

#include "engine/assets/asset_catalogue.h"
#include "engine/world/game_object.h"
#include "game/flow/assets/asset_reference.h"

namespace korvo::game {

template <class T>
class ComponentReference : public AssetReference {
 public:
  using AssetType = T;
  using AssetReference::AssetReference;

  /// Loads the template; Component() then gives its T.
  std::shared_ptr<AssetOperation> LoadAssetAsync() { return AssetReference::LoadAssetAsync(); }
  /// The loaded template's T, or null before completion, after a release or without one.
  T* Component() const { return OperationHandle() ? ComponentOf(*OperationHandle()) : nullptr; }
  /// The T of the template an operation loaded, or null.
  static T* ComponentOf(const AssetOperation& operation) {
    const auto loaded = operation.Result<TemplateAsset>();
    GameObject* root = loaded ? loaded->root.Get() : nullptr;
    return root ? root->GetComponent<T>() : nullptr;
  }

  /// True for a template that carries a T.
  bool ValidateAsset(const Object* obj) const {
    const auto* object = dynamic_cast<const GameObject*>(obj);
    return object && object->IsTemplate() && object->GetComponent<T>() != nullptr;
  }
  /// Paths cannot be checked without loading them.
  bool ValidateAsset(std::string_view /*path*/) const { return false; }

  /// Gives back the handle of an operation made from this reference.
  void ReleaseInstance(const std::shared_ptr<AssetOperation>& op) {
    if (op && !op->IsReleased()) AssetCatalogue::Current().Release(op);
  }
};

}  // namespace korvo::game
