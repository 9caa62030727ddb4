#pragma once
// Procedural textures for the UI test screen: no image files needed.
#include <memory>

namespace korvo {
class Texture2D;
}

namespace korvo::content {

/// A white disc with a soft edge on a clear background.
std::shared_ptr<Texture2D> MakeDiscTexture(int size);
/// A white rounded square; slice it with a border of `radius` pixels.
std::shared_ptr<Texture2D> MakeRoundedTexture(int size, int radius);
/// A two-colour checkerboard.
std::shared_ptr<Texture2D> MakeCheckerTexture(int size, int cells);

}  // namespace korvo::content
