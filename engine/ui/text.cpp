/*
 * Lays out a string inside a rect and turns it into one textured quad per visible glyph. The
 * setters store a property and mark the vertices dirty; Populate later does the work: it gets the
 * font, decodes the text, measures the code points, breaks lines, drops those that do not fit and
 * places the quads. codepoints_ and advances_ run in step, and each Line is an index range into
 * both. The default font is looked up on first use and kept until the style or font changes.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/render/texture_2d.h"
#include "engine/ui/font.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_module.h"
#include "engine/ui/utf8.h"
#include "engine/world/game_object.h"

namespace korvo {
namespace {

bool IsSpace(uint32_t c) { return c == ' ' || c == '\t' || c == 0x3000 || c == 0xA0; }

}  // namespace

// resolved_, the built generation and the layout results are left out: a copy looks up its own
// default font and reports no lines until its first Populate.
Text::Text(const Text& other)
    : Graphic(other),
      text_(other.text_),
      fontSize_(other.fontSize_),
      alignment_(other.alignment_),
      characterSpacing_(other.characterSpacing_),
      lineSpacing_(other.lineSpacing_),
      horizontalOverflow_(other.horizontalOverflow_),
      verticalOverflow_(other.verticalOverflow_),
      style_(other.style_),
      font_(other.font_) {}

void Text::SetText(std::string_view text) {
  if (text == text_) return;
  text_.assign(text);
  SetVerticesDirty();
}

void Text::SetFontSize(float size) {
  if (!std::isfinite(size) || size < 0.0f) {
    Log::AssertFailure("Text.SetFontSize on '{}': {} refused, the size must be a finite number >= 0", Name(),
                       size);
    return;
  }
  if (size == fontSize_) return;
  fontSize_ = size;
  SetVerticesDirty();
}

void Text::SetAlignment(TextAnchor alignment) {
  if (alignment == alignment_) return;
  alignment_ = alignment;
  SetVerticesDirty();
}

void Text::SetCharacterSpacing(float spacing) {
  if (!std::isfinite(spacing) || spacing == characterSpacing_) return;
  characterSpacing_ = spacing;
  SetVerticesDirty();
}

void Text::SetLineSpacing(float spacing) {
  if (!std::isfinite(spacing) || spacing == lineSpacing_) return;
  lineSpacing_ = spacing;
  SetVerticesDirty();
}

void Text::SetHorizontalOverflow(HorizontalWrapMode mode) {
  if (mode == horizontalOverflow_) return;
  horizontalOverflow_ = mode;
  SetVerticesDirty();
}

void Text::SetVerticalOverflow(VerticalWrapMode mode) {
  if (mode == verticalOverflow_) return;
  verticalOverflow_ = mode;
  SetVerticesDirty();
}

void Text::SetStyle(FontStyle style) {
  if (style == style_) return;
  style_ = style;
  // The cached default belongs to the old style, so the next use must look it up again. A font in
  // font_ wins whatever the style.
  resolved_.reset();
  SetVerticesDirty();
}

void Text::SetFont(std::shared_ptr<Font> font) {
  font_ = std::move(font);
  resolved_.reset();
  SetVerticesDirty();
}

std::shared_ptr<Font> Text::ResolveFont() const {
  if (font_) return font_;
  if (!resolved_) {
    World* world = GetGameObject() ? GetGameObject()->GetWorld() : World::CurrentOrNull();
    // Without a world nothing is cached, and the next call tries again.
    if (world) resolved_ = world->Module<UiModule>().DefaultFont(style_ == FontStyle::Bold);
  }
  return resolved_;
}

std::shared_ptr<Font> Text::GetFont() const { return ResolveFont(); }

bool Text::NeedsRebuild() const {
  // Reads the cached font without resolving one, so a text that has not looked up a font yet asks
  // for no rebuild here.
  const std::shared_ptr<Font>& font = font_ ? font_ : resolved_;
  return font && font->AtlasGeneration() != builtGeneration_;
}

std::shared_ptr<Texture> Text::Populate(std::vector<UiQuad>& out, float pixelsPerUnit) {
  // Cleared before the early return, so an empty text reports zero size and no lines.
  laidOutSize_ = glm::vec2(0.0f);
  lineCount_ = 0;
  std::shared_ptr<Font> font = ResolveFont();
  const RectTransform* rect = GetRectTransform();
  if (!font || !font->IsValid() || !rect || text_.empty() || fontSize_ <= 0.0f) return nullptr;
  // Taken before any glyph is fetched: if a fetch below restarts the atlas, the numbers differ and
  // NeedsRebuild returns true. Read at the end, it would hide the restart.
  builtGeneration_ = font->AtlasGeneration();

  // Glyphs are rasterized at the size they cover on screen, then scaled back to canvas units.
  const int pixelSize = std::clamp(static_cast<int>(std::lround(fontSize_ * pixelsPerUnit)), 1, 512);
  // Font size 36 at 1.5 pixels per unit rasterizes at 54 pixels, and each pixel is then 36 / 54 =
  // 0.667 units. When the clamp changes the pixel size, this factor still brings the text to
  // fontSize_.
  const float toUnits = fontSize_ / static_cast<float>(pixelSize);
  const FontLineMetrics metrics = font->LineMetrics(static_cast<float>(pixelSize));
  const float ascent = metrics.ascent * toUnits;
  const float descent = metrics.descent * toUnits;
  const float lineHeight = (metrics.ascent - metrics.descent + metrics.lineGap) * toUnits * lineSpacing_;

  // Counters gain digits in play: room for a short text from the first build
  // on, so that a count growing longer allocates nothing.
  if (codepoints_.capacity() < kShortTextRoom) {
    codepoints_.reserve(kShortTextRoom);
    advances_.reserve(kShortTextRoom);
    out.reserve(kShortTextRoom);
  }
  codepoints_.clear();
  DecodeUtf8(text_, codepoints_);
  advances_.resize(codepoints_.size());
  int previous = 0;
  for (size_t i = 0; i < codepoints_.size(); ++i) {
    const uint32_t c = codepoints_[i];
    if (c < 0x20) {
      advances_[i] = 0.0f;
      previous = 0;
      continue;
    }
    const Glyph& glyph = font->GetGlyph(c, pixelSize);
    const float kerning = font->Kerning(previous, glyph.index, pixelSize);
    advances_[i] = (glyph.advance + kerning) * toUnits + characterSpacing_;
    previous = glyph.index;
  }

  // Greedy line breaking: at spaces when possible, anywhere when a word is wider than the rect.
  const UiRect& area = rect->Rect();
  const bool wrap = horizontalOverflow_ == HorizontalWrapMode::Wrap;
  const float maxWidth = area.size.x + 1e-3f;
  lines_.clear();
  const size_t count = codepoints_.size();
  size_t begin = 0;
  while (true) {
    float width = 0.0f;
    size_t end = begin;
    size_t lastSpace = SIZE_MAX;
    float widthAtSpace = 0.0f;
    bool hardBreak = false;
    for (; end < count; ++end) {
      const uint32_t c = codepoints_[end];
      if (c == '\n') {
        hardBreak = true;
        break;
      }
      if (IsSpace(c)) {
        lastSpace = end;
        widthAtSpace = width;
      } else if (wrap && end > begin && width + advances_[end] > maxWidth) {
        break;
      }
      width += advances_[end];
    }
    size_t next = hardBreak ? end + 1 : end;
    // With room for 5 and every advance 1, "abc defg" overflows at 'e'; the line goes back to the
    // space, keeps "abc" with width 3, and the next one starts at 'd'. A space at the very start
    // of the line is not used, as breaking there would leave the line empty.
    if (!hardBreak && end < count && lastSpace != SIZE_MAX && lastSpace > begin) {
      end = lastSpace;  // wrap at the last space; a word wider than the rect breaks where it overflows
      width = widthAtSpace;
      next = lastSpace + 1;
    }
    // Trailing spaces do not count for alignment.
    while (end > begin && IsSpace(codepoints_[end - 1])) width -= advances_[--end];
    lines_.push_back({begin, end, width});
    // A '\n' at the very end runs the loop once more, so "a\n" gives two lines, the second empty.
    if (!hardBreak && next >= count) break;
    begin = next;
  }

  // At least 1, as the loop above pushes a line before it can leave; shown - 1 below relies on
  // this.
  size_t shown = lines_.size();
  if (verticalOverflow_ == VerticalWrapMode::Truncate && lineHeight > 0.0f) {
    const float firstHeight = ascent - descent;
    const size_t fit = area.size.y >= firstHeight
                           ? static_cast<size_t>((area.size.y - firstHeight) / lineHeight + 1e-3f) + 1
                           : 1;
    shown = std::min(shown, fit);
  }
  lineCount_ = static_cast<int>(shown);
  const float blockHeight = static_cast<float>(shown - 1) * lineHeight + (ascent - descent);
  float blockWidth = 0.0f;
  for (size_t l = 0; l < shown; ++l) blockWidth = std::max(blockWidth, lines_[l].width);
  laidOutSize_ = {blockWidth, blockHeight};

  // Relies on the order of TextAnchor: MiddleRight is 5, so column 2 and row 1.
  const int column = static_cast<int>(alignment_) % 3;
  const int row = static_cast<int>(alignment_) / 3;
  float top = area.Max().y;
  if (row == 1) top = area.Center().y + blockHeight * 0.5f;
  if (row == 2) top = area.min.y + blockHeight;

  for (size_t l = 0; l < shown; ++l) {
    const Line& line = lines_[l];
    float x = area.min.x;
    if (column == 1) x = area.Center().x - line.width * 0.5f;
    if (column == 2) x = area.Max().x - line.width;
    const float baseline = top - ascent - static_cast<float>(l) * lineHeight;
    int left = 0;
    for (size_t i = line.begin; i < line.end; ++i) {
      const uint32_t c = codepoints_[i];
      if (c < 0x20) continue;  // control characters take no room and draw nothing
      const Glyph& glyph = font->GetGlyph(c, pixelSize);
      const float kerning = font->Kerning(left, glyph.index, pixelSize) * toUnits;
      left = glyph.index;
      if (glyph.size.x > 0.0f) {
        const glm::vec2 min(x + kerning + glyph.offset.x * toUnits, baseline + glyph.offset.y * toUnits);
        out.push_back(MakeUiQuad(min, min + glyph.size * toUnits, glyph.uvMin, glyph.uvMax));
      }
      // advances_ already holds the kerning, which is why the quad above adds it to its own
      // position and not to x.
      x += advances_[i];
    }
  }
  // A glyph added above may have started the atlas over; the module sees the
  // new generation and builds this text again.
  return font->Atlas();
}

}  // namespace korvo
