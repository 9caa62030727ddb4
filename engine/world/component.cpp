/*
 * Ties a component to its object and copes with having none: the name falls back to Object's, the
 * transform to null, and SetName does nothing.
 */
#include "engine/world/component.h"

#include "engine/world/game_object.h"
#include "engine/world/lifecycle.h"

namespace korvo {

// The list slots and lifecycle flags keep their defaults, so the copy starts out as not yet
// created.
Component::Component(const Component& other) : Object(other), cloner_(other.cloner_), hooks_(other.hooks_) {
  enabled_ = other.enabled_;
}

Component::~Component() = default;

const std::string& Component::Name() const { return gameObject_ ? gameObject_->Name() : Object::Name(); }

void Component::SetName(std::string name) {
  if (gameObject_) gameObject_->SetName(std::move(name));
}

Transform* Component::GetTransform() const { return gameObject_ ? gameObject_->GetTransform() : nullptr; }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Without an object, or before creation, only the flag changes.
  if (!gameObject_ || !created_) return;
  if (enabled)
    ComponentLifecycle::Enable(*this);
  else
    ComponentLifecycle::Disable(*this);
}

bool Component::IsActiveAndEnabled() const {
  return enabled_ && gameObject_ && gameObject_->ActiveInHierarchy() && !destroyed_;
}

}  // namespace korvo
