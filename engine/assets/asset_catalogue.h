#pragma once
// AssetCatalogue: assets and scenes by key. Keys come from catalogue files
// under the content root (see catalogue_reader.h) or are registered by code.
//
// Loads are asynchronous over frames: files are read on a worker thread,
// turned into assets (by a loader chosen by file extension) on the main
// thread, and operations complete in the Tasks phase. Every successful load
// holds one handle on each of its keys until it is released; a key whose
// handles are all released drops the catalogue's hold on its asset, and
// UnloadUnusedAssets forgets assets nothing refers to any more. Scene keys
// map to scene paths and load through the scene manager.
//
// Keys and file paths never reach outside the content root: ".." segments and
// absolute paths are refused.
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/assets/asset_operation.h"
#include "engine/assets/file_reader.h"
#include "engine/world/scene_manager.h"
#include "engine/world/world.h"

namespace korvo {

/// Turns a file's bytes into an asset; returns an empty AnyAsset with error set on failure.
using AssetLoader =
    std::function<AnyAsset(std::span<const uint8_t> bytes, const std::string& path, std::string& error)>;

class AssetCatalogue : public WorldModule {
 public:
  explicit AssetCatalogue(World& world);
  ~AssetCatalogue() override;

  /// The catalogue of the current world.
  static AssetCatalogue& Current();

  /// The folder keys' files live in; defaults to the repository's content/ folder.
  const std::string& ContentRoot() const { return contentRoot_; }
  void SetContentRoot(std::string root) { contentRoot_ = std::move(root); }

  /// Reads a catalogue file (relative to the content root); false with an error naming the file.
  bool LoadCatalogue(const std::string& relativePath);
  /// Adds the entries of catalogue text; sourceName names it in errors.
  bool AddCatalogue(std::string_view text, const std::string& sourceName);

  template <class T>
  void RegisterAsset(const std::string& key, std::shared_ptr<T> asset) {
    Register(key, AnyAsset::Of(std::move(asset)));
  }
  /// A template (see GameObject::CreateTemplate) loads as a TemplateAsset.
  void RegisterTemplate(const std::string& key, GameObject* root);
  void RegisterScene(const std::string& key, std::string scenePath);
  /// Loader for files ending in extension (".wav"); replaces an earlier one.
  /// `yields` is the asset type it makes, when it always makes one type.
  void RegisterLoader(std::string extension, AssetLoader loader, std::type_index yields = typeid(void));
  bool Contains(const std::string& key) const;
  /// The type the key's asset has or will have once loaded; typeid(void)
  /// when the catalogue cannot tell before loading (or for scenes and unknown keys).
  std::type_index AssetType(const std::string& key) const;

  std::shared_ptr<AssetOperation> LoadAssetAsync(const std::string& key);
  /// All keys in one operation; it fails if any key fails, and then holds nothing.
  std::shared_ptr<AssetOperation> LoadAssetsAsync(const std::vector<std::string>& keys);
  std::shared_ptr<AssetOperation> LoadSceneAsync(const std::string& key,
                                                 LoadSceneMode mode = LoadSceneMode::Additive);
  std::shared_ptr<AssetOperation> UnloadSceneAsync(const std::string& key);

  /// Gives back the operation's handles (once; a second release is refused with a warning).
  void Release(const std::shared_ptr<AssetOperation>& operation);
  /// Handles held on the key / on every key.
  int LiveHandleCount(const std::string& key) const;
  int LiveHandleCount() const;
  /// True while the key's asset is in memory (held by a handle or still used elsewhere).
  bool IsLoaded(const std::string& key) const;
  /// Forgets assets without handles that nothing else uses; returns how many.
  int UnloadUnusedAssets();
  /// Operations started and not yet complete.
  int PendingCount() const { return static_cast<int>(pending_.size()); }

  void OnPhase(FramePhase phase) override;

 private:
  struct Entry {
    enum class Kind { File, Registered, Scene } kind = Kind::File;
    std::string path;  // file path relative to the root, or the scene path
    AnyAsset registered;
  };
  struct Cached {
    AnyAsset held;              // while handles > 0
    std::weak_ptr<void> alive;  // the asset as long as anything uses it
    std::type_index type = typeid(void);
    int handles = 0;
  };
  void Register(const std::string& key, AnyAsset asset);
  std::shared_ptr<AssetOperation> Start();
  std::shared_ptr<AssetOperation> Failed(std::string error);
  bool Advance(AssetOperation& operation);
  AnyAsset Convert(const AssetOperation::Item& item, std::string& error);

  std::string contentRoot_;
  std::unordered_map<std::string, Entry> entries_;
  std::unordered_map<std::string, AssetLoader> loaders_;
  std::unordered_map<std::string, std::type_index> loaderTypes_;
  std::unordered_map<std::string, Cached> cache_;
  std::vector<std::shared_ptr<AssetOperation>> pending_;
  FileReader reader_;
};

}  // namespace korvo
