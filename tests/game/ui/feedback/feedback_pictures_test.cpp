// Headless pictures of a text and an emoji feedback at the height of their
// pop, and a sheet of every emoji face, written as PNG files (paths in the
// test output) for a look by eye.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "content/ui/emoji_pictures.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_2d.h"
#include "engine/render/window.h"
#include "tests/game/ui/feedback/feedback_fixture.h"
#include "tests/support/screen_pictures.h"

namespace korvo::game::testing {
namespace {

class FeedbackPicturesTest : public FeedbackTest {
 protected:
  static constexpr int kWidth = 540;  // half the 1080 x 1920 reference
  static constexpr int kHeight = 960;
  static constexpr Color32 kBackground{120, 170, 210, 255};

  void SetUp() override {
    const std::string error = pictures.Open(game->world, "korvo_feedback", kBackground);
    ASSERT_TRUE(error.empty()) << error;
    // Textures upload when they are made: the pictures need the context first.
    feedbacks->feedbackPrefabs = BuildFeedbackTemplates();
  }

  void Picture(const std::string& name) {
    pictures.Picture(game->world, name, [this] { Frames(1); });
  }
  Color32 At(glm::vec2 point) const { return pictures.At(point); }
  /// How many pixels of a square (half size `reach`, canvas units) around `centre` pass `test`.
  template <class F>
  int CountAround(glm::vec2 centre, float reach, F test) const {
    int count = 0;
    for (float y = -reach; y <= reach; y += 4.0f)
      for (float x = -reach; x <= reach; x += 4.0f) count += test(At(centre + glm::vec2(x, y))) ? 1 : 0;
    return count;
  }
  RectTransform* Spot(glm::vec2 position) {
    return UiBuilder().Rect("Spot", canvas->GetTransform(), position, {1.0f, 1.0f});
  }

  korvo::testing::ScreenPictures pictures{kWidth, kHeight};
};

TEST_F(FeedbackPicturesTest, TextAndEmojiReadWellAtTheirPop) {
  constexpr glm::vec2 kTextAt{-160.0f, 300.0f}, kEmojiAt{220.0f, -250.0f};
  TextFeedback* text =
      IFeedbackExtentions::SetAppearPosition(feedbacks->Create<TextFeedback>(), Spot(kTextAt));
  ASSERT_NE(text, nullptr);
  text->SetText("GREAT!");
  text->SetColor({0.90f, 0.30f, 0.10f, 1.0f});
  EmojiFeedback* emoji =
      IFeedbackExtentions::SetAppearPosition(feedbacks->Create<EmojiFeedback>(), Spot(kEmojiAt));
  ASSERT_NE(emoji, nullptr);
  emoji->SetEmojiType(EmojiType::HeartEyes);
  IWindowExtentions::Show(text);
  IWindowExtentions::Show(emoji);
  Frames(11);  // 0.22 s (0.24 at the shot): popped to full size, the first swing made, not yet fading
  Picture("feedbacks");

  const auto bubble = [](Color32 c) { return c.r > 235 && c.g > 235 && c.b > 235; };
  const auto letters = [](Color32 c) { return c.r > 180 && c.g < 120 && c.b < 80; };
  EXPECT_GT(CountAround(kTextAt, 120.0f, bubble), 100) << "the white bubble";
  EXPECT_GT(CountAround(kTextAt, 60.0f, letters), 30) << "orange letters on it";
  const auto face = [](Color32 c) { return c.r > 220 && c.g > 160 && c.b < 110; };
  const auto hearts = [](Color32 c) { return c.r > 190 && c.g < 80 && c.b < 110; };
  EXPECT_TRUE(face(At(kEmojiAt))) << "the yellow face at its centre";
  EXPECT_GT(CountAround(kEmojiAt, 100.0f, hearts), 10) << "the red heart eyes";
  EXPECT_EQ(At({0.0f, 0.0f}), kBackground) << "nothing between them";
  EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST_F(FeedbackPicturesTest, EveryFaceIsItsOwnPicture) {
  // A sheet of all faces, four by four, for the eye.
  const UiBuilder ui;
  std::vector<std::shared_ptr<Texture2D>> faces;
  for (int value = 1; value < kEmojiTypeCount; ++value) {
    const auto type = static_cast<EmojiType>(value);
    std::shared_ptr<Texture2D> texture = MakeEmojiTexture(type, 128);
    ASSERT_NE(texture, nullptr) << EmojiTypeName(type);
    const int column = (value - 1) % 4, row = (value - 1) / 4;
    Image* image =
        ui.Panel(EmojiTypeName(type).data(), canvas->GetTransform(),
                 {-375.0f + 250.0f * column, 375.0f - 250.0f * row}, {220.0f, 220.0f}, Color{1.0f});
    image->SetSprite(Sprite::Create(texture));
    faces.push_back(std::move(texture));
  }
  EXPECT_EQ(MakeEmojiTexture(EmojiType::None, 128), nullptr);
  Frames(1);
  Picture("emoji_faces");
  for (size_t a = 0; a < faces.size(); ++a)
    for (size_t b = a + 1; b < faces.size(); ++b) {
      int differing = 0;
      for (int y = 0; y < 128; y += 2)
        for (int x = 0; x < 128; x += 2) {
          const Color32 pa = faces[a]->GetPixel32(x, y), pb = faces[b]->GetPixel32(x, y);
          differing += (std::abs(pa.r - pb.r) + std::abs(pa.g - pb.g) + std::abs(pa.b - pb.b) > 60) ? 1 : 0;
        }
      EXPECT_GT(differing, 40) << EmojiTypeName(static_cast<EmojiType>(a + 1)) << " and "
                               << EmojiTypeName(static_cast<EmojiType>(b + 1)) << " look alike";
    }
}

}  // namespace
}  // namespace korvo::game::testing
