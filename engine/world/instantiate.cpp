// Copying object trees: every component is copy-constructed, references into
// the copied tree are pointed at the copy, and the creation hooks run once the
// whole copy is in place (in execution-priority order).
#include "engine/core/log.h"
#include "engine/world/clone_context.h"
#include "engine/world/game_object.h"
#include "engine/world/lifecycle.h"
#include "engine/world/scene.h"
#include "engine/world/scene_manager.h"
#include "engine/world/world.h"

namespace korvo {
// The Instantiate overloads below all end here. Position and rotation form a pair: rotation is
// dereferenced whenever position is set, so passing only a position is not allowed.
GameObject* GameObject::Copy(const GameObject* original, Transform* parent, bool worldPositionStays,
                             const glm::vec3* position, const glm::quat* rotation) {
  if (!original) {
    Log::Error("Instantiate refused: the original object is missing");
    return nullptr;
  }
  World& world = *original->world_;
  // A parent decides the scene and the active scene is only the fallback, so a template copied
  // without a parent leaves its store.
  Scene& scene = parent ? *parent->GetGameObject()->scene_ : *world.Scenes().ActiveScene();
  // Opened before anything is attached, so creation hooks wait until this function returns or, if
  // an outer batch is open, until that one closes.
  HookBatch batch(world);

  std::vector<Component*> copied;
  GameObject* root = nullptr;
  {
    // Remap must follow the last clone: a reference may point at an object that the walk copies
    // later.
    CloneContext context;
    // Depth first, parents before children, siblings in order.
    struct Pending {
      const GameObject* original;
      GameObject* parentCopy;
    };
    std::vector<Pending> stack{{original, nullptr}};
    while (!stack.empty()) {
      const Pending next = stack.back();
      stack.pop_back();
      const GameObject& source = *next.original;
      GameObject* copy = scene.Adopt(std::unique_ptr<GameObject>(new GameObject(source.Name(), scene)));
      copy->tag_ = source.tag_;
      copy->layer_ = source.layer_;
      copy->activeSelf_ = source.activeSelf_;
      context.Map(&source, copy);
      for (size_t i = 0; i < source.components_.size(); ++i) {
        const Component& component = *source.components_[i];
        if (!component.cloner_) {
          Log::AssertFailure("Instantiate: a component of '{}' cannot be copied and was left out",
                             source.Name());
          continue;
        }
        std::unique_ptr<Component> clone = component.cloner_(component);
        clone->gameObject_ = copy;
        context.Map(&component, clone.get());
        // Slot 0 holds the Transform, which the static_cast relies on. Linking below needs
        // transform_ set on both the copy and its parent's copy.
        if (i == 0) copy->transform_ = static_cast<Transform*>(clone.get());
        copied.push_back(clone.get());
        copy->components_.push_back(std::move(clone));
      }
      if (next.parentCopy) {
        copy->transform_->parent_ = next.parentCopy->transform_;
        next.parentCopy->transform_->children_.push_back(copy->transform_);
      } else {
        root = copy;
      }
      // Pushed in reverse because the stack pops the last entry first: for children A, B, C the
      // pushes are C, B, A, so A and its whole subtree are copied before B.
      const auto& children = source.transform_->Children();
      for (auto it = children.rbegin(); it != children.rend(); ++it)
        stack.push_back({(*it)->GetGameObject(), copy});
    }
    context.Remap();
  }

  Transform* transform = root->transform_;
  const Transform* sourceTransform = original->transform_;
  if (parent) {
    transform->parent_ = parent;
    parent->children_.push_back(transform);
  } else {
    scene.roots_.push_back(transform);
  }
  transform->MarkDirty();
  // An explicit pose wins. Otherwise a copy without a parent, or with worldPositionStays, takes
  // the source's pose. With a parent and no worldPositionStays neither branch runs, and the copy
  // keeps the values its Transform was cloned with.
  if (position) {
    transform->SetPositionAndRotation(*position, *rotation);
  } else if (!parent || worldPositionStays) {
    transform->SetPositionAndRotation(sourceTransform->Position(), sourceTransform->Rotation());
  }
  // Must come after linking to the parent and before the batch closes, because closing it skips
  // components whose object is not active in the hierarchy.
  root->SetFlagsInHierarchy();
  // The open batch makes this only queue the components, in copy order, which later decides ties
  // between equal priorities.
  for (Component* component : copied) ComponentLifecycle::Attached(*component);
  return root;
}

// Sets the flags top down without running hooks, since the copied components have not been created
// yet.
void GameObject::SetFlagsInHierarchy() {
  activeInHierarchy_ = ComputeActiveInHierarchy();
  for (Transform* child : transform_->Children()) child->GetGameObject()->SetFlagsInHierarchy();
}

GameObject* GameObject::Instantiate(const GameObject* original) {
  return Copy(original, nullptr, false, nullptr, nullptr);
}

GameObject* GameObject::Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
  return Copy(original, parent, worldPositionStays, nullptr, nullptr);
}

GameObject* GameObject::Instantiate(const GameObject* original, const glm::vec3& position,
                                    const glm::quat& rotation, Transform* parent) {
  return Copy(original, parent, false, &position, &rotation);
}

}  // namespace korvo
