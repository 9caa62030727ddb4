/*
 * Draws a mesh as a sprite on the CPU. Rasterise fills a Samples grid, finer than the picture,
 * with the depth, normal and uv of the nearest surface; NearCovered widens the covered samples
 * into a rim mask; DrawItemPicture then shades the covered samples, gives the rest of the mask the
 * rim colour and averages each block of samples into one pixel. Shading comes last, so hidden
 * surfaces cost no palette lookup. The grid and the mask share one layout, y * side + x.
 */
#include "content/items/item_picture.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "content/items/kind_palette.h"
#include "engine/render/texture_2d.h"

namespace korvo::content {
namespace {

// Two along each axis makes four samples a pixel, so a pixel's alpha moves in steps of a quarter.
constexpr int kSupersample = 2;  // samples per pixel along each axis
constexpr float kFill = 0.80f;   // share of the picture the shape spans
constexpr int kRimPixels = 2;    // width of the dark rim that keeps the shape readable on any backdrop

struct Samples {
  int side = 0;
  // Smaller is nearer, as the viewer sits at -z; starting at the largest float lets the first
  // surface at a sample win.
  std::vector<float> depth;
  std::vector<glm::vec3> normal;
  std::vector<glm::vec2> uv;
  // Bytes rather than vector<bool>, since NearCovered reads a row through a plain pointer.
  std::vector<uint8_t> covered;
  explicit Samples(int n)
      : side(n),
        depth(static_cast<size_t>(n * n), std::numeric_limits<float>::max()),
        normal(static_cast<size_t>(n * n), glm::vec3(0, 0, -1)),
        uv(static_cast<size_t>(n * n), glm::vec2(0.0f)),
        covered(static_cast<size_t>(n * n), 0) {}
};

/// Turns model-space vectors into view space: the viewer sits at -z looking along +z.
struct ViewTurn {
  float cosYaw, sinYaw, cosPitch, sinPitch;
  explicit ViewTurn(const PictureView& view)
      : cosYaw(std::cos(glm::radians(view.yawDegrees))),
        sinYaw(std::sin(glm::radians(view.yawDegrees))),
        cosPitch(std::cos(glm::radians(view.pitchDegrees))),
        sinPitch(std::sin(glm::radians(view.pitchDegrees))) {}
  glm::vec3 operator()(const glm::vec3& v) const {
    // Yaw, then pitch. At pitch 15 the point (0, 1, 0) becomes about (0, 0.97, -0.26): the top
    // leans towards the viewer.
    const glm::vec3 turned(v.x * cosYaw - v.z * sinYaw, v.y, v.x * sinYaw + v.z * cosYaw);
    return {turned.x, turned.y * cosPitch + turned.z * sinPitch, -turned.y * sinPitch + turned.z * cosPitch};
  }
};

// Twice the signed area of triangle a, b, p: (0,0), (1,0), (0,1) gives 1, and swapping two points
// flips the sign.
float Edge(const glm::vec2& a, const glm::vec2& b, const glm::vec2& p) {
  return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

void Rasterise(const Mesh& mesh, const PictureView& view, Samples& samples) {
  std::vector<glm::vec3> points(mesh.positions.size());
  std::vector<glm::vec3> normals(mesh.positions.size(), glm::vec3(0, 0, -1));
  glm::vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
  const ViewTurn toView(view);
  for (size_t i = 0; i < points.size(); ++i) {
    points[i] = toView(mesh.positions[i]);
    if (i < mesh.normals.size()) normals[i] = toView(mesh.normals[i]);
    low = glm::min(low, glm::vec2(points[i]));
    high = glm::max(high, glm::vec2(points[i]));
  }
  const float extent = std::max(high.x - low.x, high.y - low.y);
  // An empty mesh or one that shrinks to a point leaves every sample uncovered, hence a fully
  // clear picture. The negated test also turns away a NaN extent before the division below.
  if (points.empty() || !(extent > 0.0f)) return;
  const float side = static_cast<float>(samples.side);
  // At size 128 the grid is 256 samples wide and the shape's longer side spans 204.8, leaving
  // about 25 on either side for the rim.
  const float scale = side * kFill / extent;
  const glm::vec2 centre = (low + high) * 0.5f;
  auto uvAt = [&](uint32_t i) { return i < mesh.uvs.size() ? mesh.uvs[i] : glm::vec2(0.0f); };
  auto toSample = [&](const glm::vec3& p) { return (glm::vec2(p) - centre) * scale + side * 0.5f; };

  for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    const uint32_t ia = mesh.indices[t], ib = mesh.indices[t + 1], ic = mesh.indices[t + 2];
    if (ia >= points.size() || ib >= points.size() || ic >= points.size()) continue;
    const glm::vec2 a = toSample(points[ia]), b = toSample(points[ib]), c = toSample(points[ic]);
    const float area = Edge(a, b, c);
    // A triangle seen edge-on covers nothing, and its area would blow up the division below.
    if (std::abs(area) < 1e-6f) continue;
    const float inverseArea = 1.0f / area;
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
    const int x1 = std::min(samples.side - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
    const int y1 = std::min(samples.side - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
    // The weights are linear across the triangle: a row starts from its first
    // sample's and steps by a constant, and ends where it leaves the triangle
    // (a row crosses a triangle in one span).
    const float stepA = (b.y - c.y) * inverseArea, stepB = (c.y - a.y) * inverseArea;
    // Each step is the change in that weight's Edge for one sample to the right, over the area.
    // The three add up to zero, so the weights keep adding up to one along the row.
    const float stepC = (a.y - b.y) * inverseArea;
    for (int y = y0; y <= y1; ++y) {
      const glm::vec2 start(static_cast<float>(x0) + 0.5f, static_cast<float>(y) + 0.5f);
      // Weights of either winding: the picture shows both faces of thin shapes.
      float wa = Edge(b, c, start) * inverseArea, wb = Edge(c, a, start) * inverseArea;
      float wc = Edge(a, b, start) * inverseArea;
      bool entered = false;
      for (int x = x0; x <= x1; ++x, wa += stepA, wb += stepB, wc += stepC) {
        // A zero weight counts as inside, so neighbouring triangles leave no crack along a shared
        // edge; the depth test picks between them.
        if (wa < 0.0f || wb < 0.0f || wc < 0.0f) {
          if (entered) break;
          continue;
        }
        entered = true;
        // Plain linear blending is exact here because the view is orthographic: there is no
        // perspective divide to correct for.
        const float z = wa * points[ia].z + wb * points[ib].z + wc * points[ic].z;
        const size_t i = static_cast<size_t>(y * samples.side + x);
        if (z >= samples.depth[i]) continue;
        samples.depth[i] = z;
        samples.covered[i] = 1;
        // Normalised once, when shaded: most samples are overdrawn before that.
        samples.normal[i] = wa * normals[ia] + wb * normals[ib] + wc * normals[ic];
        samples.uv[i] = wa * uvAt(ia) + wb * uvAt(ib) + wc * uvAt(ic);
      }
    }
  }
}

glm::vec3 Shade(const glm::vec3& base, glm::vec3 normal) {
  normal = glm::length(normal) > 0.0f ? glm::normalize(normal) : glm::vec3(0, 0, -1);
  if (normal.z > 0.0f) normal = -normal;  // a back face seen through a gap still faces the viewer
  static const glm::vec3 light = glm::normalize(glm::vec3(-0.45f, 0.65f, -0.6f));
  static const glm::vec3 halfway = glm::normalize(light + glm::vec3(0, 0, -1));
  const float diffuse = std::max(glm::dot(normal, light), 0.0f);
  // The highlight's power of 24 by multiplications: a pow for every sample is slow in WebAssembly.
  const float h = std::max(glm::dot(normal, halfway), 0.0f);
  const float h2 = h * h, h4 = h2 * h2, h8 = h4 * h4;
  const float specular = h8 * h8 * h8 * 0.3f;
  // A face turned away from the light keeps 45% of its colour and one facing it gets 110% plus the
  // highlight, hence the clamp.
  return glm::clamp(base * (0.45f + 0.65f * diffuse) + glm::vec3(specular), 0.0f, 1.0f);
}

/// Marks the samples within radius of a covered sample: per row the distance
/// to the nearest covered sample, then a disc test down the columns.
std::vector<uint8_t> NearCovered(const Samples& samples, int radius) {
  const int n = samples.side;
  // Stands for "no covered sample in this row": it exceeds the radius, so the disc test fails
  // whatever dy is.
  const int far = n + radius + 1;
  std::vector<int> across(static_cast<size_t>(n * n), far);
  for (int y = 0; y < n; ++y) {
    int* row = &across[static_cast<size_t>(y * n)];
    const uint8_t* covered = &samples.covered[static_cast<size_t>(y * n)];
    // The left-to-right pass measures to the last covered sample on the left; the pass back takes
    // the smaller of that and the distance to the right. With only x = 5 covered, x = 2 ends up
    // with 3.
    for (int x = 0, last = -far; x < n; ++x) {
      if (covered[x]) last = x;
      row[x] = x - last;
    }
    for (int x = n - 1, last = 2 * far; x >= 0; --x) {
      if (covered[x]) last = x;
      row[x] = std::min(row[x], last - x);
    }
  }
  std::vector<uint8_t> near(static_cast<size_t>(n * n), 0);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x)
      for (int dy = -radius; dy <= radius; ++dy) {
        const int sy = y + dy;
        if (sy < 0 || sy >= n) continue;
        const int dx = across[static_cast<size_t>(sy * n + x)];
        // With radius 4, dx 2 and dy 3 pass (13 against 16), while 3 and 3 fail (18).
        if (dx * dx + dy * dy <= radius * radius) {
          near[static_cast<size_t>(y * n + x)] = 1;
          break;
        }
      }
  return near;
}

}  // namespace

std::shared_ptr<Sprite> DrawItemPicture(const Mesh& mesh, const Texture2D& palette, PictureView view,
                                        int size) {
  size = std::clamp(size, 8, 1024);
  Samples samples(size * kSupersample);
  Rasterise(mesh, view, samples);
  const std::vector<uint8_t> rimMask = NearCovered(samples, kRimPixels * kSupersample);

  const glm::vec3 base(SamplePalette(palette, PaletteUv(0)));
  const float luminance = glm::dot(base, glm::vec3(0.3f, 0.59f, 0.11f));
  // A dark item gets a light rim instead, or the rim would merge with it: a main colour of (0.20,
  // 0.21, 0.25) has luminance 0.21 and takes the grey, while (0.90, 0.16, 0.22) has 0.39 and takes
  // its own colour darkened.
  const glm::vec3 rim = luminance > 0.3f ? base * 0.35f : glm::vec3(0.75f);
  auto texture = std::make_shared<Texture2D>(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      glm::vec3 sum(0.0f);  // premultiplied
      float alpha = 0.0f;
      for (int sy = 0; sy < kSupersample; ++sy)
        for (int sx = 0; sx < kSupersample; ++sx) {
          const int px = x * kSupersample + sx, py = y * kSupersample + sy;
          const size_t i = static_cast<size_t>(py * samples.side + px);
          // Covered samples are in the rim mask too, at distance zero, so this test has to come
          // before the mask's.
          if (samples.covered[i]) {
            sum += Shade(glm::vec3(SamplePalette(palette, samples.uv[i])), samples.normal[i]);
            alpha += 1.0f;
          } else if (rimMask[i]) {
            sum += rim;
            alpha += 1.0f;
          }
        }
      const float count = static_cast<float>(kSupersample * kSupersample);
      // Divides by the samples that hold colour, not by all four: a pixel with one covered sample
      // keeps its full colour at alpha 0.25 instead of darkening towards black.
      const glm::vec3 rgb = alpha > 0.0f ? sum / alpha : glm::vec3(0.0f);
      texture->SetPixel(x, y, Color(rgb, alpha / count));
    }
  texture->Apply();
  return Sprite::Create(texture);
}

}  // namespace korvo::content
