/*
 * Stores a list of flat colours as a one-row texture and aims mesh uvs at single cells of it.
 * PaletteUv and MakePaletteTexture share kPaletteCells as the row's width, so a cell index means
 * the same colour to both, and SamplePalette reads one back on the CPU.
 */
#include "content/items/kind_palette.h"

#include <algorithm>
#include <cmath>

namespace korvo::content {

glm::vec2 PaletteUv(int cell) {
  cell = std::clamp(cell, 0, kPaletteCells - 1);
  // The half step lands in the middle of a texel: cell 2 gives 2.5 / 16 = 0.15625.
  return {(static_cast<float>(cell) + 0.5f) / static_cast<float>(kPaletteCells), 0.5f};
}

std::shared_ptr<Texture2D> MakePaletteTexture(std::span<const Color> colours) {
  auto texture = std::make_shared<Texture2D>(kPaletteCells, 1);
  texture->filterMode = FilterMode::Point;
  texture->wrapMode = WrapMode::Clamp;
  texture->Fill(Color{1.0f, 1.0f, 1.0f, 1.0f});
  // Colours past the last cell are dropped.
  for (size_t i = 0; i < colours.size() && i < static_cast<size_t>(kPaletteCells); ++i)
    texture->SetPixel(static_cast<int>(i), 0, colours[i]);
  texture->Apply();
  return texture;
}

void PaintMesh(Mesh& mesh, int cell) {
  mesh.uvs.assign(mesh.positions.size(), PaletteUv(cell));
  mesh.MarkChanged();
}

Color SamplePalette(const Texture2D& palette, glm::vec2 uv) {
  // A uv of exactly 1 floors to the width, one past the last texel; the clamp brings it back.
  const int x = std::clamp(static_cast<int>(std::floor(uv.x * static_cast<float>(palette.Width()))), 0,
                           std::max(palette.Width() - 1, 0));
  const int y = std::clamp(static_cast<int>(std::floor(uv.y * static_cast<float>(palette.Height()))), 0,
                           std::max(palette.Height() - 1, 0));
  return palette.GetPixel(x, y);
}

}  // namespace korvo::content
