#pragma once
// Scene: owns the game objects created into it, keeps its root order, and
// knows whether it is loaded (its objects live) or merely a store (templates).
#include <memory>
#include <string>
#include <vector>

#include "engine/world/object.h"

namespace korvo {

class GameObject;
class Transform;
class World;

enum class SceneKind {
  Regular,        // loaded and unloaded through the scene manager
  Persistent,     // survives scene changes
  TemplateStore,  // holds templates; never loaded, its objects get no hooks
};

class Scene : public Object {
 public:
  Scene(World& world, std::string name, std::string path, int buildIndex, SceneKind kind);
  ~Scene() override;

  const std::string& Name() const override { return name_; }
  const std::string& Path() const { return path_; }
  int BuildIndex() const { return buildIndex_; }
  SceneKind Kind() const { return kind_; }
  /// True while the scene's objects are live (from its load until its unload starts).
  bool IsLoaded() const { return loaded_; }
  World& GetWorld() const { return world_; }

  const std::vector<Transform*>& Roots() const { return roots_; }
  int RootCount() const { return static_cast<int>(roots_.size()); }
  std::vector<GameObject*> GetRootGameObjects() const;
  size_t ObjectCount() const { return objects_.size(); }

 private:
  friend class GameObject;
  friend class Transform;
  friend class SceneManager;
  friend class World;
  friend class Object;

  GameObject* Adopt(std::unique_ptr<GameObject> object);
  std::unique_ptr<GameObject> Release(GameObject* object);

  World& world_;
  std::string name_;
  std::string path_;
  int buildIndex_;
  SceneKind kind_;
  bool loaded_ = false;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Transform*> roots_;
};

/// The part of a path between the last "/" and the last "." ("Scenes/Game.scene" -> "Game").
std::string SceneNameFromPath(std::string_view path);

}  // namespace korvo
