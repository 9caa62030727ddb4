#pragma once
// RectTransform: the transform of a UI object. Besides the pose it holds a
// rectangle laid out inside the parent's rectangle: anchors (fractions of the
// parent rect), a pivot (fraction of its own rect), an anchored position (the
// pivot's offset from the anchor reference point) and a size delta (the size
// beyond what the anchors span). Units are canvas units: screen pixels divided
// by the canvas scale factor.
//
// The anchored position is the source of truth; the local position follows it
// and the parent's rect. Writing the local or world position (a tween, a
// mapped 3D point) updates the anchored position, so both views stay in step.
// When the parent's rect changes, children are laid out again at once.
#include <glm/glm.hpp>

#include "engine/world/object.h"
#include "engine/world/transform.h"

namespace korvo {

class Canvas;

/// x, y of the lower-left corner and the size, in the rect's local space.
struct UiRect {
  glm::vec2 min{0.0f};
  glm::vec2 size{0.0f};
  glm::vec2 Max() const { return min + size; }
  glm::vec2 Center() const { return min + size * 0.5f; }
  bool Contains(glm::vec2 point) const {
    return point.x >= min.x && point.y >= min.y && point.x <= min.x + size.x && point.y <= min.y + size.y;
  }
  bool operator==(const UiRect&) const = default;
};

enum class RectAxis { Horizontal = 0, Vertical = 1 };

class RectTransform : public Transform {
 public:
  RectTransform() = default;
  /// Copies the layout; the copy is laid out again under whatever parent it gets.
  RectTransform(const RectTransform& other);

  const glm::vec2& AnchorMin() const { return anchorMin_; }
  const glm::vec2& AnchorMax() const { return anchorMax_; }
  const glm::vec2& Pivot() const { return pivot_; }
  /// The pivot's offset from the anchor reference point, canvas units.
  const glm::vec2& AnchoredPosition() const { return anchoredPosition_; }
  /// The anchored position with the local z.
  glm::vec3 AnchoredPosition3D() const { return {anchoredPosition_, LocalPosition().z}; }
  /// The size beyond the span of the anchors, canvas units.
  const glm::vec2& SizeDelta() const { return sizeDelta_; }
  /// The rect in local space (relative to the pivot), canvas units.
  const UiRect& Rect() const;
  /// Lower-left corner relative to the lower-left anchor; upper-right relative to the upper-right anchor.
  glm::vec2 OffsetMin() const { return anchoredPosition_ - sizeDelta_ * pivot_; }
  glm::vec2 OffsetMax() const { return anchoredPosition_ + sizeDelta_ * (glm::vec2(1.0f) - pivot_); }

  void SetAnchorMin(const glm::vec2& anchor);
  void SetAnchorMax(const glm::vec2& anchor);
  void SetAnchors(const glm::vec2& min, const glm::vec2& max);
  /// Moves the rect so that the pivot point stays where it was on screen.
  void SetPivot(const glm::vec2& pivot);
  void SetAnchoredPosition(const glm::vec2& position);
  void SetAnchoredPosition3D(const glm::vec3& position);
  void SetSizeDelta(const glm::vec2& size);
  void SetOffsetMin(const glm::vec2& offset);
  void SetOffsetMax(const glm::vec2& offset);
  /// Sets the size along one axis to `size` canvas units whatever the anchors span.
  void SetSizeWithCurrentAnchors(RectAxis axis, float size);
  /// Stretches the rect over the whole parent rect with no offsets.
  void StretchToParent();

  /// World corners in order bottom-left, top-left, top-right, bottom-right (the canvas's world space).
  void GetWorldCorners(glm::vec3 (&corners)[4]) const;
  void GetLocalCorners(glm::vec3 (&corners)[4]) const;

  /// The nearest enabled canvas at or above this object; null when none. Cached, and
  /// forgotten when this rect or a rect above is reparented or a canvas comes or goes.
  Canvas* GetCanvas() const;
  /// Forgets the cached canvas of this rect and every rect below it.
  void InvalidateCanvasInHierarchy();
  /// The same for every rect at or below a plain transform.
  static void InvalidateCanvasBelow(Transform* transform);

 protected:
  void OnTransformChanged() override;
  void OnParentChanged() override;

 private:
  friend class Canvas;
  /// The anchor reference point in the parent's local space.
  glm::vec2 AnchorReference() const;
  UiRect ParentRect() const;
  /// Recomputes rect and local position from the layout; relays out children when the rect moved.
  void Layout();
  void SetLocalXY(const glm::vec2& xy);
  void RectChanged();

  glm::vec2 anchorMin_{0.5f};
  glm::vec2 anchorMax_{0.5f};
  glm::vec2 pivot_{0.5f};
  glm::vec2 anchoredPosition_{0.0f};
  glm::vec2 sizeDelta_{100.0f};
  mutable UiRect rect_;
  // Layout state: the parent the layout was made for and the local position it produced.
  const Transform* layoutParent_ = nullptr;
  glm::vec3 syncedLocal_{0.0f};
  glm::vec3 pendingLocal_{0.0f};
  bool layoutValid_ = false;
  bool layoutFromAnchored_ = false;  // a copy keeps its anchored layout rather than its pose
  bool syncing_ = false;
  bool parentPending_ = false;
  bool localKept_ = true;
  mutable Ref<Canvas> canvas_;
  mutable bool canvasKnown_ = false;
};

}  // namespace korvo
