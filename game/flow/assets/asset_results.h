#pragma once
// AssetResult<U>: what a finished catalogue operation gives a completion
// callback of result type U: std::shared_ptr<Asset> for plain assets, or
// Component* for the component of a loaded template.
#include <memory>
#include <vector>

#include "engine/assets/asset_operation.h"
#include "engine/world/game_object.h"

namespace korvo::game {

template <class U>
struct AssetResult;

template <class X>
struct AssetResult<std::shared_ptr<X>> {
  static std::shared_ptr<X> First(const AssetOperation& operation) { return operation.Result<X>(); }
  static std::vector<std::shared_ptr<X>> All(const AssetOperation& operation) {
    return operation.Results<X>();
  }
};

template <class X>
struct AssetResult<X*> {
  static X* Of(const std::shared_ptr<TemplateAsset>& loaded) {
    GameObject* root = loaded ? loaded->root.Get() : nullptr;
    return root ? root->GetComponent<X>() : nullptr;
  }
  static X* First(const AssetOperation& operation) { return Of(operation.Result<TemplateAsset>()); }
  static std::vector<X*> All(const AssetOperation& operation) {
    std::vector<X*> out;
    for (const auto& loaded : operation.Results<TemplateAsset>()) out.push_back(Of(loaded));
    return out;
  }
};

}  // namespace korvo::game
