#pragma once
// AssetOperation: one asynchronous catalogue load (one or several asset keys,
// or a scene). It completes on the main thread, never inside the call that
// started it; progress runs from 0 to 1 over the frames in between.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/world/object.h"
#include "engine/world/scene.h"

namespace korvo {

class Scene;
class GameObject;
class SceneOperation;
struct FileReadJob;

/// A loaded asset of any type.
struct AnyAsset {
  std::shared_ptr<void> object;
  std::type_index type = typeid(void);

  template <class T>
  static AnyAsset Of(std::shared_ptr<T> value) {
    return {std::static_pointer_cast<void>(std::move(value)), typeid(T)};
  }
  /// The asset as T, or null when it is missing or of another type.
  template <class T>
  std::shared_ptr<T> As() const {
    return object && type == typeid(T) ? std::static_pointer_cast<T>(object) : nullptr;
  }
};

/// A template registered as an asset: the root of its object tree.
struct TemplateAsset {
  Ref<GameObject> root;
};

/// Files without a loader for their extension load as their bytes.
struct AssetBytes {
  std::vector<uint8_t> bytes;
};

class AssetOperation {
 public:
  /// The first key asked for.
  const std::string& Key() const;
  float Progress() const { return progress_; }
  bool IsDone() const { return done_; }
  bool Succeeded() const { return succeeded_; }
  /// Why the operation failed (empty on success).
  const std::string& Error() const { return error_; }
  /// The first result as T (null when missing or of another type).
  template <class T>
  std::shared_ptr<T> Result() const {
    return items_.empty() ? nullptr : items_.front().asset.As<T>();
  }
  /// Every result as T, in key order.
  template <class T>
  std::vector<std::shared_ptr<T>> Results() const {
    std::vector<std::shared_ptr<T>> out;
    for (const Item& item : items_) out.push_back(item.asset.As<T>());
    return out;
  }
  /// The loaded scene of a scene operation.
  Scene* GetScene() const { return scene_.Get(); }
  /// Runs when the operation completes (at once if it already has).
  void OnCompleted(std::function<void(AssetOperation&)> callback);
  bool IsReleased() const { return released_; }

 private:
  friend class AssetCatalogue;
  struct Item {
    std::string key;
    std::string path;  // absolute file path, empty for registered assets
    std::shared_ptr<FileReadJob> job;
    AnyAsset asset;
    bool ready = false;
    bool failed = false;
  };
  void Complete(bool succeeded, std::string error);

  std::vector<Item> items_;
  std::shared_ptr<SceneOperation> sceneOperation_;
  Ref<Scene> scene_;
  int64_t startFrame_ = 0;
  float progress_ = 0.0f;
  bool done_ = false;
  bool succeeded_ = false;
  bool released_ = false;
  bool handlesTaken_ = false;
  std::string error_;
  std::vector<std::function<void(AssetOperation&)>> completed_;
};

}  // namespace korvo
