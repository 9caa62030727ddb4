#pragma once
// Holders of the handles of finished loads, one per reference or key type
// and world, kept so that everything loaded can be released again. A
// reference is held under its catalogue key, a key collection under its keys.
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "engine/assets/asset_catalogue.h"
#include "engine/world/world.h"

namespace korvo::game {

template <class T = void>
class IReleaseableAsyncOperationHandleHolder;

/// What the holder lists need of every holder.
template <>
class IReleaseableAsyncOperationHandleHolder<void> {
 public:
  virtual ~IReleaseableAsyncOperationHandleHolder() = default;
  /// Releases every handle still held and forgets them all.
  virtual void ReleaseAll() = 0;
};

template <class T>
class IReleaseableAsyncOperationHandleHolder : public IReleaseableAsyncOperationHandleHolder<void> {
 public:
  /// Releases and forgets the handle held for asset, if any.
  virtual void ReleaseTargetAsset(const T& asset) = 0;
};

namespace detail {

/// The dictionary both holders share; Key is what a T is held under.
template <class T, class Key>
class OperationHandleDictionary : public IReleaseableAsyncOperationHandleHolder<T> {
 public:
  /// False when the key is held already (the first handle stays).
  bool Add(const Key& key, std::shared_ptr<AssetOperation> handle) {
    return dictionary.emplace(key, std::move(handle)).second;
  }
  bool Contains(const Key& key) const { return dictionary.contains(key); }
  size_t Count() const { return dictionary.size(); }

  void ReleaseAll() override {
    for (auto& [key, handle] : dictionary) Release(handle);
    dictionary.clear();
  }

 protected:
  void ReleaseKey(const Key& key) {
    auto found = dictionary.find(key);
    if (found == dictionary.end()) return;
    Release(found->second);
    dictionary.erase(found);
  }

 private:
  static void Release(const std::shared_ptr<AssetOperation>& handle) {
    // A reference may have given its handle back itself already.
    if (handle && !handle->IsReleased()) AssetCatalogue::Current().Release(handle);
  }

  std::map<Key, std::shared_ptr<AssetOperation>> dictionary;
};

/// The holders of one world, one per holder type.
class HolderStore : public WorldModule {
 public:
  using WorldModule::WorldModule;
  std::unordered_map<std::type_index, std::unique_ptr<IReleaseableAsyncOperationHandleHolder<>>> holders;
};

/// The current world's holder of type H, created on first use.
template <class H>
H& HolderInstance() {
  auto& slot = World::Current().Module<HolderStore>().holders[typeid(H)];
  if (!slot) slot = std::make_unique<H>();
  return static_cast<H&>(*slot);
}
template <class H>
bool HolderExists() {
  const auto& holders = World::Current().Module<HolderStore>().holders;
  auto found = holders.find(typeid(H));
  return found != holders.end() && found->second;
}

}  // namespace detail

/// Asset reference type T → the handle of its load.
template <class T>
class AssetReferanceAsyncOperationHandleDictionaryHolder
    : public detail::OperationHandleDictionary<T, std::string> {
 public:
  static AssetReferanceAsyncOperationHandleDictionaryHolder& Instance() {
    return detail::HolderInstance<AssetReferanceAsyncOperationHandleDictionaryHolder>();
  }
  static bool HasInstance() {
    return detail::HolderExists<AssetReferanceAsyncOperationHandleDictionaryHolder>();
  }

  static std::string KeyOf(const T& asset) { return asset.RuntimeKey(); }
  void ReleaseTargetAsset(const T& asset) override { this->ReleaseKey(KeyOf(asset)); }
};

/// Key collection type T → the handle of the load of all its keys.
template <class T>
class ListAssetReferanceAsyncOperationHandleDictionaryHolder
    : public detail::OperationHandleDictionary<T, T> {
 public:
  static ListAssetReferanceAsyncOperationHandleDictionaryHolder& Instance() {
    return detail::HolderInstance<ListAssetReferanceAsyncOperationHandleDictionaryHolder>();
  }
  static bool HasInstance() {
    return detail::HolderExists<ListAssetReferanceAsyncOperationHandleDictionaryHolder>();
  }

  static const T& KeyOf(const T& keys) { return keys; }
  void ReleaseTargetAsset(const T& asset) override { this->ReleaseKey(asset); }
};

}  // namespace korvo::game
