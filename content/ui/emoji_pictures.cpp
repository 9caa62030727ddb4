/*
 * Draws one emoji face on the CPU and hands it back as a texture. A shape is a signed distance
 * function with a bounding box, and a layer gives it a colour. Describe lists the layers of one
 * face; MakeEmojiTexture puts them after the rim, the face disc and the highlight, then blends the
 * list in order, so a later layer covers an earlier one. Distances stay in picture units until the
 * scaling to pixels just before Coverage, which keeps an edge equally soft at any texture size.
 * Shapes are described upright, and the tilt enters only when pixels are mapped to picture points.
 */
#include "content/ui/emoji_pictures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "content/ui/palette.h"
#include "engine/render/texture_2d.h"

namespace korvo::game {
namespace {

using glm::vec2;

/// Where a shape can cover anything: drawing visits only these pixels.
struct Box {
  vec2 low, high;
};

Box Around(vec2 centre, vec2 half) { return {centre - half, centre + half}; }

// Shapes are signed distances in picture units (0..1, y up; negative inside),
// each with a box that holds every point where the distance is negative.
struct Shape {
  // The functions capture their parameters by value, because they run long after the call that
  // built them has returned.
  std::function<float(vec2)> distance;
  // A box that is too small cuts the shape off along a straight side; one that is too large only
  // costs time.
  Box bounds;
  float operator()(vec2 p) const { return distance(p); }
};

struct Layer {
  Shape shape;
  Color color;
};

constexpr float kPi = 3.14159265f;

Shape Disc(vec2 centre, float radius) {
  return {[=](vec2 p) { return glm::length(p - centre) - radius; }, Around(centre, vec2(radius))};
}

/// An ellipse (a close approximation of its distance, good enough for edges).
Shape Oval(vec2 centre, vec2 radii) {
  return {[=](vec2 p) {
            // The plane is scaled until the ellipse is a unit circle, and the result is scaled
            // back by the smaller radius. With radii 0.045 and 0.07, a point 0.077 above the
            // centre gives (1.1 - 1) * 0.045 = 0.0045 where the true distance is 0.007, so the
            // edge is a little softer at the ends of the long axis.
            const vec2 q = (p - centre) / radii;
            return (glm::length(q) - 1.0f) * std::min(radii.x, radii.y);
          },
          Around(centre, radii)};
}

/// A line from a to b, `width` thick, with round ends.
Shape Stroke(vec2 a, vec2 b, float width) {
  const vec2 margin(width * 0.5f);
  return {[=](vec2 p) {
            const vec2 pa = p - a, ba = b - a;
            // The nearest point of the line, as a fraction from a (0) to b (1). The clamp is what
            // makes the ends round. The two points must differ, or this divides by zero.
            const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
            return glm::length(pa - ba * h) - width * 0.5f;
          },
          {glm::min(a, b) - margin, glm::max(a, b) + margin}};
}

/// Part of a circle's rim from `fromDegrees` to `toDegrees` (counter-clockwise), `width` thick.
Shape Arc(vec2 centre, float radius, float fromDegrees, float toDegrees, float width) {
  // `fromDegrees` must not exceed `toDegrees` nor lie below -180, since the loop below only ever
  // raises an angle.
  const float from = fromDegrees * kPi / 180.0f, to = toDegrees * kPi / 180.0f;
  const vec2 endA = centre + radius * vec2(std::cos(from), std::sin(from));
  const vec2 endB = centre + radius * vec2(std::cos(to), std::sin(to));
  return {[=](vec2 p) {
            const vec2 d = p - centre;
            // atan2 gives -180 to 180 degrees, so the angle is lifted by full turns until it is
            // past `from`. For an arc from 215 to 325, the point straight below the centre starts
            // as -90 and becomes 270, which is inside.
            float angle = std::atan2(d.y, d.x);
            while (angle < from) angle += 2.0f * kPi;
            if (angle <= to) return std::abs(glm::length(d) - radius) - width * 0.5f;
            // Outside the span the nearer end point counts, which gives the arc round ends.
            return std::min(glm::length(p - endA), glm::length(p - endB)) - width * 0.5f;
          },
          Around(centre, vec2(radius + width * 0.5f))};
}

/// The lower half of a disc: an open, laughing mouth.
Shape HalfDisc(vec2 centre, float radius) {
  // The larger of two distances is negative only where both are, so this keeps the part of the
  // disc that is also below its centre.
  return {[=](vec2 p) { return std::max(glm::length(p - centre) - radius, p.y - centre.y); },
          Around(centre, vec2(radius))};
}

/// A heart `size` tall whose bottom tip is at `tip`.
Shape Heart(vec2 tip, float size) {
  // The lobes are circles of radius sqrt(2)/4 about (+-0.25, 0.75), in units of `size` above the tip.
  const float lobe = 0.25f + std::sqrt(2.0f) / 4.0f;
  // `size` reaches from the tip to the notch between the lobes. The lobes rise to 0.5 + lobe,
  // about 1.10 times that, and the box allows for it.
  return {[=](vec2 point) {
            vec2 p = (point - tip) / size;
            p.x = std::abs(p.x);
            // Above the line x + y = 1 the nearest edge is the lobe's circle; below it, the notch
            // or the straight side.
            if (p.y + p.x > 1.0f)
              return (glm::length(p - vec2(0.25f, 0.75f)) - std::sqrt(2.0f) / 4.0f) * size;
            const vec2 a = p - vec2(0.0f, 1.0f);
            // The offset from the nearest point of the diagonal x = y, which is the heart's side;
            // `a` is the offset from the notch. The point (0, 0.5) is sqrt(0.125) = 0.354 from the
            // side and 0.5 from the notch, and as x is not above y it counts as inside: -0.354 *
            // size.
            const vec2 b = p - 0.5f * std::max(p.x + p.y, 0.0f);
            const float d = std::sqrt(std::min(glm::dot(a, a), glm::dot(b, b)));
            return (p.x > p.y ? d : -d) * size;
          },
          {tip + vec2(-lobe, 0.0f) * size, tip + vec2(lobe, 0.5f + lobe) * size}};
}

/// A tear: round at `bottom`, pointed `height` above it.
Shape Drop(vec2 bottom, float radius, float height) {
  // `bottom` is the centre of the round end, so the tear reaches `radius` below it. The tip is a
  // small circle too, not a sharp point.
  const float tipRadius = radius * 0.15f;
  // (a, b) is the unit normal of the straight side that touches both circles. The square root
  // needs radius - tipRadius to be no more than `height`: a tear of 0.055 by 0.14 has b = 0.04675
  // / 0.14 = 0.33 and a = 0.94.
  const float b = (radius - tipRadius) / height, a = std::sqrt(1.0f - b * b);
  return {[=](vec2 point) {
            vec2 p = point - bottom;
            p.x = std::abs(p.x);
            // How far along the side the point lies: below 0 the bottom circle is nearest, beyond
            // a * height the tip circle, and between them the side.
            const float k = glm::dot(p, vec2(-b, a));
            if (k < 0.0f) return glm::length(p) - radius;
            if (k > a * height) return glm::length(p - vec2(0.0f, height)) - tipRadius;
            return glm::dot(p, vec2(a, b)) - radius;
          },
          {bottom - vec2(radius), bottom + vec2(radius, height + tipRadius)}};
}

Shape RoundBox(vec2 centre, vec2 half, float radius) {
  return {[=](vec2 p) {
            // `half` includes the rounding: the box is shrunk by the radius here and grown back by
            // the subtraction below. The radius must therefore not exceed either half extent; when
            // it equals one, the ends become half circles.
            const vec2 q = glm::abs(p - centre) - (half - vec2(radius));
            return glm::length(glm::max(q, vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
          },
          Around(centre, half)};
}

// ---- the palette and the shared features ------------------------------------------

constexpr Color kRim{0.62f, 0.36f, 0.05f, 1.0f};
constexpr Color kFace{1.0f, 0.80f, 0.22f, 1.0f};
constexpr Color kInk{0.26f, 0.15f, 0.05f, 1.0f};
constexpr Color kMouth{0.50f, 0.09f, 0.12f, 1.0f};
constexpr Color kTongue{0.96f, 0.45f, 0.50f, 1.0f};
constexpr Color kTear{0.36f, 0.72f, 1.0f, 1.0f};
constexpr Color kBlush{1.0f, 0.45f, 0.45f, 0.55f};
constexpr Color kRed{0.90f, 0.13f, 0.24f, 1.0f};
constexpr Color kGlass{0.08f, 0.08f, 0.12f, 1.0f};

// In a texture of 128 pixels this is 0.045 * 128 = 5.8 pixels.
constexpr float kLine = 0.045f;  // width of drawn features, picture units
constexpr vec2 kLeftEye{0.35f, 0.60f};
constexpr vec2 kRightEye{0.65f, 0.60f};

void Add(std::vector<Layer>& layers, Shape shape, Color color) {
  layers.push_back({std::move(shape), color});
}

void DotEyes(std::vector<Layer>& l) {
  Add(l, Oval(kLeftEye, {0.045f, 0.07f}), kInk);
  Add(l, Oval(kRightEye, {0.045f, 0.07f}), kInk);
}
/// Eyes shut in a happy curve (^ ^).
void HappyEyes(std::vector<Layer>& l) {
  // Angle 90 is up, so the arc is the top of its circle. Its centre sits 0.04 below the eye and
  // the curve peaks 0.07 - 0.04 = 0.03 above it.
  Add(l, Arc(kLeftEye - vec2(0, 0.04f), 0.07f, 20, 160, kLine), kInk);
  Add(l, Arc(kRightEye - vec2(0, 0.04f), 0.07f, 20, 160, kLine), kInk);
}
/// Eyes squeezed shut (> <).
void SqueezedEyes(std::vector<Layer>& l) {
  Add(l, Stroke({0.28f, 0.67f}, {0.40f, 0.60f}, kLine), kInk);
  Add(l, Stroke({0.40f, 0.60f}, {0.28f, 0.53f}, kLine), kInk);
  Add(l, Stroke({0.72f, 0.67f}, {0.60f, 0.60f}, kLine), kInk);
  Add(l, Stroke({0.60f, 0.60f}, {0.72f, 0.53f}, kLine), kInk);
}
void Smile(std::vector<Layer>& l, float width = 0.20f) {
  // `width` is the radius of the circle, not the span of the mouth: at 0.20 the ends lie 0.20 *
  // cos(35) = 0.16 to either side of the middle.
  Add(l, Arc({0.5f, 0.46f}, width, 215, 325, kLine), kInk);
}
/// A wide open laughing mouth with a tongue.
void Grin(std::vector<Layer>& l, float radius = 0.22f) {
  const vec2 centre{0.5f, 0.42f};
  Add(l, HalfDisc(centre, radius), kMouth);
  const Shape tip = Disc(centre - vec2(0, radius * 0.75f), radius * 0.5f), mouth = HalfDisc(centre, radius);
  // The tongue's disc reaches 1.25 radii below the centre and the mouth only 1, so it is cut to
  // the mouth. The disc's own box still holds what is left.
  Add(l, {[=](vec2 p) { return std::max(tip(p), mouth(p)); }, tip.bounds}, kTongue);
  // The teeth are centred 0.025 below the mouth's flat edge with a half height of 0.025, so their
  // top is level with it.
  Add(l, RoundBox(centre - vec2(0, 0.025f), {radius * 0.8f, 0.025f}, 0.01f), palette::kWhite);
}
void Blush(std::vector<Layer>& l) {
  Add(l, Oval({0.24f, 0.44f}, {0.08f, 0.045f}), kBlush);
  Add(l, Oval({0.76f, 0.44f}, {0.08f, 0.045f}), kBlush);
}
void JoyTears(std::vector<Layer>& l) {
  Add(l, Drop({0.18f, 0.42f}, 0.055f, 0.14f), kTear);
  Add(l, Drop({0.82f, 0.42f}, 0.055f, 0.14f), kTear);
}
/// Puckered lips, as for a kiss.
void Kiss(std::vector<Layer>& l) {
  // Two right halves of circles whose centres are two radii apart: they meet at y = 0.31 and look
  // like a 3.
  Add(l, Arc({0.5f, 0.36f}, 0.05f, -90, 90, kLine), kInk);
  Add(l, Arc({0.5f, 0.26f}, 0.05f, -90, 90, kLine), kInk);
}

/// The features of one face and how far the whole face is tilted (degrees).
struct Face {
  std::vector<Layer> features;
  float tiltDegrees = 0.0f;
};

// Appends the features in drawing order, so `face` should come in empty. A value without a case
// returns false and adds nothing. With no default label, a compiler that warns about unhandled
// enumerators can point out a new one.
bool Describe(EmojiType type, Face& face) {
  std::vector<Layer>& l = face.features;
  switch (type) {
    case EmojiType::Shy:
      HappyEyes(l);
      Blush(l);
      Add(l, Arc({0.5f, 0.40f}, 0.08f, 220, 320, kLine), kInk);
      return true;
    case EmojiType::LipOutFace:
      DotEyes(l);
      Add(l, Oval({0.5f, 0.30f}, {0.11f, 0.075f}), kRed);
      Add(l, Stroke({0.43f, 0.30f}, {0.57f, 0.30f}, 0.02f), kMouth);
      return true;
    case EmojiType::HeartEyes:
      // A heart is placed by its tip. Starting 0.10 below the eye and rising 1.10 * 0.17 = 0.19,
      // it ends 0.09 above, about centred on the eye.
      Add(l, Heart(kLeftEye - vec2(0, 0.10f), 0.17f), kRed);
      Add(l, Heart(kRightEye - vec2(0, 0.10f), 0.17f), kRed);
      Grin(l, 0.18f);
      return true;
    case EmojiType::GlassFace:
      Add(l, RoundBox(kLeftEye, {0.12f, 0.075f}, 0.05f), kGlass);
      Add(l, RoundBox(kRightEye, {0.12f, 0.075f}, 0.05f), kGlass);
      // The bridge runs from x = 0.45 to 0.55 and the lenses end at 0.47 and 0.53, so its round
      // ends vanish inside them.
      Add(l, Stroke(kLeftEye + vec2(0.1f, 0.03f), kRightEye + vec2(-0.1f, 0.03f), 0.035f), kGlass);
      Add(l, Oval(kLeftEye + vec2(-0.05f, 0.03f), {0.03f, 0.018f}), palette::kWhite);
      Add(l, Oval(kRightEye + vec2(-0.05f, 0.03f), {0.03f, 0.018f}), palette::kWhite);
      Add(l, Arc({0.55f, 0.42f}, 0.15f, 230, 320, kLine), kInk);
      return true;
    case EmojiType::SphereEyeLaugh:
      Add(l, Disc(kLeftEye + vec2(0, 0.02f), 0.095f), palette::kWhite);
      Add(l, Disc(kRightEye + vec2(0, 0.02f), 0.095f), palette::kWhite);
      Add(l, Disc(kLeftEye + vec2(0, 0.01f), 0.05f), kInk);
      Add(l, Disc(kRightEye + vec2(0, 0.01f), 0.05f), kInk);
      Grin(l);
      return true;
    case EmojiType::SlitEye:
      Add(l, Stroke(kLeftEye + vec2(-0.07f, 0), kLeftEye + vec2(0.07f, 0), kLine), kInk);
      Add(l, Stroke(kRightEye + vec2(-0.07f, 0), kRightEye + vec2(0.07f, 0), kLine), kInk);
      Smile(l);
      return true;
    case EmojiType::CrySmiling:
      HappyEyes(l);
      Grin(l);
      JoyTears(l);
      return true;
    case EmojiType::ElipticalEye:
      Add(l, Oval(kLeftEye, {0.06f, 0.11f}), kInk);
      Add(l, Oval(kRightEye, {0.06f, 0.11f}), kInk);
      Add(l, Oval(kLeftEye + vec2(0.015f, 0.04f), {0.02f, 0.03f}), palette::kWhite);
      Add(l, Oval(kRightEye + vec2(0.015f, 0.04f), {0.02f, 0.03f}), palette::kWhite);
      Smile(l, 0.14f);
      return true;
    case EmojiType::SlitEye2:
      SqueezedEyes(l);
      Grin(l);
      return true;
    case EmojiType::SweatingFace:
      HappyEyes(l);
      Smile(l);
      Add(l, Drop({0.80f, 0.70f}, 0.06f, 0.16f), kTear);
      return true;
    case EmojiType::LoudCrying:
      SqueezedEyes(l);
      Add(l, Oval({0.5f, 0.30f}, {0.15f, 0.10f}), kMouth);
      // Streams of tears from y = 0.50, just under the eyes, down to 0.10.
      Add(l, RoundBox({0.30f, 0.30f}, {0.045f, 0.20f}, 0.045f), kTear);
      Add(l, RoundBox({0.70f, 0.30f}, {0.045f, 0.20f}, 0.045f), kTear);
      return true;
    case EmojiType::OneEyeSlit: {
      Add(l, Oval(kLeftEye, {0.045f, 0.07f}), kInk);
      Add(l, Arc(kRightEye - vec2(0, 0.04f), 0.07f, 20, 160, kLine), kInk);
      Smile(l);
      const Shape tongue = Disc({0.56f, 0.27f}, 0.06f);
      // The disc is cut at its centre's height, so a flat-topped half hangs from the smile: at x =
      // 0.56 that curve is at 0.46 - sqrt(0.20^2 - 0.06^2) = 0.269. Added after the smile, it
      // covers the lower half of the line there.
      Add(l, {[=](vec2 p) { return std::max(tongue(p), p.y - 0.27f); }, tongue.bounds}, kTongue);
      return true;
    }
    case EmojiType::Muck:
      HappyEyes(l);
      Kiss(l);
      Add(l, Heart({0.78f, 0.22f}, 0.16f), kRed);
      return true;
    case EmojiType::RollCrySmiling:
      HappyEyes(l);
      Grin(l);
      JoyTears(l);
      // The features are those of CrySmiling; only the tilt tells the two apart.
      face.tiltDegrees = 35.0f;
      return true;
    case EmojiType::SimpleSmile:
      DotEyes(l);
      Smile(l);
      return true;
    case EmojiType::Sad:
      DotEyes(l);
      // The brows rise towards the middle, and the mouth is the top of a circle centred below it,
      // so its corners point down.
      Add(l, Stroke({0.26f, 0.75f}, {0.42f, 0.80f}, 0.035f), kInk);
      Add(l, Stroke({0.74f, 0.75f}, {0.58f, 0.80f}, 0.035f), kInk);
      Add(l, Arc({0.5f, 0.20f}, 0.16f, 45, 135, kLine), kInk);
      return true;
    case EmojiType::None:
      break;
  }
  return false;
}

/// Coverage of a pixel by an edge at signed distance `d` (pixels).
float Coverage(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }

/// `top` drawn over `below` (straight alpha).
Color Over(const Color& top, const Color& below) {
  const float alpha = top.a + below.a * (1.0f - top.a);
  // Two clear colours would make the division below 0 / 0.
  if (alpha <= 0.0f) return Color(0.0f);
  // A colour counts by the alpha it adds. Blush over the opaque face has alpha 0.55 + 0.45 = 1 and
  // green 0.45 * 0.55 + 0.80 * 0.45 = 0.61.
  const glm::vec3 rgb = (glm::vec3(top) * top.a + glm::vec3(below) * below.a * (1.0f - top.a)) / alpha;
  return Color(rgb, alpha);
}

}  // namespace

std::shared_ptr<Texture2D> MakeEmojiTexture(EmojiType emojiType, int size) {
  Face face;
  // A size of zero or less gives null as well.
  if (size <= 0 || !Describe(emojiType, face)) return nullptr;
  std::vector<Layer> layers;
  // The face disc hides all but a ring 0.03 wide, and another 0.03 stays clear out to the
  // texture's edge.
  Add(layers, Disc({0.5f, 0.5f}, 0.47f), kRim);
  Add(layers, Disc({0.5f, 0.5f}, 0.44f), kFace);
  // A soft light on the upper left makes the face read as round.
  Add(layers, Oval({0.36f, 0.78f}, {0.13f, 0.07f}), Color(1.0f, 0.95f, 0.75f, 0.45f));
  // The features are moved out, so `face` must not be drawn from after this.
  for (Layer& layer : face.features) layers.push_back(std::move(layer));

  const float tilt = face.tiltDegrees * kPi / 180.0f;
  const float c = std::cos(tilt), s = std::sin(tilt);
  const float pixels = static_cast<float>(size);
  // Picture point of a pixel's centre: the face turned by the tilt.
  const auto pointAt = [&](int x, int y) {
    const vec2 d =
        vec2((static_cast<float>(x) + 0.5f) / pixels, (static_cast<float>(y) + 0.5f) / pixels) - vec2(0.5f);
    return vec2(0.5f) + vec2(c * d.x + s * d.y, -s * d.x + c * d.y);
  };
  const auto index = [size](int x, int y) {
    return static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x);
  };
  // Layer by layer, each over the pixels of its box turned back by the tilt,
  // with pixels to spare for the soft edge.
  std::vector<Color> colours(index(0, size), Color(0.0f));
  for (const Layer& layer : layers) {
    vec2 low(pixels), high(0.0f);
    const Box& box = layer.shape.bounds;
    // After a turn any corner can be the outermost one, so two opposite corners would not be
    // enough.
    for (const vec2 corner : {box.low, box.high, vec2(box.low.x, box.high.y), vec2(box.high.x, box.low.y)}) {
      const vec2 d = corner - vec2(0.5f);
      // The inverse of the turn in pointAt. Change them together, or the boxes of a tilted face
      // miss the pixels their shapes cover.
      const vec2 pixel = (vec2(0.5f) + vec2(c * d.x - s * d.y, s * d.x + c * d.y)) * pixels;
      low = glm::min(low, pixel);
      high = glm::max(high, pixel);
    }
    // The upper ends are exclusive. A box ending at 60.7 gives 62, so the last pixel visited is
    // 61; its centre, 61.5, is beyond the half pixel that Coverage reaches past an edge.
    const int x0 = std::max(0, static_cast<int>(low.x) - 2),
              x1 = std::min(size, static_cast<int>(high.x) + 2);
    const int y0 = std::max(0, static_cast<int>(low.y) - 2),
              y1 = std::min(size, static_cast<int>(high.y) + 2);
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        // Coverage thins the layer's own alpha: blush covering half a pixel is blended with 0.55 *
        // 0.5 = 0.275.
        const float cover = Coverage(layer.shape(pointAt(x, y)) * pixels);
        if (cover > 0.0f)
          colours[index(x, y)] =
              Over(Color(glm::vec3(layer.color), layer.color.a * cover), colours[index(x, y)]);
      }
  }
  auto texture = std::make_shared<Texture2D>(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) texture->SetPixel(x, y, colours[index(x, y)]);
  texture->Apply();
  return texture;
}

}  // namespace korvo::game
