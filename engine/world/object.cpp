/*
 * Gives objects their identity, backs weak references with a counted token, and destroys game
 * objects and components. An object and its references share one token; the object's destructor
 * clears the pointer in it, and whoever drops the last count deletes it. Destroy only marks and
 * queues its target in the world, while DestroyImmediate runs the hooks and frees the target
 * before returning. Hooks can destroy further objects, so the immediate path holds weak references
 * and checks them between steps.
 */
#include "engine/world/object.h"

#include <atomic>
#include <utility>

#include "engine/core/log.h"
#include "engine/world/game_object.h"
#include "engine/world/lifecycle.h"
#include "engine/world/scene.h"
#include "engine/world/world.h"

namespace korvo {
namespace {
// Starts at 1, so no object gets id 0.
std::atomic<uint64_t> nextId{1};
}

namespace {
void Release(AliveToken* token) {
  if (token && --token->references == 0) delete token;
}
const std::string kNoName;
}  // namespace

// The initial count of 1 belongs to the object itself, so the token lives at least as long as the
// object, even with no Ref to it.
Object::Object() : id_(nextId++), token_(new AliveToken{this, 1}) {}

Object::Object(const Object&) : Object() {}

// The pointer is cleared before the count is dropped, so references that outlive the object read
// null from a token that still exists.
Object::~Object() {
  token_->object = nullptr;
  Release(token_);
}

const std::string& Object::Name() const { return kNoName; }

RefBase& RefBase::operator=(const RefBase& other) {
  if (token_ != other.token_) {
    AliveToken* previous = token_;
    token_ = other.token_;
    Acquire();
    Release(previous);
  }
  return *this;
}

// Both sides may share a token. With the object alive its count is then 3, Release brings it to 2,
// and the moved pointer stays valid.
RefBase& RefBase::operator=(RefBase&& other) noexcept {
  if (this != &other) {
    Release(token_);
    token_ = std::exchange(other.token_, nullptr);
  }
  return *this;
}

void RefBase::Reset() {
  Release(token_);
  token_ = nullptr;
}

void RefBase::Retarget(const Object* object) {
  AliveToken* previous = token_;
  token_ = object ? object->Token() : nullptr;
  Acquire();
  Release(previous);
}

void Object::Destroy(Object* object) {
  if (!object) {
    Log::Warning("Destroy refused: the object is missing or already destroyed");
    return;
  }
  if (auto* gameObject = dynamic_cast<GameObject*>(object)) {
    if (gameObject->destroyQueued_ || gameObject->destroying_) {
      Log::Warning("Destroy refused: '{}' is already being destroyed", gameObject->Name());
      return;
    }
    gameObject->destroyQueued_ = true;
    gameObject->world_->destroyQueue_.emplace_back(gameObject);
    return;
  }
  if (auto* component = dynamic_cast<Component*>(object)) {
    // The cast gives null for other component types, so only the object's own Transform matches
    // and is refused.
    if (dynamic_cast<Transform*>(component) == component->GetTransform()) {
      Log::AssertFailure("Destroy refused: the Transform of '{}' goes only with its object",
                         component->Name());
      return;
    }
    if (component->destroyQueued_ || component->destroyed_) {
      Log::Warning("Destroy refused: a component of '{}' is already being destroyed", component->Name());
      return;
    }
    component->destroyQueued_ = true;
    component->GetGameObject()->world_->destroyQueue_.emplace_back(component);
    return;
  }
  Log::AssertFailure("Destroy refused: '{}' is neither a game object nor a component", object->Name());
}

// A game object goes in passes: collect and mark the subtree, disable everything, run the
// destroyed hooks, then free from the leaves up. Each hook pass covers the whole subtree before
// the next begins, so no destroyed hook of this call runs while a later object still awaits its
// first disable pass.
void Object::DestroyImmediate(Object* object) {
  if (!object) {
    Log::Warning("DestroyImmediate refused: the object is missing or already destroyed");
    return;
  }
  if (auto* root = dynamic_cast<GameObject*>(object)) {
    if (root->destroying_) {
      Log::Warning("DestroyImmediate refused: '{}' is already being destroyed", root->Name());
      return;
    }
    // Parents first for the hooks; children first for freeing.
    std::vector<Ref<GameObject>> subtree;
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
      GameObject* next = stack.back();
      stack.pop_back();
      // Skips a branch that an outer call is already destroying; that call frees it.
      if (next->destroying_) continue;
      // Marked before any hook runs, so a hook that asks to destroy part of this subtree is
      // refused instead of freeing it during the walk.
      next->destroying_ = true;
      subtree.emplace_back(next);
      const auto& children = next->GetTransform()->Children();
      for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back((*it)->GetGameObject());
    }
    for (auto& ref : subtree)
      if (GameObject* each = ref.Get())
        for (size_t i = 0; i < each->components_.size() && ref; ++i)
          ComponentLifecycle::Disable(*each->components_[i]);
    for (auto& ref : subtree)
      if (GameObject* each = ref.Get())
        for (size_t i = 0; i < each->components_.size() && ref; ++i)
          ComponentLifecycle::RunDestroyHooks(*each->components_[i]);
    // Reverse of parents-first order, so children are freed before their parents.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
      GameObject* each = it->Get();
      if (!each) continue;
      each->GetTransform()->DetachFromParent();
      // Children still attached at this point would otherwise keep a pointer to a freed parent.
      for (Transform* child : each->GetTransform()->children_) child->parent_ = nullptr;
      // The scene hands over ownership, and the object is freed when this local goes out of scope
      // at the end of the iteration.
      std::unique_ptr<GameObject> owned = each->scene_->Release(each);
    }
    return;
  }
  if (auto* component = dynamic_cast<Component*>(object)) {
    GameObject* owner = component->GetGameObject();
    if (component == owner->GetTransform()) {
      Log::AssertFailure("DestroyImmediate refused: the Transform of '{}' goes only with its object",
                         owner->Name());
      return;
    }
    // The hooks may already have freed the component, in which case the owner must not be asked to
    // remove it.
    Ref<Component> alive(component);
    ComponentLifecycle::RunDestroyHooks(*component);
    if (alive) owner->RemoveComponent(component);
    return;
  }
  Log::AssertFailure("DestroyImmediate refused: '{}' is neither a game object nor a component",
                     object->Name());
}

}  // namespace korvo
