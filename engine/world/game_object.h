#pragma once
// GameObject: a named node of a scene that owns its components, its Transform
// first. Objects are created into a scene (or as templates outside every
// scene) and owned by it; hold them through Ref<GameObject> across frames.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/world/component.h"
#include "engine/world/transform.h"

namespace korvo {

class Scene;
class World;

class GameObject : public Object {
 public:
  ~GameObject() override;

  /// A new active object in the active scene of the current world.
  static GameObject* Create(std::string name = "GameObject");
  static GameObject* Create(std::string name, Scene& scene);
  /// A new template root: kept outside every scene, never receives hooks.
  static GameObject* CreateTemplate(std::string name);

  /// Copies a tree (a template or a live object). References inside the tree
  /// point at the copy; the copy goes to the active scene, or under parent.
  static GameObject* Instantiate(const GameObject* original);
  static GameObject* Instantiate(const GameObject* original, Transform* parent,
                                 bool worldPositionStays = false);
  static GameObject* Instantiate(const GameObject* original, const glm::vec3& position,
                                 const glm::quat& rotation, Transform* parent = nullptr);
  /// Copies the component's object and returns the matching component of the copy.
  template <class T>
  requires std::is_base_of_v<Component, T>
  static T* Instantiate(const T* original, Transform* parent = nullptr, bool worldPositionStays = false);

  /// The first object with the tag among active objects of the loaded scenes.
  static GameObject* FindWithTag(std::string_view tag);
  /// The first active object with the name in the loaded scenes.
  static GameObject* Find(std::string_view name);
  /// Moves a root object (and its tree) into the scene that survives scene changes.
  static void DontDestroyOnLoad(GameObject* object);

  const std::string& Name() const override { return name_; }
  void SetName(std::string name) override { name_ = std::move(name); }

  Transform* GetTransform() const { return transform_; }
  Scene* GetScene() const { return scene_; }
  World* GetWorld() const { return world_; }
  bool IsTemplate() const;

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  /// Runs the enabled or disabled hooks of the whole subtree, parents first.
  void SetActive(bool active);

  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  /// Layer 0..31; other values are refused with a log line.
  int Layer() const { return layer_; }
  void SetLayer(int layer);

  template <class T, class... Args>
  requires std::is_base_of_v<Component, T> T* AddComponent(Args&&... args);

  template <class T>
  T* GetComponent() const;
  template <class T>
  void GetComponents(std::vector<T*>& out) const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  /// Depth first, parents before children, siblings in order.
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

 private:
  friend class Scene;
  friend class Transform;
  friend class World;
  friend class ComponentLifecycle;
  friend class Object;

  GameObject(std::string name, Scene& scene);
  void Attach(std::unique_ptr<Component> component);
  void ReplaceTransform(std::unique_ptr<Transform> transform);
  void RemoveComponent(Component* component);
  void MoveToScene(Scene& scene);
  /// Recomputes activeInHierarchy for this subtree and runs the hooks that the change calls for.
  void RefreshActiveInHierarchy();
  bool ComputeActiveInHierarchy() const;
  static GameObject* Copy(const GameObject* original, Transform* parent, bool worldPositionStays,
                          const glm::vec3* position, const glm::quat* rotation);
  void SetFlagsInHierarchy();
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const;
  /// Whether a search of the children looks into this object.
  bool Searched(bool includeInactive) const {
    return includeInactive || (IsTemplate() ? activeSelf_ : activeInHierarchy_);
  }

  std::string name_;
  World* world_;
  Scene* scene_;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroying_ = false;
  bool destroyQueued_ = false;
  size_t sceneSlot_ = 0;
};

// ---- templates -------------------------------------------------------------

template <class T, class... Args>
requires std::is_base_of_v<Component, T> T* GameObject::AddComponent(Args&&... args) {
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  T* raw = component.get();
  raw->hooks_ = HookMaskOf<T>();
  if constexpr (std::is_copy_constructible_v<T>) {
    raw->cloner_ = [](const Component& source) -> std::unique_ptr<Component> {
      return std::make_unique<T>(static_cast<const T&>(source));
    };
  }
  if constexpr (std::is_base_of_v<Transform, T>) {
    ReplaceTransform(std::move(component));
  } else {
    Attach(std::move(component));
  }
  return raw;
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& component : components_)
    if (auto* typed = dynamic_cast<T*>(component.get())) return typed;
  return nullptr;
}

template <class T>
void GameObject::GetComponents(std::vector<T*>& out) const {
  for (const auto& component : components_)
    if (auto* typed = dynamic_cast<T*>(component.get())) out.push_back(typed);
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!Searched(includeInactive)) return;
  GetComponents(out);
  for (Transform* child : transform_->Children())
    child->GetGameObject()->CollectInChildren(out, includeInactive);
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  // No list: this is asked in play, where nothing may allocate.
  if (!Searched(includeInactive)) return nullptr;
  for (const auto& component : components_)
    if (auto* typed = dynamic_cast<T*>(component.get())) return typed;
  for (Transform* child : transform_->Children())
    if (T* found = child->GetGameObject()->GetComponentInChildren<T>(includeInactive)) return found;
  return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  CollectInChildren(out, includeInactive);
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive);
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const Transform* t = transform_; t; t = t->Parent())
    if (T* found = t->GetGameObject()->GetComponent<T>()) return found;
  return nullptr;
}

template <class T>
requires std::is_base_of_v<Component, T> T* GameObject::Instantiate(const T* original, Transform* parent,
                                                                    bool worldPositionStays) {
  if (!original) return nullptr;
  const GameObject* source = original->GetGameObject();
  GameObject* copy = Instantiate(source, parent, worldPositionStays);
  if (!copy) return nullptr;
  // Components are copied in order, so the same position finds the copy.
  size_t index = 0;
  for (; index < source->components_.size(); ++index)
    if (source->components_[index].get() == original) break;
  return index < copy->components_.size() ? dynamic_cast<T*>(copy->components_[index].get()) : nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}

}  // namespace korvo
