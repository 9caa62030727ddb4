#pragma once
// Graphic: the base of everything a canvas draws (images, raw images, text)
// and of the invisible hit area. A graphic keeps its quads in local space and
// regenerates them only when something it shows changed; colour and alpha
// changes only make the canvas assemble again.
#include <memory>
#include <vector>

#include "engine/render/color.h"
#include "engine/ui/ui_geometry.h"
#include "engine/world/component.h"

namespace korvo {

class Canvas;
class RectTransform;
class Texture;

class Graphic : public Component {
 public:
  Graphic() = default;
  Graphic(const Graphic& other);

  const Color& GetColor() const { return color_; }
  void SetColor(const Color& color);
  /// Keeps the colour, replaces its alpha (0..1).
  void SetAlpha(float alpha);
  /// A second colour multiplied in, owned by controls (pressed and disabled looks) so that they never
  /// fight a tween of the colour itself.
  const Color& Tint() const { return tint_; }
  void SetTint(const Color& tint);
  /// Whether pointer hits stop at this graphic.
  bool RaycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool target);

  RectTransform* GetRectTransform() const;
  /// The canvas this graphic draws on; null when it is not under one.
  Canvas* GetCanvas() const;
  /// Asks for new local quads before the next draw.
  void SetVerticesDirty();
  bool VerticesDirty() const { return verticesDirty_; }

  /// The texture the quads sample (null: plain colour).
  const Texture* MainTexture() const { return texture_.get(); }
  const std::vector<UiQuad>& Quads() const { return quads_; }
  /// Room for this many quads, so that the first build (in play, for a pooled copy) allocates nothing.
  void ReserveQuads(size_t count) { quads_.reserve(count); }

  void OnEnabled() override;
  void OnDisabled() override;

 protected:
  /// Fills `out` with the local quads and returns the texture they sample.
  /// `pixelsPerUnit` is the canvas scale factor (screen pixels per canvas unit).
  virtual std::shared_ptr<Texture> Populate(std::vector<UiQuad>& out, float pixelsPerUnit) = 0;
  /// A subclass may ask for a rebuild from state it watches itself (a font atlas that started over).
  virtual bool NeedsRebuild() const { return false; }
  /// Lets the canvas know the assembled picture changed (colour, visibility).
  void MarkCanvasDirty() const;

 private:
  friend class Canvas;
  /// Regenerates the quads when dirty or when the pixel density changed; true when it did.
  bool Rebuild(float pixelsPerUnit);

  Color color_{1.0f};
  Color tint_{1.0f};
  bool raycastTarget_ = true;
  bool verticesDirty_ = true;
  float builtPixelsPerUnit_ = 0.0f;
  std::vector<UiQuad> quads_;
  std::shared_ptr<Texture> texture_;  // held so that cached batches never point at a freed texture
};

/// A graphic that draws nothing but receives pointer hits (an invisible button area).
class NonDrawingGraphic : public Graphic {
 protected:
  std::shared_ptr<Texture> Populate(std::vector<UiQuad>& out, float pixelsPerUnit) override;
};

}  // namespace korvo
