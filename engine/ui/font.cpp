/*
 * Loads a TrueType face and rasterizes its glyphs on demand into one atlas texture. GetGlyph
 * answers from the cache or calls Rasterize, which asks Pack for room, copies the coverage into
 * the atlas and records metrics and texture coordinates. New pixels only set atlasDirty_, so
 * UploadAtlas must run before the text is drawn. A font that failed to load has no info_ and no
 * atlas_, and the methods that would read them check first.
 */
#include "engine/ui/font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/core/log.h"
#include "engine/render/texture_2d.h"

namespace korvo {
namespace {

constexpr int kPadding = 1;  // empty pixels around each glyph so bilinear filtering stays inside
constexpr int kMaxPixelSize = 512;

// The size takes the low 16 bits, which holds as sizes are clamped to 512 first: code point 65 at
// size 32 gives 65 * 65536 + 32 = 4259872.
uint64_t GlyphKey(uint32_t codepoint, int pixelSize) {
  return (static_cast<uint64_t>(codepoint) << 16) | static_cast<uint64_t>(pixelSize);
}

}  // namespace

// Defined here because the header only forward-declares stbtt_fontinfo, and unique_ptr needs the
// full type to delete it.
Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::string& path) {
  std::shared_ptr<Font> font(new Font());
  font->path_ = path;
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    Log::Error(
        "Font file '{}' could not be opened; text in this font stays empty. The DejaVu fonts come from the "
        "Debian "
        "package fonts-dejavu-core (apt-get install fonts-dejavu-core)",
        path);
    return font;
  }
  // stb_truetype keeps a pointer into these bytes instead of a copy, so data_ must stay unchanged
  // for as long as info_ is in use.
  font->data_.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  auto info = std::make_unique<stbtt_fontinfo>();
  const int offset = font->data_.empty() ? -1 : stbtt_GetFontOffsetForIndex(font->data_.data(), 0);
  if (offset < 0 || !stbtt_InitFont(info.get(), font->data_.data(), offset)) {
    Log::Error(
        "Font file '{}' is not a TrueType font; text in this font stays empty (fonts-dejavu-core provides "
        "DejaVu)",
        path);
    font->data_.clear();
    return font;
  }
  font->info_ = std::move(info);
  font->atlas_ = std::make_shared<Texture2D>(kAtlasSize, kAtlasSize);
  font->atlas_->filterMode = FilterMode::Bilinear;
  font->ClearAtlas();
  font->glyphs_.reserve(512);
  return font;
}

void Font::ClearAtlas() {
  // White with zero alpha, so filtering at a glyph's edge blends the alpha and leaves the colour
  // white.
  atlas_->Fill(Color(1.0f, 1.0f, 1.0f, 0.0f));
  // Ends every Glyph reference handed out so far. The generation is raised by Rasterize, not here,
  // so the first clear in Load leaves it at 0.
  glyphs_.clear();
  cursor_ = glm::ivec2(kPadding);
  shelfHeight_ = 0;
  atlasDirty_ = true;
}

FontLineMetrics Font::LineMetrics(float pixelSize) const {
  if (!info_) return {pixelSize * 0.8f, -pixelSize * 0.2f, 0.0f};
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(info_.get(), &ascent, &descent, &gap);
  const float scale = stbtt_ScaleForMappingEmToPixels(info_.get(), pixelSize);
  return {static_cast<float>(ascent) * scale, static_cast<float>(descent) * scale,
          static_cast<float>(gap) * scale};
}

// Fills shelves left to right, each as tall as its tallest glyph. With the cursor at x 1010, a
// width of 20 needs 1010 + 20 + 1 = 1031 > 1024, so a new shelf starts above. False means no room
// is left, or that the glyph is wider than 1022 and cannot fit at all.
bool Font::Pack(int width, int height, glm::ivec2& at) {
  if (cursor_.x + width + kPadding > kAtlasSize) {
    cursor_ = {kPadding, cursor_.y + shelfHeight_ + kPadding};
    shelfHeight_ = 0;
  }
  if (cursor_.y + height + kPadding > kAtlasSize || width + 2 * kPadding > kAtlasSize) return false;
  at = cursor_;
  cursor_.x += width + kPadding;
  shelfHeight_ = std::max(shelfHeight_, height);
  return true;
}

const Glyph& Font::GetGlyph(uint32_t codepoint, int pixelSize) {
  if (!info_) return empty_;
  // Clamped before the key is made, so sizes 0 and 1 share one entry.
  pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
  const uint64_t key = GlyphKey(codepoint, pixelSize);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  // Counters change their digits in play: the first digit at a size brings
  // the other nine, so that a count going on finds them (and allocates nothing).
  if (codepoint >= '0' && codepoint <= '9')
    for (uint32_t digit = '0'; digit <= '9'; ++digit)
      if (digit != codepoint && !glyphs_.contains(GlyphKey(digit, pixelSize))) Rasterize(digit, pixelSize);
  // The requested glyph comes last: if one of the other digits restarts the atlas, the reference
  // returned here is still valid.
  return Rasterize(codepoint, pixelSize);
}

const Glyph& Font::Rasterize(uint32_t codepoint, int pixelSize) {
  const uint64_t key = GlyphKey(codepoint, pixelSize);
  Glyph glyph;
  const float scale = stbtt_ScaleForMappingEmToPixels(info_.get(), static_cast<float>(pixelSize));
  glyph.index = stbtt_FindGlyphIndex(info_.get(), static_cast<int>(codepoint));
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(info_.get(), glyph.index, &advance, &bearing);
  glyph.advance = static_cast<float>(advance) * scale;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBox(info_.get(), glyph.index, scale, scale, &x0, &y0, &x1, &y1);
  const int width = x1 - x0, height = y1 - y0;
  // A space skips the drawing but is still cached with its advance.
  if (width > 0 && height > 0 && !stbtt_IsGlyphEmpty(info_.get(), glyph.index)) {
    glm::ivec2 at;
    if (!Pack(width, height, at)) {
      // Full: start over. Text built earlier sees the new generation and rebuilds.
      Log::Info("Font '{}': glyph atlas full, starting it over", path_);
      ClearAtlas();
      ++generation_;
      // Reached when the glyph does not fit even an empty atlas; nothing is cached, and the caller
      // gets the empty glyph.
      if (!Pack(width, height, at)) return empty_;
    }
    bitmap_.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    stbtt_MakeGlyphBitmap(info_.get(), bitmap_.data(), width, height, width, scale, scale, glyph.index);
    auto pixels = atlas_->MutablePixels32();
    for (int row = 0; row < height; ++row) {
      // Bitmaps come top row first; the atlas, like every texture here, is bottom row first.
      const int atlasRow = at.y + (height - 1 - row);
      for (int column = 0; column < width; ++column) {
        Color32& pixel =
            pixels[static_cast<size_t>(atlasRow) * kAtlasSize + static_cast<size_t>(at.x + column)];
        pixel = {
            255, 255, 255,
            bitmap_[static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(column)]};
      }
    }
    // stb_truetype measures y downwards from the baseline, so the lower edge is -y1: a box from y0
    // = -10 to y1 = 4 is 14 high and starts 4 pixels below the baseline.
    glyph.offset = {static_cast<float>(x0), static_cast<float>(-y1)};
    glyph.size = {static_cast<float>(width), static_cast<float>(height)};
    glyph.uvMin = glm::vec2(at) / static_cast<float>(kAtlasSize);
    glyph.uvMax = glm::vec2(at + glm::ivec2(width, height)) / static_cast<float>(kAtlasSize);
    atlasDirty_ = true;
  }
  return glyphs_.emplace(key, glyph).first->second;
}

float Font::Kerning(int leftIndex, int rightIndex, int pixelSize) const {
  if (!info_ || leftIndex == 0 || rightIndex == 0) return 0.0f;
  const float scale = stbtt_ScaleForMappingEmToPixels(info_.get(), static_cast<float>(pixelSize));
  return static_cast<float>(stbtt_GetGlyphKernAdvance(info_.get(), leftIndex, rightIndex)) * scale;
}

void Font::UploadAtlas() {
  if (!atlas_ || !atlasDirty_) return;
  atlas_->Apply();
  atlasDirty_ = false;
}

}  // namespace korvo
