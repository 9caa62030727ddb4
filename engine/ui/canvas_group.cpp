/*
 * Stores a group's fade and input switches, and works out what a chain of nested groups adds up
 * to. Each setter drops a value that changes nothing, then marks the affected canvases dirty
 * through Changed. CombinedGroupState keeps no cache: it climbs the parents afresh on each call.
 */
#include "engine/ui/canvas_group.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/world/game_object.h"

namespace korvo {
namespace {

/// Walks the subtree without allocating: a fading group changes every frame.
void MarkNestedCanvasesDirty(const Transform* transform) {
  for (const Transform* child : transform->Children()) {
    if (Canvas* canvas = child->GetGameObject()->GetComponent<Canvas>()) canvas->MarkDirty();
    MarkNestedCanvasesDirty(child);
  }
}

}  // namespace

void CanvasGroup::SetAlpha(float alpha) {
  // Checked before the clamp, which lets NaN through; a stored NaN would compare unequal to itself
  // and dirty the canvases on every call.
  if (!std::isfinite(alpha)) {
    Log::AssertFailure("CanvasGroup.SetAlpha on '{}': alpha must be finite; kept {}", Name(), alpha_);
    return;
  }
  alpha = std::clamp(alpha, 0.0f, 1.0f);
  if (alpha == alpha_) return;
  alpha_ = alpha;
  Changed();
}

void CanvasGroup::SetInteractable(bool interactable) {
  if (interactable == interactable_) return;
  interactable_ = interactable;
  Changed();
}

void CanvasGroup::SetBlocksRaycasts(bool blocks) {
  if (blocks == blocksRaycasts_) return;
  blocksRaycasts_ = blocks;
  Changed();
}

void CanvasGroup::SetIgnoreParentGroups(bool ignore) {
  if (ignore == ignoreParentGroups_) return;
  ignoreParentGroups_ = ignore;
  Changed();
}

void CanvasGroup::Changed() const {
  // A group may sit above a nested canvas, so every canvas at or below it hears of it.
  GameObject* object = GetGameObject();
  if (!object) return;
  if (auto* rect = dynamic_cast<RectTransform*>(object->GetTransform()))
    if (Canvas* canvas = rect->GetCanvas()) canvas->MarkDirty();
  MarkNestedCanvasesDirty(object->GetTransform());
}

GroupState CombinedGroupState(const Transform* transform) {
  GroupState state;
  for (const Transform* t = transform; t; t = t->Parent()) {
    const GameObject* object = t->GetGameObject();
    if (!object) break;
    bool stop = false;
    for (const auto& component : object->Components()) {
      const auto* group = dynamic_cast<const CanvasGroup*>(component.get());
      // A disabled group is skipped whole, its ignore flag included.
      if (!group || !group->IsActiveAndEnabled()) continue;
      state.alpha *= group->Alpha();
      state.interactable = state.interactable && group->Interactable();
      state.blocksRaycasts = state.blocksRaycasts && group->BlocksRaycasts();
      stop = stop || group->IgnoreParentGroups();
    }
    // Tested after the component loop, so the other groups on this same object still count.
    if (stop) break;
  }
  return state;
}

}  // namespace korvo
