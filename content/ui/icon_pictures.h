#pragma once
// The icons of the screens' buttons, drawn on the CPU as white shapes on
// clear (an Image's colour tints them), so they stay sharp at any size they
// are made for and need no files. Each call makes a new square texture.
#include <memory>

namespace korvo {
class Texture2D;
}

namespace korvo::game {

/// A cog of eight teeth round a hole, one tooth pointing up.
std::shared_ptr<Texture2D> MakeGearTexture(int size);
/// A circle open at the upper right whose upper end carries an arrowhead pointing clockwise (to +x).
std::shared_ptr<Texture2D> MakeRestartTexture(int size);
/// Two rounded bars crossing at the centre.
std::shared_ptr<Texture2D> MakeCloseTexture(int size);
/// A filled circle with a clear pixel round it, so that filtering never reaches the far edge.
std::shared_ptr<Texture2D> MakeDiscTexture(int size);
/// A tick: a short stroke down to the lower left and a long one up to the right.
std::shared_ptr<Texture2D> MakeCheckTexture(int size);

}  // namespace korvo::game
