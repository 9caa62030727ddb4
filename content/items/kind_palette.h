#pragma once
// A kind's colours as one small texture: a row of flat cells, each part's
// uvs pointing at the centre of its cell, so that a many-coloured item stays
// one mesh and one material (one draw). Point sampled: cells never bleed.
#include <glm/glm.hpp>
#include <memory>
#include <span>

#include "engine/render/color.h"
#include "engine/render/mesh.h"
#include "engine/render/texture_2d.h"

namespace korvo::content {

/// Cells in a palette row; a kind uses the first few.
inline constexpr int kPaletteCells = 16;

/// The uv of a cell's centre.
glm::vec2 PaletteUv(int cell);
/// The colours in cells from 0, the rest white; point sampled and clamped.
std::shared_ptr<Texture2D> MakePaletteTexture(std::span<const Color> colours);
/// Points every vertex of the mesh at one cell.
void PaintMesh(Mesh& mesh, int cell);
/// The palette's colour at a uv, as the GPU samples it.
Color SamplePalette(const Texture2D& palette, glm::vec2 uv);

}  // namespace korvo::content
