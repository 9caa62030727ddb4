/*
 * Holds what UI graphics share: colour, tint, the raycast flag and the cached quads. Setters
 * ignore unchanged values and mark the canvas dirty; Rebuild then asks the subclass's Populate for
 * new quads only when the geometry needs it.
 */
#include "engine/ui/graphic.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/world/game_object.h"

namespace korvo {

// Tint, cached quads and texture are not copied, so a copy starts with the member defaults and
// builds its own.
Graphic::Graphic(const Graphic& other)
    : Component(other), color_(other.color_), raycastTarget_(other.raycastTarget_) {}

void Graphic::SetColor(const Color& color) {
  if (!std::isfinite(color.r) || !std::isfinite(color.g) || !std::isfinite(color.b) ||
      !std::isfinite(color.a)) {
    Log::AssertFailure("Graphic.SetColor on '{}': the colour must be finite; kept the old one", Name());
    return;
  }
  if (color == color_) return;
  color_ = color;
  // verticesDirty_ stays as it was: a new colour alone does not ask for new quads.
  MarkCanvasDirty();
}

void Graphic::SetTint(const Color& tint) {
  if (tint == tint_) return;
  tint_ = tint;
  MarkCanvasDirty();
}

void Graphic::SetAlpha(float alpha) { SetColor({color_.r, color_.g, color_.b, alpha}); }

void Graphic::SetRaycastTarget(bool target) {
  if (target == raycastTarget_) return;
  raycastTarget_ = target;
  MarkCanvasDirty();
}

RectTransform* Graphic::GetRectTransform() const { return dynamic_cast<RectTransform*>(GetTransform()); }

Canvas* Graphic::GetCanvas() const {
  const RectTransform* rect = GetRectTransform();
  return rect ? rect->GetCanvas() : nullptr;
}

void Graphic::SetVerticesDirty() {
  verticesDirty_ = true;
  MarkCanvasDirty();
}

void Graphic::MarkCanvasDirty() const {
  if (Canvas* canvas = GetCanvas()) canvas->MarkDirty();
}

void Graphic::OnEnabled() {
  // Without a RectTransform GetCanvas returns null, so marking the canvas dirty does nothing.
  if (!GetRectTransform()) {
    Log::Warning("Graphic on '{}' has no RectTransform; add one so that a canvas can lay it out", Name());
  }
  MarkCanvasDirty();
}

void Graphic::OnDisabled() { MarkCanvasDirty(); }

bool Graphic::Rebuild(float pixelsPerUnit) {
  if (!verticesDirty_ && builtPixelsPerUnit_ == pixelsPerUnit && !NeedsRebuild()) return false;
  // Cleared before Populate, so a SetVerticesDirty call made during it holds for the next rebuild.
  verticesDirty_ = false;
  builtPixelsPerUnit_ = pixelsPerUnit;
  quads_.clear();
  texture_ = Populate(quads_, pixelsPerUnit);
  return true;
}

std::shared_ptr<Texture> NonDrawingGraphic::Populate(std::vector<UiQuad>& /*out*/, float /*pixelsPerUnit*/) {
  // Adds no quads and has no texture, yet keeps the raycast flag and canvas link of a Graphic.
  return nullptr;
}

}  // namespace korvo
