/*
 * Looks up the safe-area rectangle on first request and keeps it, and sets the canvas's plane
 * distance.
 */
#include "game/ui/static_main_canvas.h"

#include "engine/ui/rect_transform.h"
#include "engine/ui/safe_area_fitter.h"

namespace korvo::game {

::korvo::RectTransform* StaticMainCanvas::SafeAreaRectTransform() {
  // Without a fitter nothing is cached, so the next call searches again.
  if (!safeAreaTransform)
    if (SafeAreaFitter* fitter = GetGameObject()->GetComponentInChildren<SafeAreaFitter>(false))
      safeAreaTransform = fitter->GetComponent<::korvo::RectTransform>();
  return safeAreaTransform.Get();
}

void StaticMainCanvas::Initialize() {
  ForceInitialize();
  if (::korvo::Canvas* own = Canvas()) own->planeDistance = 100.0f;
}

}  // namespace korvo::game
