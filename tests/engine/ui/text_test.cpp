// Text and images: bad input (a missing font, malformed UTF-8) never crashes;
// wrapping, truncation and alignment; filled and sliced images.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/sprite.h"
#include "engine/render/texture_2d.h"
#include "engine/ui/utf8.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/support/expected_log.h"

namespace korvo::testing {
namespace {

// Follows text from raw bytes to laid-out geometry, reading quads, line counts and sizes rather
// than pixels. A table of byte strings goes straight through DecodeUtf8; the fixture tests put
// Text and Image objects under one canvas, change them through setters, call Build() and only then
// read the result. Rects are centred on the canvas, so expected coordinates run from minus half to
// plus half the size, with y pointing up.
struct Utf8Case {
  const char* name;
  std::string bytes;
  std::vector<uint32_t> expected;
  // Equals the number of replacement characters in expected: one error per mark.
  int errors;
};

TEST(Utf8, DecodesWhatItCanAndMarksTheRest) {
  // Rejected bytes are marked one by one, not per sequence: the surrogate ed a0 80 gives three
  // marks and three errors. The stray byte's literal is split because a hex escape swallows all
  // hex digits after it, and b is one.
  const Utf8Case cases[] = {
      {"ascii", "Hi!", {'H', 'i', '!'}, 0},
      {"two, three and four bytes", "\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80", {0xE9, 0x20AC, 0x1F600}, 0},
      {"stray continuation byte",
       "a\x80"
       "b",
       {'a', kReplacementCharacter, 'b'},
       1},
      {"overlong slash", "\xc0\xaf", {kReplacementCharacter, kReplacementCharacter}, 2},
      {"surrogate", "\xed\xa0\x80", {kReplacementCharacter, kReplacementCharacter, kReplacementCharacter}, 3},
      {"cut short at the end", "ok\xe2\x82", {'o', 'k', kReplacementCharacter, kReplacementCharacter}, 2},
      {"beyond U+10FFFF",
       "\xf4\x90\x80\x80",
       {kReplacementCharacter, kReplacementCharacter, kReplacementCharacter, kReplacementCharacter},
       4},
      {"empty", "", {}, 0},
  };
  for (const Utf8Case& c : cases) {
    std::vector<uint32_t> out;
    EXPECT_EQ(DecodeUtf8(c.bytes, out), c.errors) << c.name;
    EXPECT_EQ(out, c.expected) << c.name;
  }
}

class TextTest : public UiTest {
 protected:
  TextTest() {
    canvas = MakeCanvas();
    Ui().Refresh();
  }
  // Adds a new centred text under the shared canvas; size is the rect that wrapping, truncation
  // and alignment work against. Quads exist only after the next Build().
  Text* MakeText(const std::string& content, glm::vec2 size) {
    Text* text = MakeRect("Text", canvas, size)->GetGameObject()->AddComponent<Text>();
    text->SetText(content);
    text->SetFontSize(40);
    return text;
  }
  /// Rebuilds the canvas so that graphics lay out their quads.
  void Build() { Ui().Refresh(); }
  Canvas* canvas = nullptr;
};

TEST_F(TextTest, MissingFontNamesThePathAndThePackage) {
  // Must exist before LoadFont, because the load is what logs the errors checked below.
  ExpectedErrors log;
  auto font = Ui().LoadFont("/nonexistent/fonts/Missing.ttf");
  EXPECT_FALSE(font->IsValid());
  EXPECT_TRUE(log.Contains(LogType::Error, "/nonexistent/fonts/Missing.ttf"));
  EXPECT_TRUE(log.Contains(LogType::Error, "fonts-dejavu-core"));
  Text* text = MakeText("Hello", {400, 100});
  text->SetFont(font);
  Build();
  EXPECT_TRUE(text->Quads().empty()) << "renders nothing, crashes nowhere";
  EXPECT_EQ(Ui().LoadFont("/nonexistent/fonts/Missing.ttf"), font) << "reported once, then cached";
}

TEST_F(TextTest, EmptyAndMalformedStringsRenderWhatTheyCan) {
  Text* empty = MakeText("", {400, 100});
  // ff and fe cannot occur in UTF-8, and the last e2 opens a three-byte sequence that has no
  // continuation, so each becomes one mark. The literal is split after \xfe because c and d are
  // hex digits too.
  Text* bad = MakeText(
      "ab\xff\xfe"
      "cd\xe2",
      {600, 100});
  Text* good = MakeText("abcd", {600, 100});
  Build();
  // Stops here without a usable default font, since the glyph counts below would then fail for an
  // unrelated reason.
  ASSERT_TRUE(Ui().DefaultFont()->IsValid()) << "fonts-dejavu-core must be installed for this test";
  EXPECT_TRUE(empty->Quads().empty());
  EXPECT_EQ(good->Quads().size(), 4u);
  EXPECT_EQ(bad->Quads().size(), 7u) << "four letters and three replacement marks";
}

TEST_F(TextTest, WrapsAtSpacesTruncatesAndAligns) {
  const std::string words = "one two three four five six seven eight nine ten";
  Text* wrapped = MakeText(words, {300, 1000});
  Text* overflow = MakeText(words, {300, 1000});
  overflow->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
  // Same width as wrapped, so only the height of 100 can account for fewer lines.
  Text* truncated = MakeText(words, {300, 100});
  // Wide enough that only the newlines break it.
  Text* lines = MakeText("first\nsecond\n\nfourth", {1000, 1000});
  Build();
  EXPECT_GT(wrapped->LineCount(), 2);
  EXPECT_LE(wrapped->LaidOutSize().x, 300.0f);
  EXPECT_EQ(overflow->LineCount(), 1);
  EXPECT_GT(overflow->LaidOutSize().x, 300.0f);
  EXPECT_LT(truncated->LineCount(), wrapped->LineCount());
  EXPECT_LE(truncated->LaidOutSize().y, 100.0f);
  EXPECT_EQ(lines->LineCount(), 4) << "explicit breaks, an empty line included";

  // A word wider than the rect breaks inside the word instead of overflowing.
  Text* longWord = MakeText("abcdefghijklmnopqrstuvwxyz", {200, 1000});
  Build();
  EXPECT_GT(longWord->LineCount(), 1);
  EXPECT_LE(longWord->LaidOutSize().x, 200.0f);

  // Alignment moves the block inside the rect.
  auto bounds = [](const Text* text) {
    // Starts inside out so that the first quad replaces both values. Corner 0 is a quad's lower
    // left and corner 2 its upper right.
    glm::vec2 low(1e9f), high(-1e9f);
    for (const UiQuad& q : text->Quads()) {
      low = glm::min(low, q.corners[0]);
      high = glm::max(high, q.corners[2]);
    }
    return std::pair{low, high};
  };
  Text* aligned = MakeText("Hi", {400, 200});
  // The 400 x 200 rect spans -200 to 200 and -100 to 100. The limits below leave slack because
  // glyph quads need not touch the edges of the line or the rect.
  const TextAnchor anchors[] = {TextAnchor::UpperLeft, TextAnchor::MiddleCenter, TextAnchor::LowerRight};
  for (TextAnchor anchor : anchors) {
    aligned->SetAlignment(anchor);
    Build();
    const auto [low, high] = bounds(aligned);
    if (anchor == TextAnchor::UpperLeft) {
      EXPECT_LT(low.x, -190.0f);
      EXPECT_GT(high.y, 60.0f);
    } else if (anchor == TextAnchor::MiddleCenter) {
      EXPECT_NEAR((low.x + high.x) * 0.5f, 0.0f, 3.0f);
      EXPECT_NEAR((low.y + high.y) * 0.5f, 0.0f, 8.0f);
    } else {
      EXPECT_GT(high.x, 185.0f);
      EXPECT_LT(low.y, -80.0f);
    }
  }

  // Character spacing widens the line by spacing per character.
  Text* spaced = MakeText("abcd", {1000, 100});
  Build();
  const float plain = spaced->LaidOutSize().x;
  spaced->SetCharacterSpacing(5.0f);
  Build();
  // Four characters at 5 units each make 20, so the last character gets its spacing as well, not
  // just the three gaps.
  EXPECT_NEAR(spaced->LaidOutSize().x, plain + 20.0f, 0.01f);
}

TEST_F(TextTest, FilledAndSlicedImages) {
  auto texture = std::make_shared<Texture2D>(64, 64);
  Image* image = MakeImage("Bar", canvas, {200, 40});
  image->SetSprite(Sprite::Create(texture));
  image->SetType(ImageType::Filled);
  struct FillCase {
    FillMethod method;
    int origin;
    float amount;
    glm::vec2 min, max, uvMin, uvMax;
  };
  // A fill crops the quad and its texture coordinates together. A quarter of 200 units is 50:
  // origin 0 keeps x from -100 to -50 with u from 0 to 0.25, while origin 1 keeps 50 to 100 with u
  // from 0.75 to 1.
  const FillCase cases[] = {
      {FillMethod::Horizontal, 0, 0.25f, {-100, -20}, {-50, 20}, {0, 0}, {0.25f, 1}},
      {FillMethod::Horizontal, 1, 0.25f, {50, -20}, {100, 20}, {0.75f, 0}, {1, 1}},
      {FillMethod::Vertical, 0, 0.5f, {-100, -20}, {100, 0}, {0, 0}, {1, 0.5f}},
      {FillMethod::Horizontal, 0, 7.0f, {-100, -20}, {100, 20}, {0, 0}, {1, 1}},  // clamped to 1
  };
  for (const FillCase& c : cases) {
    image->SetFillMethod(c.method);
    image->SetFillOrigin(c.origin);
    image->SetFillAmount(c.amount);
    Build();
    ASSERT_EQ(image->Quads().size(), 1u);
    const UiQuad& q = image->Quads()[0];
    EXPECT_EQ(q.corners[0], c.min);
    EXPECT_EQ(q.corners[2], c.max);
    EXPECT_NEAR(q.uvMin.x, c.uvMin.x, 1e-6f);
    EXPECT_NEAR(q.uvMin.y, c.uvMin.y, 1e-6f);
    EXPECT_NEAR(q.uvMax.x, c.uvMax.x, 1e-6f);
    EXPECT_NEAR(q.uvMax.y, c.uvMax.y, 1e-6f);
  }
  // NaN compares false with every number, so it needs its own check besides the out-of-range
  // amount above.
  image->SetFillAmount(std::nanf(""));
  Build();
  EXPECT_TRUE(image->Quads().empty()) << "NaN counts as empty";

  // The fill amount is still NaN here; a sliced image draws its full grid of three by three quads
  // regardless.
  image->SetType(ImageType::Sliced);
  image->SetBorder(glm::vec4(16.0f));
  Build();
  EXPECT_EQ(image->Quads().size(), 9u);
  // The first quad is the lower left corner: -100 + 16 = -84 and -20 + 16 = -4.
  EXPECT_EQ(image->Quads()[0].corners[2], glm::vec2(-84, -4)) << "corners keep their border size";
  image->GetRectTransform()->SetSizeDelta({20, 20});
  Build();
  // Two borders of 16 need 32 units but only 20 are there, so each shrinks to 10 and the lower
  // left corner ends at -10 + 10 = 0.
  EXPECT_EQ(image->Quads()[0].corners[2], glm::vec2(0, 0)) << "borders shrink when the rect is smaller";
}

}  // namespace
}  // namespace korvo::testing
