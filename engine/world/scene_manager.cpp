/*
 * Tracks regular scenes from load request to unload. A request only adds an unloaded scene and
 * queues work; Step, run at the start of a frame, does the building and unloading through Build
 * and Unload. Both run outside code (builders, hooks, listeners) that may remove scenes, so scenes
 * are held through Ref handles and checked again after such calls. Build and Unload also keep an
 * active scene in place, adding an empty one when the last loaded scene goes.
 */
#include "engine/world/scene_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/world/game_object.h"
#include "engine/world/lifecycle.h"
#include "engine/world/world.h"

namespace korvo {

namespace {
constexpr float kProgressPerFrame = 0.3f;
constexpr float kProgressBeforeActivation = 0.9f;
}  // namespace

void SceneOperation::OnCompleted(std::function<void(SceneOperation&)> callback) {
  if (done_) {
    callback(*this);
    return;
  }
  completed_.push_back(std::move(callback));
}

void SceneOperation::Complete(bool succeeded) {
  // Completion happens once: a later call neither changes the result nor runs the callbacks again.
  if (done_) return;
  done_ = true;
  succeeded_ = succeeded;
  progress_ = 1.0f;
  // Moved out before the calls. As done_ is already set, a callback that registers another has it
  // run at once instead of growing the list being walked.
  auto callbacks = std::move(completed_);
  completed_.clear();
  for (auto& callback : callbacks) callback(*this);
}

// The persistent and template scenes live outside scenes_, so SceneCount and the lookups by name
// or path leave them out. Index -1 means that a scene has no build list entry.
SceneManager::SceneManager(World& world)
    : world_(world),
      persistent_(std::make_unique<Scene>(world, "DontDestroyOnLoad", "", -1, SceneKind::Persistent)),
      templates_(std::make_unique<Scene>(world, "Templates", "", -1, SceneKind::TemplateStore)) {
  persistent_->loaded_ = true;
  // A world starts with one empty scene so that objects always have a home.
  scenes_.push_back(std::make_unique<Scene>(world, "Untitled", "", -1, SceneKind::Regular));
  scenes_.back()->loaded_ = true;
  active_ = scenes_.back().get();
}

SceneManager::~SceneManager() = default;

void SceneManager::AddToBuildList(std::string path, SceneBuilder builder) {
  // Registering a path again swaps the builder in place, so the build indices already held by
  // scenes stay right.
  for (auto& entry : buildList_) {
    if (entry.path == path) {
      entry.builder = std::move(builder);
      return;
    }
  }
  buildList_.push_back({std::move(path), std::move(builder)});
}

// Two passes, so that an exact path anywhere in the list beats a bare name. Among equal names the
// entry registered first wins.
const SceneManager::BuildEntry* SceneManager::FindBuildEntry(std::string_view pathOrName) const {
  for (const auto& entry : buildList_)
    if (entry.path == pathOrName) return &entry;
  for (const auto& entry : buildList_)
    if (SceneNameFromPath(entry.path) == pathOrName) return &entry;
  return nullptr;
}

bool SceneManager::IsInBuildList(std::string_view pathOrName) const {
  return !pathOrName.empty() && FindBuildEntry(pathOrName) != nullptr;
}

Scene* SceneManager::CreatePending(const BuildEntry& entry) {
  // The index is the distance from the start of buildList_, so entry must be a reference into that
  // vector and not a copy.
  const int index = static_cast<int>(&entry - buildList_.data());
  scenes_.push_back(
      std::make_unique<Scene>(world_, SceneNameFromPath(entry.path), entry.path, index, SceneKind::Regular));
  return scenes_.back().get();
}

Scene* SceneManager::LoadScene(std::string_view pathOrName, LoadSceneMode mode) {
  const BuildEntry* entry = FindBuildEntry(pathOrName);
  if (!entry) {
    Log::Error("Scene '{}' couldn't be loaded because it is not in the build list", pathOrName);
    return nullptr;
  }
  // Each call makes a new scene, even for a path that is already loaded. Until Step builds it, the
  // scene can be looked up but SetActiveScene refuses it.
  Scene* scene = CreatePending(*entry);
  pendingLoads_.emplace_back(scene, mode);
  return scene;
}

std::shared_ptr<SceneOperation> SceneManager::LoadSceneAsync(std::string_view pathOrName,
                                                             LoadSceneMode mode) {
  auto operation = std::make_shared<SceneOperation>();
  operation->kind_ = SceneOperation::Kind::Load;
  operation->mode_ = mode;
  const BuildEntry* entry = FindBuildEntry(pathOrName);
  if (!entry) {
    Log::Error("Scene '{}' couldn't be loaded because it is not in the build list", pathOrName);
    // Completed before the caller receives it, so a callback added later runs at once.
    operation->Complete(false);
    return operation;
  }
  operation->scene_ = CreatePending(*entry);
  operations_.push_back(operation);
  return operation;
}

std::shared_ptr<SceneOperation> SceneManager::UnloadSceneAsync(std::string_view pathOrName) {
  Scene* scene = GetSceneByPath(pathOrName);
  // A path match comes before a name match. When neither is found, the null goes to the overload
  // below, which refuses it.
  if (!scene) scene = GetSceneByName(pathOrName);
  return UnloadSceneAsync(scene);
}

std::shared_ptr<SceneOperation> SceneManager::UnloadSceneAsync(Scene* scene) {
  auto operation = std::make_shared<SceneOperation>();
  operation->kind_ = SceneOperation::Kind::Unload;
  if (!scene || scene->Kind() != SceneKind::Regular) {
    Log::AssertFailure("Unloading refused: the scene is not a loaded scene");
    operation->Complete(false);
    return operation;
  }
  operation->scene_ = scene;
  // A scene still waiting to load is accepted too. After LoadScene, the next Step builds it and
  // then unloads it, because pending loads run before operations.
  operations_.push_back(operation);
  return operation;
}

bool SceneManager::SetActiveScene(Scene* scene) {
  if (!scene || scene->Kind() != SceneKind::Regular || !scene->IsLoaded()) {
    Log::AssertFailure("SetActiveScene refused: '{}' is not a loaded scene", scene ? scene->Name() : "null");
    return false;
  }
  active_ = scene;
  return true;
}

Scene* SceneManager::GetSceneAt(int index) const {
  if (index < 0 || index >= SceneCount()) return nullptr;
  return scenes_[static_cast<size_t>(index)].get();
}

// When several scenes share a name, the first in load order wins, and it may be one that is not
// built yet.
Scene* SceneManager::GetSceneByName(std::string_view name) const {
  for (const auto& scene : scenes_)
    if (scene->Name() == name) return scene.get();
  return nullptr;
}

Scene* SceneManager::GetSceneByPath(std::string_view path) const {
  // Scenes with an empty path never match, not even for an empty argument.
  for (const auto& scene : scenes_)
    if (!scene->Path().empty() && scene->Path() == path) return scene.get();
  return nullptr;
}

std::vector<Scene*> SceneManager::SearchableScenes() const {
  std::vector<Scene*> result{persistent_.get()};
  for (const auto& scene : scenes_)
    if (scene->IsLoaded()) result.push_back(scene.get());
  return result;
}

void SceneManager::Build(Scene& scene, LoadSceneMode mode) {
  Ref<Scene> alive(&scene);
  if (mode == LoadSceneMode::Single) {
    // Collected first because Unload erases from scenes_. Scenes that are still pending are not
    // loaded, so they survive a Single load.
    std::vector<Scene*> others;
    for (const auto& other : scenes_)
      if (other.get() != &scene && other->IsLoaded()) others.push_back(other.get());
    active_ = &scene;  // so that the unloads below never leave the world without one
    for (Scene* other : others) Unload(*other);
  }
  if (!alive) return;
  const BuildEntry& entry = buildList_[static_cast<size_t>(scene.BuildIndex())];
  {
    // Objects built here are live at once but their hooks wait for the whole
    // scene, then run in execution-priority order.
    HookBatch batch(world_);
    // Loaded and active before the builder runs, so that the objects it creates land in this
    // scene. An additive load then hands the active role back to the scene that had it.
    scene.loaded_ = true;
    Scene* previousActive = active_.Get();
    active_ = &scene;
    if (entry.builder) entry.builder(scene);
    if (mode == LoadSceneMode::Additive && previousActive) active_ = previousActive;
  }
  // Listeners hear of the scene only after the batch has closed, and not at all if it was removed
  // meanwhile.
  if (alive) sceneLoaded.Emit(scene, mode);
}

void SceneManager::Unload(Scene& scene) {
  Ref<Scene> alive(&scene);
  DestroyRoots(scene);
  if (!alive) return;
  scene.loaded_ = false;
  // Sent after the objects are gone but while the Scene itself still exists, so listeners can read
  // it.
  sceneUnloaded.Emit(scene);
  auto it =
      std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& owned) { return owned.get() == &scene; });
  if (it == scenes_.end()) return;
  // Holds the scene until return, so that active_ can be compared and replaced before the scene is
  // destroyed.
  std::unique_ptr<Scene> owned = std::move(*it);
  scenes_.erase(it);
  // The role passes to the first loaded scene in load order, skipping pending ones. In a Single
  // load Build has already moved it, so this branch is not taken.
  if (active_.Get() == nullptr || active_.Get() == owned.get()) {
    active_ = nullptr;
    for (const auto& other : scenes_)
      if (other->IsLoaded()) {
        active_ = other.get();
        break;
      }
    if (!active_) {
      scenes_.push_back(std::make_unique<Scene>(world_, "Untitled", "", -1, SceneKind::Regular));
      scenes_.back()->loaded_ = true;
      active_ = scenes_.back().get();
    }
  }
}

void SceneManager::Step() {
  // Loads requested last frame happen now, in request order.
  auto loads = std::move(pendingLoads_);
  // Emptied before any build, so that a load requested by a builder or hook waits for the next
  // Step.
  pendingLoads_.clear();
  for (auto& [scene, mode] : loads)
    if (scene) Build(*scene, mode);

  auto operations = std::move(operations_);
  operations_.clear();
  for (auto& operation : operations) {
    Scene* scene = operation->scene_.Get();
    if (!scene) {
      // With the scene already gone, an unload has reached its goal and succeeds, while a load can
      // no longer finish and fails.
      operation->Complete(operation->kind_ == SceneOperation::Kind::Unload);
      continue;
    }
    if (operation->kind_ == SceneOperation::Kind::Unload) {
      Unload(*scene);
      operation->Complete(true);
      continue;
    }
    if (operation->progress_ < kProgressBeforeActivation) {
      // Three Steps give 0.3, 0.6 and 0.9, and the fourth builds. The min keeps float rounding of
      // the last sum from passing 0.9.
      operation->progress_ = std::min(kProgressBeforeActivation, operation->progress_ + kProgressPerFrame);
      operations_.push_back(operation);
      continue;
    }
    Build(*scene, operation->mode_);
    operation->Complete(operation->scene_.IsAlive());
  }
}

void SceneManager::DestroyRoots(Scene& scene) {
  const std::vector<GameObject*> roots = scene.GetRootGameObjects();
  // Destroy hooks may take other roots with them, so the snapshot holds Refs, which turn null,
  // instead of raw pointers.
  std::vector<Ref<GameObject>> refs(roots.begin(), roots.end());
  // Last first, so that each root leaves the end of the root list.
  for (auto it = refs.rbegin(); it != refs.rend(); ++it)
    if (*it) Object::DestroyImmediate(it->Get());
}

void SceneManager::DestroyAll() {
  // The persistent scene goes last, so its objects are still there while the hooks of the regular
  // scenes run.
  for (auto& scene : scenes_) DestroyRoots(*scene);
  DestroyRoots(*persistent_);
}

}  // namespace korvo
