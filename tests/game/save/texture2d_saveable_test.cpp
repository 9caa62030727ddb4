// Texture2DSaveable: a texture as JPEG bytes and back.
#include "game/save/texture2d_saveable.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/world/world.h"
#include "tests/support/expected_log.h"

namespace korvo::game::testing {
namespace {
using korvo::testing::ExpectedErrors;

// The size is not square, so swapped width and height would show in the sprite's rectangle and in
// the loaded texture.
TEST(Texture2DSaveableTest, RoundTripsThroughJpegAndCoversTheTextureWithItsSprite) {
  World world;
  auto texture = std::make_shared<Texture2D>(8, 4);
  texture->Fill(Color{1.0f, 0.0f, 0.0f, 1.0f});
  Texture2DSaveable saveable(texture);
  const std::vector<uint8_t> bytes = saveable.GetByteArray();
  ASSERT_GE(bytes.size(), 4u);
  // A JPEG stream begins with the marker bytes FF D8.
  EXPECT_EQ(bytes[0], 0xFF);
  EXPECT_EQ(bytes[1], 0xD8) << "a JPEG stream";

  const auto sprite = saveable.GetSprite();
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->rect, glm::vec4(0, 0, 8, 4));
  EXPECT_EQ(sprite->pivot, glm::vec2(0.5f));

  // Without a texture there is nothing to encode, so the byte array is empty rather than an error.
  Texture2DSaveable loaded;
  EXPECT_EQ(loaded.GetTexture2D(), nullptr);
  EXPECT_TRUE(loaded.GetByteArray().empty());
  loaded.SetWritable(bytes);
  ASSERT_NE(loaded.GetTexture2D(), nullptr);
  EXPECT_EQ(loaded.GetTexture2D()->Size(), glm::ivec2(8, 4));
  // JPEG is lossy, so pure red does not come back exactly and the channels are checked against
  // bounds.
  const Color32 pixel = loaded.GetTexture2D()->GetPixel32(3, 2);
  EXPECT_GT(pixel.r, 200);
  EXPECT_LT(pixel.g, 60);
}

// A failed decode still leaves a texture object, so callers get a 1 by 1 placeholder instead of
// null.
TEST(Texture2DSaveableTest, BytesThatAreNoImageLeaveAOneByOneTexture) {
  World world;
  ExpectedErrors log;
  Texture2DSaveable saveable;
  const uint8_t garbage[] = {1, 2, 3};
  saveable.SetWritable(garbage);
  ASSERT_NE(saveable.GetTexture2D(), nullptr);
  EXPECT_EQ(saveable.GetTexture2D()->Size(), glm::ivec2(1, 1));
}

}  // namespace
}  // namespace korvo::game::testing
