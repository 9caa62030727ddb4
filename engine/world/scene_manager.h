#pragma once
// SceneManager: the build list of scenes (path -> builder function registered
// by content code), loading and unloading, the active scene that receives new
// objects, and load notifications.
//
// LoadScene builds the scene at the start of the next frame. LoadSceneAsync
// reports progress over several frames (0.3 per frame up to 0.9) and builds
// the scene on the frame after that; the operation is then done at 1.0.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/signal.h"
#include "engine/world/scene.h"

namespace korvo {

enum class LoadSceneMode { Single, Additive };

using SceneBuilder = std::function<void(Scene& scene)>;

class SceneOperation {
 public:
  float Progress() const { return progress_; }
  bool IsDone() const { return done_; }
  /// False when the operation was refused or its scene went away.
  bool Succeeded() const { return succeeded_; }
  Scene* GetScene() const { return scene_.Get(); }
  /// Runs when the operation completes (at once if it already has).
  void OnCompleted(std::function<void(SceneOperation&)> callback);

 private:
  friend class SceneManager;
  enum class Kind { Load, Unload };
  void Complete(bool succeeded);

  Kind kind_ = Kind::Load;
  LoadSceneMode mode_ = LoadSceneMode::Additive;
  Ref<Scene> scene_;
  float progress_ = 0.0f;
  bool done_ = false;
  bool succeeded_ = false;
  std::vector<std::function<void(SceneOperation&)>> completed_;
};

class SceneManager {
 public:
  explicit SceneManager(World& world);
  ~SceneManager();

  void AddToBuildList(std::string path, SceneBuilder builder);
  int BuildListSize() const { return static_cast<int>(buildList_.size()); }
  const std::string& BuildListPath(int index) const { return buildList_.at(static_cast<size_t>(index)).path; }
  /// True for a full path of the build list or for a bare scene name of it.
  bool IsInBuildList(std::string_view pathOrName) const;

  /// The scene exists at once and is built at the start of the next frame;
  /// null (logged) when the path is not in the build list.
  Scene* LoadScene(std::string_view pathOrName, LoadSceneMode mode = LoadSceneMode::Single);
  /// A refused load returns an operation that is done and failed.
  std::shared_ptr<SceneOperation> LoadSceneAsync(std::string_view pathOrName,
                                                 LoadSceneMode mode = LoadSceneMode::Additive);
  std::shared_ptr<SceneOperation> UnloadSceneAsync(Scene* scene);
  std::shared_ptr<SceneOperation> UnloadSceneAsync(std::string_view pathOrName);

  Scene* ActiveScene() const { return active_.Get(); }
  bool SetActiveScene(Scene* scene);

  /// Regular scenes, loaded or loading, in load order (not the persistent one).
  int SceneCount() const { return static_cast<int>(scenes_.size()); }
  Scene* GetSceneAt(int index) const;
  Scene* GetSceneByName(std::string_view name) const;
  Scene* GetSceneByPath(std::string_view path) const;
  /// Every scene whose objects can be found: the persistent one, then the regular ones.
  std::vector<Scene*> SearchableScenes() const;
  /// Calls visit(Scene&) for each of them in that order, without making a list; a
  /// visit that returns true ends the walk (and the call returns true).
  template <class F>
  bool ForEachSearchableScene(F&& visit) const {
    if (visit(*persistent_)) return true;
    for (const auto& scene : scenes_)
      if (scene->IsLoaded() && visit(*scene)) return true;
    return false;
  }

  Scene& PersistentScene() { return *persistent_; }
  Scene& TemplateStore() { return *templates_; }

  Signal<Scene&, LoadSceneMode> sceneLoaded;
  Signal<Scene&> sceneUnloaded;

  /// Advances pending loads and unloads; the world calls it at the start of every frame.
  void Step();
  /// Destroys every scene's objects with their hooks (world shutdown).
  void DestroyAll();

 private:
  struct BuildEntry {
    std::string path;
    SceneBuilder builder;
  };
  const BuildEntry* FindBuildEntry(std::string_view pathOrName) const;
  Scene* CreatePending(const BuildEntry& entry);
  void Build(Scene& scene, LoadSceneMode mode);
  void Unload(Scene& scene);
  void DestroyRoots(Scene& scene);

  World& world_;
  std::vector<BuildEntry> buildList_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::unique_ptr<Scene> persistent_;
  std::unique_ptr<Scene> templates_;
  Ref<Scene> active_;
  std::vector<std::pair<Ref<Scene>, LoadSceneMode>> pendingLoads_;
  std::vector<std::shared_ptr<SceneOperation>> operations_;
};

}  // namespace korvo
