/*
 * Creates objects, holds their components and keeps each cached active flag in step with parent
 * and scene. The scene owns the object, the object owns its components, and the transform sits at
 * the front of that list. Activity changes pass through RefreshActiveInHierarchy, which treats
 * every hook as able to destroy or change what it is walking. Lookups by name or tag go depth
 * first through active objects.
 */
#include "engine/world/game_object.h"

#include <algorithm>
#include <array>

#include "engine/core/log.h"
#include "engine/world/clone_context.h"
#include "engine/world/lifecycle.h"
#include "engine/world/scene.h"
#include "engine/world/scene_manager.h"
#include "engine/world/world.h"

namespace korvo {

namespace {
// Keeps its first N items inline, so that activating a small tree (the usual
// case, and every pooled spawn and despawn) allocates nothing.
template <class T, size_t N>
class InlineList {
 public:
  void push_back(T item) {
    if (size_ < N) {
      inline_[size_] = std::move(item);
    } else {
      spill_.push_back(std::move(item));
    }
    ++size_;
  }
  void pop_back() {
    // size_ still counts the item being removed, so anything above N means that the last one is in
    // spill_.
    if (size_ > N) spill_.pop_back();
    --size_;
  }
  // With N = 32, index 33 is spill_[1].
  T& operator[](size_t index) { return index < N ? inline_[index] : spill_[index - N]; }
  T& back() { return (*this)[size_ - 1]; }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

 private:
  std::array<T, N> inline_{};
  std::vector<T> spill_;
  size_t size_ = 0;
};
}  // namespace

GameObject::GameObject(std::string name, Scene& scene)
    : name_(std::move(name)), world_(&scene.GetWorld()), scene_(&scene) {}

GameObject::~GameObject() {
  // All components leave the frame lists before the first one is freed. They then go from last to
  // first, so the transform at the front outlives the others.
  for (auto& component : components_) ComponentLifecycle::LeaveLists(*component);
  while (!components_.empty()) components_.pop_back();
}

GameObject* GameObject::Create(std::string name) {
  return Create(std::move(name), *World::Current().Scenes().ActiveScene());
}

GameObject* GameObject::Create(std::string name, Scene& scene) {
  GameObject* object = scene.Adopt(std::unique_ptr<GameObject>(new GameObject(std::move(name), scene)));
  // There is no transform yet, so activeSelf_ and the scene decide; an object in the template
  // store starts inactive.
  object->activeInHierarchy_ = object->ComputeActiveInHierarchy();
  object->AddComponent<Transform>();
  scene.roots_.push_back(object->transform_);
  return object;
}

GameObject* GameObject::CreateTemplate(std::string name) {
  return Create(std::move(name), World::Current().Scenes().TemplateStore());
}

bool GameObject::IsTemplate() const { return scene_->Kind() == SceneKind::TemplateStore; }

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  // The owner and the place in components_ are set first, so lifecycle code finds the component
  // fully attached.
  raw->gameObject_ = this;
  components_.push_back(std::move(component));
  ComponentLifecycle::Attached(*raw);
}

void GameObject::ReplaceTransform(std::unique_ptr<Transform> transform) {
  Transform* raw = transform.get();
  raw->gameObject_ = this;
  if (!transform_) {
    transform_ = raw;
    components_.insert(components_.begin(), std::move(transform));
    return;
  }
  // A specialised transform (a UI rectangle) takes over pose and hierarchy.
  // The old one is freed below: it must leave every frame list first.
  Transform* old = transform_;
  ComponentLifecycle::LeaveLists(*old);
  raw->localPosition_ = old->localPosition_;
  raw->localRotation_ = old->localRotation_;
  raw->localScale_ = old->localScale_;
  raw->parent_ = old->parent_;
  raw->children_ = std::move(old->children_);
  // Children hold a raw pointer to their parent, which would dangle once the old transform is
  // freed.
  for (Transform* child : raw->children_) child->parent_ = raw;
  // The old transform still knows its parent, so it can supply the list; replacing in place keeps
  // the sibling order.
  auto& siblings = old->SiblingList();
  std::replace(siblings.begin(), siblings.end(), old, raw);
  transform_ = raw;
  // This frees the old transform, so `old` must not be used from here on.
  components_.front() = std::move(transform);
  raw->MarkDirty();
  ComponentLifecycle::Attached(*raw);
}

void GameObject::RemoveComponent(Component* component) {
  // The frame lists hold raw pointers, so the component has to leave them before the erase frees
  // it.
  ComponentLifecycle::LeaveLists(*component);
  auto it = std::find_if(components_.begin(), components_.end(),
                         [component](const auto& owned) { return owned.get() == component; });
  if (it != components_.end()) components_.erase(it);
}

bool GameObject::ComputeActiveInHierarchy() const {
  if (!activeSelf_) return false;
  // Relies on the parent's cached flag, so a parent must be settled before its children.
  if (transform_ && transform_->Parent()) return transform_->Parent()->GetGameObject()->activeInHierarchy_;
  return scene_->IsLoaded() && scene_->Kind() != SceneKind::TemplateStore;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
  // First settle every flag of the subtree, then run hooks, so that a hook
  // sees a consistent hierarchy.
  struct Change {
    // Held as a Ref because a hook of an earlier entry may destroy this object before its turn.
    Ref<GameObject> object;
    bool nowActive;
  };
  InlineList<Change, 32> changes;
  InlineList<GameObject*, 32> stack;
  stack.push_back(this);
  while (!stack.empty()) {
    GameObject* object = stack.back();
    stack.pop_back();
    const bool now = object->ComputeActiveInHierarchy();
    if (now != object->activeInHierarchy_) {
      object->activeInHierarchy_ = now;
      changes.push_back({Ref<GameObject>(object), now});
    } else if (object != this) {
      continue;  // an unchanged descendant's subtree is unchanged too
    }
    const auto& children = object->transform_->Children();
    // Pushed in reverse so that they pop in sibling order: for children A and B, A and its whole
    // subtree come before B.
    for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back((*it)->GetGameObject());
  }
  for (size_t c = 0; c < changes.size(); ++c) {
    Change& change = changes[c];
    GameObject* object = change.object.Get();
    // An earlier hook may have destroyed the object or switched it back; in the second case the
    // nested call has already handled the newer state.
    if (!object || object->activeInHierarchy_ != change.nowActive) continue;
    // Walks by index and reads the size each time, since a hook may add components and move the
    // vector's storage.
    for (size_t i = 0; i < object->components_.size(); ++i) {
      Component& component = *object->components_[i];
      if (change.nowActive) {
        if (object->world_->hookBatchDepth_ > 0 && !component.created_) continue;  // the batch runs it
        ComponentLifecycle::Activate(component);
      } else {
        // Disabling can run game code that destroys the component, so it is checked again before
        // the world is told.
        Ref<Component> alive(&component);
        ComponentLifecycle::Disable(component);
        if (alive) object->world_->NotifyDeactivated(component);
      }
      // The object itself may be gone after a hook, and its component list with it.
      if (!change.object) break;
    }
  }
}

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::AssertFailure("Layer {} refused for '{}': layers are 0 to 31", layer, Name());
    return;
  }
  layer_ = layer;
}

// Moves ownership of the whole subtree, parent first. Root lists and active flags are left to the
// caller, as DontDestroyOnLoad shows.
void GameObject::MoveToScene(Scene& scene) {
  if (scene_ == &scene) return;
  std::unique_ptr<GameObject> owned = scene_->Release(this);
  scene.Adopt(std::move(owned));
  for (Transform* child : transform_->Children()) child->GetGameObject()->MoveToScene(scene);
}

}  // namespace korvo

namespace korvo {
namespace {

template <class Predicate>
GameObject* FindInSubtree(Transform& node, Predicate& matches) {
  GameObject* object = node.GetGameObject();
  // Nothing below an inactive object can be active, so the whole branch is skipped.
  if (!object->ActiveInHierarchy()) return nullptr;
  if (matches(*object)) return object;
  for (Transform* child : node.Children())
    if (GameObject* found = FindInSubtree(*child, matches)) return found;
  return nullptr;
}

/// Depth first, without a list: tags are looked up in play.
template <class Predicate>
GameObject* FindInLoadedScenes(Predicate&& matches) {
  GameObject* found = nullptr;
  World::Current().Scenes().ForEachSearchableScene([&](Scene& scene) {
    for (Transform* root : scene.Roots())
      if ((found = FindInSubtree(*root, matches))) return true;
    return false;
  });
  return found;
}

}  // namespace

GameObject* GameObject::FindWithTag(std::string_view tag) {
  return FindInLoadedScenes([tag](const GameObject& object) { return object.CompareTag(tag); });
}

GameObject* GameObject::Find(std::string_view name) {
  return FindInLoadedScenes([name](const GameObject& object) { return object.Name() == name; });
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  Transform* root = object->GetTransform()->Root();
  GameObject* rootObject = root->GetGameObject();
  if (root != object->GetTransform())
    Log::Warning("DontDestroyOnLoad: '{}' is not a root; its root '{}' is kept instead", object->Name(),
                 rootObject->Name());
  Scene& persistent = rootObject->world_->Scenes().PersistentScene();
  if (rootObject->scene_ == &persistent) return;
  // Done before the move, while scene_ still names the scene whose list holds this root.
  std::erase(rootObject->scene_->roots_, root);
  rootObject->MoveToScene(persistent);
  persistent.roots_.push_back(root);
  // The old scene may not have counted as loaded, so the flags are worked out again under the new
  // one.
  rootObject->RefreshActiveInHierarchy();
}

}  // namespace korvo
