#pragma once
// Text: a UTF-8 label drawn with a font's glyph atlas. Laid out inside its
// rect: alignment, wrapping at spaces (long words break anywhere), explicit
// line breaks, character and line spacing; lines that do not fit the height
// are dropped in Truncate mode (the first line always shows). Malformed UTF-8
// shows U+FFFD and never stops the rest.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/graphic.h"

namespace korvo {

class Font;

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };
enum class FontStyle { Normal, Bold };

class Text : public Graphic {
 public:
  Text() = default;
  Text(const Text& other);

  const std::string& GetText() const { return text_; }
  void SetText(std::string_view text);
  /// Em size in canvas units.
  float FontSize() const { return fontSize_; }
  void SetFontSize(float size);
  TextAnchor Alignment() const { return alignment_; }
  void SetAlignment(TextAnchor alignment);
  /// Extra space after every character, canvas units (negative tightens).
  float CharacterSpacing() const { return characterSpacing_; }
  void SetCharacterSpacing(float spacing);
  /// Multiple of the font's line height.
  float LineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float spacing);
  HorizontalWrapMode HorizontalOverflow() const { return horizontalOverflow_; }
  void SetHorizontalOverflow(HorizontalWrapMode mode);
  VerticalWrapMode VerticalOverflow() const { return verticalOverflow_; }
  void SetVerticalOverflow(VerticalWrapMode mode);
  FontStyle Style() const { return style_; }
  /// Bold picks DejaVu Sans Bold unless a font was set explicitly.
  void SetStyle(FontStyle style);
  /// The font in use (DejaVu Sans by default).
  std::shared_ptr<Font> GetFont() const;
  void SetFont(std::shared_ptr<Font> font);

  /// Size of the laid-out text at the last rebuild, canvas units.
  glm::vec2 LaidOutSize() const { return laidOutSize_; }
  /// Lines shown at the last rebuild.
  int LineCount() const { return lineCount_; }

 protected:
  std::shared_ptr<Texture> Populate(std::vector<UiQuad>& out, float pixelsPerUnit) override;
  bool NeedsRebuild() const override;

 private:
  struct Line {
    size_t begin, end;  // code point range (end excludes the break)
    float width;
  };
  std::shared_ptr<Font> ResolveFont() const;

  std::string text_;
  float fontSize_ = 36.0f;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  float characterSpacing_ = 0.0f;
  float lineSpacing_ = 1.0f;
  HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
  FontStyle style_ = FontStyle::Normal;
  std::shared_ptr<Font> font_;  // explicit font; null uses the default of the style
  mutable std::shared_ptr<Font> resolved_;
  uint32_t builtGeneration_ = 0;
  glm::vec2 laidOutSize_{0.0f};
  int lineCount_ = 0;
  static constexpr size_t kShortTextRoom = 16;
  std::vector<uint32_t> codepoints_;
  std::vector<float> advances_;
  std::vector<Line> lines_;
};

}  // namespace korvo
