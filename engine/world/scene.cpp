/*
 * Stores a scene's game objects and hands their ownership in and out. Each object remembers its
 * slot in the owning list, which lets Release find it without a search; Adopt and Release must
 * keep that slot correct.
 */
#include "engine/world/scene.h"

#include "engine/world/game_object.h"

namespace korvo {

Scene::Scene(World& world, std::string name, std::string path, int buildIndex, SceneKind kind)
    : world_(world), name_(std::move(name)), path_(std::move(path)), buildIndex_(buildIndex), kind_(kind) {}

Scene::~Scene() {
  // Children go before their parents so that no transform outlives its parent.
  roots_.clear();
  while (!objects_.empty()) objects_.pop_back();
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> result;
  result.reserve(roots_.size());
  for (Transform* root : roots_) result.push_back(root->GetGameObject());
  return result;
}

GameObject* Scene::Adopt(std::unique_ptr<GameObject> object) {
  GameObject* raw = object.get();
  raw->scene_ = this;
  raw->sceneSlot_ = objects_.size();
  objects_.push_back(std::move(object));
  return raw;
}

// Fills the gap with the last object, so storage order is not kept: releasing B from A, B, C, D
// leaves A, D, C, and D's slot becomes 1.
std::unique_ptr<GameObject> Scene::Release(GameObject* object) {
  const size_t slot = object->sceneSlot_;
  std::unique_ptr<GameObject> owned = std::move(objects_[slot]);
  if (slot + 1 != objects_.size()) {
    objects_[slot] = std::move(objects_.back());
    objects_[slot]->sceneSlot_ = slot;
  }
  objects_.pop_back();
  return owned;
}

std::string SceneNameFromPath(std::string_view path) {
  const size_t slash = path.find_last_of('/');
  const size_t start = slash == std::string_view::npos ? 0 : slash + 1;
  size_t dot = path.find_last_of('.');
  // A dot before the last slash belongs to a folder: in "a.b/Game" the dot is at 1 and the name
  // starts at 4, so the result is "Game".
  if (dot == std::string_view::npos || dot < start) dot = path.size();
  return std::string(path.substr(start, dot - start));
}

}  // namespace korvo
