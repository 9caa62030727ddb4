// PNG and JPEG through Texture2D, without a GPU (Apply does nothing then).
#include "engine/render/image_codec.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/texture_2d.h"
#include "engine/world/world.h"
#include "tests/support/expected_log.h"

namespace korvo {
namespace {
using korvo::testing::ExpectedAsserts;
using korvo::testing::ExpectedErrors;

// Both sizes must be at least 2, because each coordinate is divided by size minus one and a size
// of 1 would give 0/0. At 7 by 5, red climbs 0, 1/6 up to 1 along a row and green 0, 1/4 up to 1
// over the rows, so a swapped row or column changes the colours.
void FillGradient(Texture2D& texture) {
  const int width = texture.Width(), height = texture.Height();
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      texture.SetPixel(x, y, {float(x) / float(width - 1), float(y) / float(height - 1), 0.5f, 1.0f});
}

TEST(ImageCodec, PngRoundTripKeepsEveryPixelAndTheRowOrder) {
  World world;
  Texture2D source(7, 5);
  FillGradient(source);
  source.SetPixel(0, 0, {1, 1, 1, 0.25f});  // bottom-left, with alpha
  const std::vector<uint8_t> png = source.EncodeToPNG();
  // A PNG signature alone is eight bytes. The ASSERT also stops the test before png[1] could read
  // past an empty result.
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(png[1], 'P');
  // Starting at 0x0 means the size compared below can only have come from the image data.
  Texture2D decoded(0, 0);
  ASSERT_TRUE(decoded.LoadImage(png));
  ASSERT_EQ(decoded.Size(), source.Size());
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) EXPECT_EQ(decoded.GetPixel32(x, y), source.GetPixel32(x, y)) << x << "," << y;
}

TEST(ImageCodec, JpegRoundTripIsClose) {
  World world;
  Texture2D source(16, 16);
  source.Fill({0.8f, 0.2f, 0.1f, 1});
  const std::vector<uint8_t> jpg = source.EncodeToJPG(90);
  Texture2D decoded(0, 0);
  ASSERT_TRUE(decoded.LoadImage(jpg));
  EXPECT_EQ(decoded.Size(), glm::ivec2(16, 16));
  const Color32 c = decoded.GetPixel32(8, 8);
  // The source bytes are 0.8 * 255 = 204, 0.2 * 255 = 51 and 0.1 * 255 = 25.5, rounded to 26. JPEG
  // is lossy, so each channel may be off by 6.
  EXPECT_NEAR(c.r, 204, 6);
  EXPECT_NEAR(c.g, 51, 6);
  EXPECT_NEAR(c.b, 26, 6);
}

TEST(ImageCodec, BadDataIsRefusedAndTheTextureKept) {
  World world;
  ExpectedErrors log;
  Texture2D texture(2, 2);
  texture.Fill({0, 1, 0, 1});
  // Starts like a PNG but breaks off: seven bytes cannot hold even the eight-byte signature.
  const std::vector<uint8_t> garbage = {0x89, 'P', 'N', 'G', 1, 2, 3};
  EXPECT_FALSE(texture.LoadImage(garbage));
  EXPECT_FALSE(texture.LoadImage({}));
  EXPECT_TRUE(log.Contains(LogType::Error, "LoadImage"));
  EXPECT_EQ(texture.Size(), glm::ivec2(2, 2));
  EXPECT_EQ(texture.GetPixel32(1, 1), (Color32{0, 255, 0, 255}));
}

TEST(ImageCodec, OversizedImagesAreRefusedBeforeDecoding) {
  // A PNG header claiming 10000 x 10000 pixels (400 MB once decoded).
  const std::vector<uint8_t> header = {0x89, 'P',  'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a, 0,    0, 0,
                                       13,   'I',  'H', 'D', 'R',  0,    0,    0x27, 0x10, 0, 0,
                                       0x27, 0x10, 8,   6,   0,    0,    0,    0,    0,    0, 0};
  image::Decoded decoded;
  std::string error;
  EXPECT_FALSE(image::Decode(header, decoded, error));
  // The size fields read 0x2710 = 10000 each and no pixel data follows them. Finding the size in
  // the message shows that the image was refused for its dimensions, not for being cut short.
  EXPECT_NE(error.find("10000x10000"), std::string::npos) << error;
}

TEST(ImageCodec, TextureEdgesAndSizes) {
  World world;
  ExpectedAsserts asserts;
  Texture2D texture(-3, 4);
  // A negative side collapses the whole texture to 0x0 and not to 0x4, and the assert reports the
  // size that was asked for.
  EXPECT_EQ(texture.Size(), glm::ivec2(0, 0));
  EXPECT_TRUE(asserts.Contains("-3x4"));
  texture.Reinitialize(2, 2);
  texture.SetPixel(5, 5, {1, 1, 1, 1});  // outside: ignored
  EXPECT_EQ(texture.GetPixel(-1, 0), Color(0.0f));
  EXPECT_TRUE(texture.EncodeToPNG().size() > 0);
  EXPECT_TRUE(Texture2D(0, 0).EncodeToPNG().empty());
}

}  // namespace
}  // namespace korvo
