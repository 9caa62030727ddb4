/*
 * Derives a UI object's rect and local position from its anchors, pivot, anchored position and
 * size delta. Setters store a value and call Layout, which reads the parent's rect and, when its
 * own rect changed, carries on into the child rects through RectChanged. In the other direction,
 * OnTransformChanged turns a local position written from outside into a new anchored position;
 * syncing_ and syncedLocal_ tell such writes from the layout's own. The first layout waits until a
 * rect is asked for, a setter runs or the transform changes.
 */
#include "engine/ui/rect_transform.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/world/game_object.h"

namespace korvo {
namespace {

bool Finite(const glm::vec2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

/// Refuses NaN and infinity: one bad value would spread through the whole layout.
bool Accept(const glm::vec2& v, const char* what) {
  if (Finite(v)) return true;
  Log::AssertFailure("RectTransform.{}: ({}, {}) refused, the value must be finite", what, v.x, v.y);
  return false;
}

}  // namespace

// layoutValid_ starts false in the copy, so its first use lays it out; layoutFromAnchored_ makes
// that layout keep the copied anchored position instead of deriving one from the pose.
RectTransform::RectTransform(const RectTransform& other)
    : Transform(other),
      anchorMin_(other.anchorMin_),
      anchorMax_(other.anchorMax_),
      pivot_(other.pivot_),
      anchoredPosition_(other.anchoredPosition_),
      sizeDelta_(other.sizeDelta_),
      rect_(other.rect_),
      layoutFromAnchored_(true) {}

const UiRect& RectTransform::Rect() const {
  if (!layoutValid_) const_cast<RectTransform*>(this)->Layout();
  return rect_;
}

UiRect RectTransform::ParentRect() const {
  if (const auto* parent = dynamic_cast<const RectTransform*>(Parent())) return parent->Rect();
  // Under a plain transform the parent rect is empty at the origin, so the anchors add nothing and
  // the size is the size delta alone.
  return {};
}

glm::vec2 RectTransform::AnchorReference() const {
  const UiRect parent = ParentRect();
  const glm::vec2 low = parent.min + anchorMin_ * parent.size;
  const glm::vec2 high = parent.min + anchorMax_ * parent.size;
  // For a parent spanning -100..100 with anchors 0.25 and 0.75, low is -50 and high 50; a pivot of
  // 0.5 gives 0.
  return low + (high - low) * pivot_;
}

void RectTransform::SetLocalXY(const glm::vec2& xy) {
  const glm::vec3 local(xy, LocalPosition().z);
  // Recorded even when nothing needs writing, because OnTransformChanged compares against it to
  // spot outside writes.
  syncedLocal_ = local;
  if (local == LocalPosition()) return;
  syncing_ = true;
  SetLocalPosition(local);
  syncing_ = false;
}

void RectTransform::Layout() {
  // Comes first because a parent not yet laid out does so inside this call and may lay out this
  // rect on the way, which sets layoutValid_ before the test below.
  const UiRect parent = ParentRect();
  layoutParent_ = Parent();
  if (!layoutValid_ && !layoutFromAnchored_) {
    // A rect that replaced a plain transform keeps the pose it took over.
    layoutValid_ = true;
    anchoredPosition_ = glm::vec2(LocalPosition()) - AnchorReference();
  }
  layoutValid_ = true;
  // A parent width of 400, anchors 0 to 1 and a size delta of -40 give 360; with pivot 0.5 the
  // rect runs from -180 to 180. A negative result becomes 0.
  const glm::vec2 size = glm::max((anchorMax_ - anchorMin_) * parent.size + sizeDelta_, glm::vec2(0.0f));
  const UiRect rect{-pivot_ * size, size};
  SetLocalXY(AnchorReference() + anchoredPosition_);
  // A mere move ends here: children are placed relative to this rect, so their local values still
  // hold.
  if (rect != rect_) {
    rect_ = rect;
    RectChanged();
  }
}

// Recurses through direct child rects only; rects below a plain transform don't depend on this
// one's size.
void RectTransform::RectChanged() {
  if (GameObject* object = GetGameObject()) {
    for (const auto& component : object->Components())
      if (auto* graphic = dynamic_cast<Graphic*>(component.get())) graphic->SetVerticesDirty();
  }
  if (Canvas* canvas = GetCanvas()) canvas->MarkDirty();
  for (Transform* child : Children())
    if (auto* rect = dynamic_cast<RectTransform*>(child)) rect->Layout();
}

void RectTransform::OnTransformChanged() {
  if (Canvas* canvas = GetCanvas()) canvas->MarkDirty();
  if (syncing_) return;
  if (!layoutValid_) {
    Layout();
    return;
  }
  if (Parent() != layoutParent_) {
    // Reparented (SetParent or a copy placed under a parent): lay out for the
    // new parent from the anchored values; OnParentChanged restores the pose
    // when SetParent was asked to keep the world position.
    pendingLocal_ = LocalPosition();
    // An unchanged local position means the new layout may stand; a different one is the pose to
    // restore, saved before Layout overwrites it.
    localKept_ = pendingLocal_ == syncedLocal_;
    parentPending_ = true;
    // Must precede Layout, whose RectChanged would otherwise mark the cached canvas of the old
    // parent.
    InvalidateCanvasInHierarchy();
    Layout();
    return;
  }
  const glm::vec3 local = LocalPosition();
  if (local != syncedLocal_) {
    // Someone wrote the local or world position: the anchored position follows.
    syncedLocal_ = local;
    anchoredPosition_ = glm::vec2(local) - AnchorReference();
  }
}

void RectTransform::OnParentChanged() {
  InvalidateCanvasInHierarchy();
  if (!parentPending_) return;
  parentPending_ = false;
  if (!localKept_ && pendingLocal_ != LocalPosition()) {
    // SetParent kept the world pose: keep it, and take the anchored position from it.
    SetLocalPosition(pendingLocal_);
  }
}

void RectTransform::SetAnchorMin(const glm::vec2& anchor) { SetAnchors(anchor, anchorMax_); }
void RectTransform::SetAnchorMax(const glm::vec2& anchor) { SetAnchors(anchorMin_, anchor); }

void RectTransform::SetAnchors(const glm::vec2& min, const glm::vec2& max) {
  if (!Accept(min, "SetAnchors") || !Accept(max, "SetAnchors")) return;
  anchorMin_ = min;
  anchorMax_ = max;
  Layout();
}

void RectTransform::SetPivot(const glm::vec2& pivot) {
  if (!Accept(pivot, "SetPivot")) return;
  pivot_ = pivot;
  Layout();
}

void RectTransform::SetAnchoredPosition(const glm::vec2& position) {
  if (!Accept(position, "SetAnchoredPosition")) return;
  // A first layout may derive the anchored position from the pose, which would overwrite the new
  // value if it ran after the assignment.
  if (!layoutValid_) Layout();
  anchoredPosition_ = position;
  Layout();
}

void RectTransform::SetAnchoredPosition3D(const glm::vec3& position) {
  if (!std::isfinite(position.z)) {
    Log::AssertFailure("RectTransform.SetAnchoredPosition3D: z must be finite");
    return;
  }
  const glm::vec3 local = LocalPosition();
  if (local.z != position.z) SetLocalPosition({local.x, local.y, position.z});
  SetAnchoredPosition(glm::vec2(position));
}

void RectTransform::SetSizeDelta(const glm::vec2& size) {
  if (!Accept(size, "SetSizeDelta")) return;
  if (!layoutValid_) Layout();
  sizeDelta_ = size;
  Layout();
}

void RectTransform::SetOffsetMin(const glm::vec2& offset) {
  if (!Accept(offset, "SetOffsetMin")) return;
  // Moves the lower-left corner and keeps OffsetMax. With size 100, pivot 0.5 and position 0,
  // going from -50 to -30 is a change of 20: size 80, position 10, and the upper offset is still
  // 50.
  const glm::vec2 change = offset - OffsetMin();
  sizeDelta_ -= change;
  anchoredPosition_ += change * (glm::vec2(1.0f) - pivot_);
  Layout();
}

void RectTransform::SetOffsetMax(const glm::vec2& offset) {
  if (!Accept(offset, "SetOffsetMax")) return;
  const glm::vec2 change = offset - OffsetMax();
  sizeDelta_ += change;
  anchoredPosition_ += change * pivot_;
  Layout();
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
  const int i = static_cast<int>(axis);
  const float span = (anchorMax_[i] - anchorMin_[i]) * ParentRect().size[i];
  glm::vec2 delta = sizeDelta_;
  // With a span of 200, asking for 150 stores a delta of -50.
  delta[i] = size - span;
  SetSizeDelta(delta);
}

void RectTransform::StretchToParent() {
  anchorMin_ = glm::vec2(0.0f);
  anchorMax_ = glm::vec2(1.0f);
  sizeDelta_ = glm::vec2(0.0f);
  anchoredPosition_ = glm::vec2(0.0f);
  Layout();
}

void RectTransform::GetLocalCorners(glm::vec3 (&corners)[4]) const {
  const UiRect& r = Rect();
  const glm::vec2 max = r.Max();
  corners[0] = {r.min.x, r.min.y, 0.0f};
  corners[1] = {r.min.x, max.y, 0.0f};
  corners[2] = {max.x, max.y, 0.0f};
  corners[3] = {max.x, r.min.y, 0.0f};
}

void RectTransform::GetWorldCorners(glm::vec3 (&corners)[4]) const {
  GetLocalCorners(corners);
  const glm::mat4& m = LocalToWorldMatrix();
  for (auto& corner : corners) corner = glm::vec3(m * glm::vec4(corner, 1.0f));
}

Canvas* RectTransform::GetCanvas() const {
  // Only a found canvas is reused; an empty reference falls through to a new search.
  if (canvasKnown_) {
    if (Canvas* canvas = canvas_.Get()) return canvas;
  }
  canvasKnown_ = true;
  canvas_ = nullptr;
  for (const Transform* t = this; t; t = t->Parent()) {
    GameObject* object = t->GetGameObject();
    if (!object) break;
    if (Canvas* canvas = object->GetComponent<Canvas>(); canvas && canvas->Enabled()) {
      canvas_ = canvas;
      break;
    }
  }
  return canvas_.Get();
}

void RectTransform::InvalidateCanvasInHierarchy() {
  canvasKnown_ = false;
  for (Transform* child : Children()) InvalidateCanvasBelow(child);
}

// Passes through plain transforms to reach the rects beneath them.
void RectTransform::InvalidateCanvasBelow(Transform* transform) {
  if (auto* rect = dynamic_cast<RectTransform*>(transform)) {
    rect->InvalidateCanvasInHierarchy();
    return;
  }
  for (Transform* child : transform->Children()) InvalidateCanvasBelow(child);
}

}  // namespace korvo
