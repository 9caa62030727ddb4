#pragma once
// Procedural pictures of the hand tutorials: no image files needed. Each call
// makes a new texture (a few milliseconds; done when templates are built).
#include <glm/glm.hpp>
#include <memory>

namespace korvo {
class Texture2D;
}

namespace korvo::game {

/// A pointing hand (index finger up, fist, thumb, cuff): white with a dark outline, on clear.
std::shared_ptr<Texture2D> MakeHandTexture(int size);
/// Where the tip of the hand's index finger lies, as a fraction of the picture (a pivot).
glm::vec2 HandFingertip();
/// A white ring with soft edges on clear; `thickness` as a fraction of the size.
std::shared_ptr<Texture2D> MakeRingTexture(int size, float thickness);
/// A white rounded square; slice it with a border of `radius` pixels.
std::shared_ptr<Texture2D> MakeCardTexture(int size, int radius);

}  // namespace korvo::game
