#pragma once
// The star of the star counter and of the stars that fly to it: a gold
// five-pointed star with a darker rim, drawn on the CPU (no files, works headless).
#include <memory>

namespace korvo {
class Texture2D;
}

namespace korvo::game {

std::shared_ptr<Texture2D> MakeStarTexture(int size);

}  // namespace korvo::game
