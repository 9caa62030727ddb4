/*
 * Computes animated values from keyframes. Evaluate picks the two keys around a time and blends
 * them linearly or with a Catmull-Rom spline, which requires keys in ascending time order.
 * FigureEight builds a smooth curve whose last key repeats its first, the shape Evaluate looks for
 * when it joins the ends of a loop.
 */
#include "engine/render/animation_clip.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace korvo {
namespace {

// Gives p1 at t = 0 and p2 at t = 1; p0 and p3 only shape the tangents, which at p1 is half of p2
// - p0.
glm::vec3 CatmullRom(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3,
                     float t) {
  const float t2 = t * t, t3 = t2 * t;
  return 0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                 (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

}  // namespace

glm::vec3 AnimationCurve::Evaluate(float time, bool loop, float length) const {
  if (keys.empty()) return glm::vec3(0.0f);
  if (keys.size() == 1 || time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // The clamping above leaves time strictly between the first and last key, so next is neither
  // begin nor end and both indices are valid. Keys at 0, 1, 2 and time 1 give i1 = 2, i0 = 1 and t
  // = 0.
  const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                     [](float t, const Keyframe& key) { return t < key.time; });
  const size_t i1 = static_cast<size_t>(next - keys.begin());
  const size_t i0 = i1 - 1;
  const Keyframe& a = keys[i0];
  const Keyframe& b = keys[i1];
  const float span = b.time - a.time;
  const float t = span > 0.0f ? (time - a.time) / span : 1.0f;
  if (!smooth) return glm::mix(a.value, b.value, t);
  // Neighbours beyond the ends: wrap for loops whose last key repeats the first, else repeat the end.
  const size_t n = keys.size();
  // With 5 keys where key 4 repeats key 0, the neighbour before key 0 is key 3 and the one after
  // key 4 is key 1, which avoids a kink at the seam. The tolerance absorbs rounding in computed
  // keys.
  const bool wraps =
      loop && n > 2 && length > 0.0f &&
      glm::all(glm::lessThan(glm::abs(keys.front().value - keys.back().value), glm::vec3(1e-5f)));
  const glm::vec3 before = i0 > 0 ? keys[i0 - 1].value : (wraps ? keys[n - 2].value : a.value);
  const glm::vec3 after = i1 + 1 < n ? keys[i1 + 1].value : (wraps ? keys[1].value : b.value);
  return CatmullRom(before, a.value, b.value, after, t);
}

// The longest curve sets the length; shorter ones hold their last value until then.
float AnimationClip::Length() const {
  float length = 0.0f;
  for (const AnimationCurve& curve : curves)
    if (!curve.keys.empty()) length = std::max(length, curve.keys.back().time);
  return length;
}

AnimationCurve AnimationClip::FigureEight(std::string path, glm::vec3 center, float width, float height,
                                          float period, int keys) {
  AnimationCurve curve;
  curve.path = std::move(path);
  curve.property = AnimatedProperty::LocalPosition;
  curve.smooth = true;
  keys = std::max(keys, 8);
  // The inclusive bound adds the closing key: 16 gives 17 keys, and i = 4 lies at a quarter of the
  // period, offset by half the width.
  for (int i = 0; i <= keys; ++i) {
    const float phase = static_cast<float>(i) / static_cast<float>(keys);
    const float a = 2.0f * glm::pi<float>() * phase;
    // Gerono's lemniscate: x = sin(a), y = sin(a) cos(a), one crossing at the centre.
    const glm::vec3 offset(0.5f * width * std::sin(a), height * std::sin(a) * std::cos(a), 0.0f);
    curve.keys.push_back({phase * period, center + offset});
  }
  return curve;
}

}  // namespace korvo
