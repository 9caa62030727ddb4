#pragma once
// Item pictures for the UI: the mesh drawn by a small software rasteriser
// (orthographic, shaded, with a dark rim) into a texture, so that pictures
// exist headless and before any window opens.
#include <memory>

#include "engine/render/color.h"
#include "engine/render/mesh.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_2d.h"

namespace korvo::content {

struct PictureView {
  float pitchDegrees = 15.0f;  // tips the top towards the viewer
  float yawDegrees = 0.0f;     // turns about the vertical axis first
};

/// A square picture of `size` pixels (clear background); the whole texture is
/// the sprite. Each surface takes its colour from the palette at its uvs.
std::shared_ptr<Sprite> DrawItemPicture(const Mesh& mesh, const Texture2D& palette, PictureView view,
                                        int size = 128);

}  // namespace korvo::content
