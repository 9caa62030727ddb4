// The drawn button icons: each is a shape (not an empty or filled square)
// that stays inside its picture, keeps its proportions at phone and tablet
// sizes, and is symmetric exactly where its meaning needs it to be.
#include "content/ui/icon_pictures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "engine/render/texture_2d.h"

namespace korvo::game {
namespace {

using MakeIcon = std::function<std::shared_ptr<Texture2D>(int)>;

float Alpha(const Texture2D& icon, int x, int y) { return icon.GetPixel(x, y).a; }

/// Coverage at a point in picture units (-0.5..0.5, y up).
float AlphaAt(const Texture2D& icon, float x, float y) {
  const int size = icon.Size().x;
  return Alpha(icon, static_cast<int>((x + 0.5f) * static_cast<float>(size)),
               static_cast<int>((y + 0.5f) * static_cast<float>(size)));
}

float CoveredShare(const Texture2D& icon) {
  const int size = icon.Size().x;
  float covered = 0.0f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) covered += Alpha(icon, x, y);
  return covered / static_cast<float>(size * size);
}

/// The largest difference of coverage between a pixel and its image under `map`.
float Asymmetry(const Texture2D& icon, const std::function<glm::ivec2(int, int, int)>& map) {
  const int size = icon.Size().x;
  float worst = 0.0f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const glm::ivec2 other = map(x, y, size);
      worst = std::max(worst, std::abs(Alpha(icon, x, y) - Alpha(icon, other.x, other.y)));
    }
  return worst;
}

glm::ivec2 MirrorX(int x, int y, int size) { return {size - 1 - x, y}; }
glm::ivec2 MirrorY(int x, int y, int size) { return {x, size - 1 - y}; }
glm::ivec2 Diagonal(int x, int y, int) { return {y, x}; }
glm::ivec2 QuarterTurn(int x, int y, int size) { return {size - 1 - y, x}; }

struct IconCase {
  const char* name;
  MakeIcon make;
  bool mirrorX, mirrorY, diagonal, quarterTurn;
};

class IconPicturesTest : public ::testing::TestWithParam<IconCase> {};

TEST_P(IconPicturesTest, IsAWhiteShapeInsideItsPictureAtEverySize) {
  const IconCase& icon = GetParam();
  float shares[2] = {};
  int i = 0;
  for (int size : {96, 192}) {
    const std::shared_ptr<Texture2D> picture = icon.make(size);
    ASSERT_EQ(picture->Size(), glm::ivec2(size, size));
    const float share = CoveredShare(*picture);
    // Neither a blank sprite nor a filled square.
    EXPECT_GT(share, 0.08f) << icon.name << " at " << size;
    EXPECT_LT(share, 0.55f) << icon.name << " at " << size;
    float border = 0.0f;
    for (int k = 0; k < size; ++k)
      border = std::max({border, Alpha(*picture, k, 0), Alpha(*picture, k, size - 1), Alpha(*picture, 0, k),
                         Alpha(*picture, size - 1, k)});
    EXPECT_EQ(border, 0.0f) << icon.name << " touches the edge of its picture at " << size;
    const Color middle = picture->GetPixel(size / 2, size / 2);
    if (middle.a > 0.0f) {
      EXPECT_EQ(glm::vec3(middle.r, middle.g, middle.b), glm::vec3(1.0f)) << icon.name;
    }
    shares[i++] = share;
  }
  // Drawn from the shape, not scaled from pixels: the same share of the picture at both sizes.
  EXPECT_NEAR(shares[0], shares[1], 0.02f) << icon.name;
}

TEST_P(IconPicturesTest, IsSymmetricExactlyWhereItsShapeIs) {
  const IconCase& icon = GetParam();
  const std::shared_ptr<Texture2D> picture = icon.make(128);
  const struct {
    const char* name;
    bool expected;
    glm::ivec2 (*map)(int, int, int);
  } symmetries[] = {{"left-right", icon.mirrorX, MirrorX},
                    {"up-down", icon.mirrorY, MirrorY},
                    {"diagonal", icon.diagonal, Diagonal},
                    {"quarter turn", icon.quarterTurn, QuarterTurn}};
  for (const auto& symmetry : symmetries) {
    const float asymmetry = Asymmetry(*picture, symmetry.map);
    if (symmetry.expected) {
      EXPECT_LT(asymmetry, 0.02f) << icon.name << " should be " << symmetry.name << " symmetric";
    } else {
      EXPECT_GT(asymmetry, 0.5f) << icon.name << " should not be " << symmetry.name << " symmetric";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Icons, IconPicturesTest,
    ::testing::Values(IconCase{"gear", MakeGearTexture, true, true, true, true},
                      IconCase{"close", MakeCloseTexture, true, true, true, true},
                      IconCase{"restart", MakeRestartTexture, false, false, false, false},
                      IconCase{"check", MakeCheckTexture, false, false, false, false}),
    [](const ::testing::TestParamInfo<IconCase>& named) { return std::string(named.param.name); });

TEST(IconShapesTest, GearHasAHoleAndTeethBetweenGaps) {
  const std::shared_ptr<Texture2D> gear = MakeGearTexture(128);
  EXPECT_EQ(AlphaAt(*gear, 0.0f, 0.0f), 0.0f) << "the hole";
  EXPECT_EQ(AlphaAt(*gear, 0.0f, 0.22f), 1.0f) << "the body round the hole";
  EXPECT_EQ(AlphaAt(*gear, 0.0f, 0.40f), 1.0f) << "a tooth pointing up";
  // Between two teeth (22.5 degrees off the top) at the teeth's radius: a gap.
  EXPECT_EQ(AlphaAt(*gear, 0.40f * std::sin(0.3927f), 0.40f * std::cos(0.3927f)), 0.0f) << "a gap";
}

TEST(IconShapesTest, RestartArrowIsOpenAheadOfItsHead) {
  const std::shared_ptr<Texture2D> arrow = MakeRestartTexture(128);
  EXPECT_EQ(AlphaAt(*arrow, -0.28f, 0.0f), 1.0f) << "the ring's left side";
  EXPECT_EQ(AlphaAt(*arrow, 0.0f, -0.28f), 1.0f) << "the ring's bottom";
  EXPECT_EQ(AlphaAt(*arrow, 0.0f, 0.0f), 0.0f) << "the open middle";
  EXPECT_EQ(AlphaAt(*arrow, 0.12f, 0.28f), 1.0f) << "the head, pointing clockwise";
  // 55 degrees on the ring: the gap between the head and the ring's tail.
  EXPECT_EQ(AlphaAt(*arrow, 0.28f * 0.574f, 0.28f * 0.819f), 0.0f) << "the gap";
}

TEST(IconShapesTest, CheckIsATickNotACross) {
  const std::shared_ptr<Texture2D> check = MakeCheckTexture(128);
  EXPECT_EQ(AlphaAt(*check, -0.08f, -0.20f), 1.0f) << "the corner at the bottom";
  EXPECT_EQ(AlphaAt(*check, 0.30f, 0.24f), 1.0f) << "the long stroke's end";
  EXPECT_EQ(AlphaAt(*check, -0.30f, 0.30f), 0.0f) << "no stroke to the upper left";
  EXPECT_EQ(AlphaAt(*check, 0.30f, -0.30f), 0.0f) << "no stroke to the lower right";
}

TEST(IconShapesTest, DiscFillsItsPictureButNeverItsEdge) {
  // The screens draw large soft lights and clock faces with it: a covered edge pixel would show as a
  // seam where filtering reaches across to the opposite edge.
  for (int size : {32, 128}) {
    const std::shared_ptr<Texture2D> disc = MakeDiscTexture(size);
    for (int k = 0; k < size; ++k) {
      EXPECT_EQ(Alpha(*disc, k, 0), 0.0f) << size;
      EXPECT_EQ(Alpha(*disc, k, size - 1), 0.0f) << size;
      EXPECT_EQ(Alpha(*disc, 0, k), 0.0f) << size;
      EXPECT_EQ(Alpha(*disc, size - 1, k), 0.0f) << size;
    }
    EXPECT_EQ(AlphaAt(*disc, 0.0f, 0.0f), 1.0f);
    EXPECT_EQ(AlphaAt(*disc, 0.0f, 0.42f), 1.0f) << "round to near the edge";
    EXPECT_EQ(AlphaAt(*disc, 0.45f, 0.45f), 0.0f) << "and round, not square";
    EXPECT_LT(Asymmetry(*disc, QuarterTurn), 0.02f);
  }
}

}  // namespace
}  // namespace korvo::game
