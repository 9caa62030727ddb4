#pragma once
// Font: a TrueType face read through stb_truetype, with a glyph atlas that
// caches every (code point, pixel size) it was asked for. The atlas is one
// texture per font, so all text of one font batches into one draw. When the
// atlas is full it starts over (AtlasGeneration changes) and text rebuilds.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct stbtt_fontinfo;

namespace korvo {

class Texture2D;

struct Glyph {
  glm::vec2 offset{0.0f};  // lower-left corner of the bitmap from the pen on the baseline, pixels, y up
  glm::vec2 size{0.0f};    // bitmap size, pixels (zero for spaces)
  glm::vec2 uvMin{0.0f};
  glm::vec2 uvMax{0.0f};
  float advance = 0.0f;  // pixels
  int index = 0;         // glyph index in the face (0: missing)
};

struct FontLineMetrics {
  float ascent = 0.0f;   // pixels above the baseline
  float descent = 0.0f;  // pixels below the baseline (negative)
  float lineGap = 0.0f;  // pixels
};

class Font {
 public:
  /// Reads a font file; a missing or broken file gives an empty font and a logged error naming the path.
  static std::shared_ptr<Font> Load(const std::string& path);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  bool IsValid() const { return info_ != nullptr; }
  const std::string& Path() const { return path_; }

  /// Vertical metrics at a size in pixels per em.
  FontLineMetrics LineMetrics(float pixelSize) const;
  /// The glyph of a code point at a whole pixel size (1..512), rasterized into the atlas on first use.
  const Glyph& GetGlyph(uint32_t codepoint, int pixelSize);
  /// Extra advance between two glyphs (by glyph index), pixels.
  float Kerning(int leftIndex, int rightIndex, int pixelSize) const;

  const std::shared_ptr<Texture2D>& Atlas() const { return atlas_; }
  /// Changes when the atlas was cleared to make room.
  uint32_t AtlasGeneration() const { return generation_; }
  /// Uploads the atlas to the GPU when glyphs were added (needs a context).
  void UploadAtlas();
  int GlyphCount() const { return static_cast<int>(glyphs_.size()); }

  static constexpr int kAtlasSize = 1024;

 private:
  /// Draws the glyph into the atlas and caches it.
  const Glyph& Rasterize(uint32_t codepoint, int pixelSize);
  Font() = default;
  bool Pack(int width, int height, glm::ivec2& at);
  void ClearAtlas();

  std::string path_;
  std::vector<unsigned char> data_;
  std::unique_ptr<stbtt_fontinfo> info_;
  std::shared_ptr<Texture2D> atlas_;
  std::unordered_map<uint64_t, Glyph> glyphs_;
  std::vector<unsigned char> bitmap_;
  glm::ivec2 cursor_{1};
  int shelfHeight_ = 0;
  uint32_t generation_ = 0;
  bool atlasDirty_ = false;
  Glyph empty_;
};

}  // namespace korvo
