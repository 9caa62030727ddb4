#pragma once
// The tween library: the one header game code includes.
//
// Tweens animate a value (float, vec2, vec3, colour as vec4, quaternion)
// from where it is when the tween starts to an end value, through any getter
// and setter, over seconds of scaled time (or real time, SetUnscaledTime).
// Every tween may have a target object: Kill(target) finds it, and when the
// target is destroyed the tween ends quietly. Sequences place tweens,
// intervals and callbacks on a timeline. All functions act on the current
// world's TweenModule. See docs/tweens.md.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <type_traits>
#include <utility>

#include "engine/tween/ease.h"
#include "engine/tween/tween_handle.h"
#include "engine/tween/tween_module.h"
#include "engine/tween/tween_value.h"
#include "engine/world/object.h"

namespace korvo {

class Transform;

class Tweens {
 public:
  /// The current world's module (created on first use).
  static TweenModule& Module();

  /// Tweens a value through a getter and setter to end over duration seconds.
  template <class T, class Getter, class Setter>
  requires tween_detail::kTweenable<T>
  static Tween To(Getter&& getter, Setter&& setter, const T& end, float duration) {
    return Make<T>(std::forward<Getter>(getter), std::forward<Setter>(setter), end, duration);
  }
  /// The same, bound to a target: the getter and setter run only while it lives.
  template <class T, class Getter, class Setter>
  requires tween_detail::kTweenable<T>
  static Tween To(const Object* target, Getter&& getter, Setter&& setter, const T& end, float duration) {
    return Make<T>(std::forward<Getter>(getter), std::forward<Setter>(setter), end, duration)
        .SetTarget(target);
  }
  /// A property of an object through its getter and setter (member functions, or
  /// callables taking the object): the tween targets the object. The shortcuts
  /// below are one line each on top of this, and so are those of other modules:
  ///   Tweens::Property(rect, &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition, end, d);
  template <class T, class O, class Getter, class Setter>
  requires tween_detail::kTweenable<T> && std::is_base_of_v<Object, O>
  static Tween Property(O* object, Getter getter, Setter setter, const T& end, float duration) {
    if (!object) return Missing();
    return To<T>(
        object, [object, getter] { return static_cast<T>(std::invoke(getter, *object)); },
        [object, setter](const T& value) { std::invoke(setter, *object, value); }, end, duration);
  }
  /// A plain value from `from` to `to`, handed to onValue every frame.
  template <class T, class F>
  requires tween_detail::kTweenable<T>
  static Tween Value(const T& from, const T& to, float duration, F&& onValue) {
    Tween tween = Make<T>(nullptr, std::forward<F>(onValue), to, duration);
    return tween.From(from);
  }

  // Transform shortcuts; each tween targets the transform.
  /// World position (world units).
  static Tween Move(Transform* transform, const glm::vec3& end, float duration);
  /// Position relative to the parent.
  static Tween LocalMove(Transform* transform, const glm::vec3& end, float duration);
  /// Position relative to the parent, along a parabola: at the middle of the
  /// (eased) way the straight line's point is raised by `lift`, at both ends not at all.
  static Tween LocalMoveArc(Transform* transform, const glm::vec3& end, const glm::vec3& lift,
                            float duration);
  static Tween Scale(Transform* transform, const glm::vec3& end, float duration);
  static Tween Scale(Transform* transform, float uniform, float duration);
  /// Local rotation to Euler angles in degrees.
  static Tween LocalRotate(Transform* transform, const glm::vec3& degrees, float duration,
                           RotateMode mode = RotateMode::Fast);
  /// World rotation to Euler angles in degrees.
  static Tween Rotate(Transform* transform, const glm::vec3& degrees, float duration,
                      RotateMode mode = RotateMode::Fast);

  /// Swings the local position by `punch` (world units) and back, vibrato swings in all.
  static Tween PunchPosition(Transform* transform, const glm::vec3& punch, float duration, int vibrato = 10,
                             float elasticity = 1.0f);
  /// Swings the local scale by `punch` and back.
  static Tween PunchScale(Transform* transform, const glm::vec3& punch, float duration, int vibrato = 10,
                          float elasticity = 1.0f);
  /// Shakes the local position within `strength` per axis; randomness in degrees (0..180).
  static Tween ShakePosition(Transform* transform, float duration, const glm::vec3& strength,
                             int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);
  static Tween ShakePosition(Transform* transform, float duration, float strength = 1.0f, int vibrato = 10,
                             float randomness = 90.0f, bool fadeOut = true);
  static Tween ShakeScale(Transform* transform, float duration, const glm::vec3& strength, int vibrato = 10,
                          float randomness = 90.0f, bool fadeOut = true);

  /// An empty sequence; add children before its first frame.
  static Sequence CreateSequence();

  /// Ends every tween and sequence of the target (not those inside sequences); returns how many.
  static int Kill(const Object* target, bool complete = false);
  static int KillById(uint64_t id, bool complete = false);
  /// Ends every tween; complete is honoured for each of them.
  static int KillAll(bool complete = false);
  static bool IsTweening(const Object* target);
  /// Room for this many tweens and sequences, so that steady play allocates nothing.
  static void Reserve(size_t tweens, size_t sequences);

 private:
  /// Logs the missing object and returns a null handle (done at once).
  static Tween Missing();
  template <class T, class Getter, class Setter>
  static Tween Make([[maybe_unused]] Getter&& getter, Setter&& setter, const T& end, float duration) {
    TweenGetter get;
    if constexpr (!std::is_null_pointer_v<std::decay_t<Getter>>)
      get = [read = std::forward<Getter>(getter)]() mutable -> glm::vec4 {
        return tween_detail::Pack<T>(static_cast<T>(read()));
      };
    TweenSetter set = [write = std::forward<Setter>(setter)](const glm::vec4& value) mutable {
      write(tween_detail::Unpack<T>(value));
    };
    constexpr auto kind = std::is_same_v<T, glm::quat> ? tween_detail::Kind::Slerp : tween_detail::Kind::Lerp;
    TweenModule& module = Module();
    return Tween(&module, module.CreateTween(kind, std::move(get), std::move(set), tween_detail::Pack(end),
                                             tween_detail::IsFinite(end), duration));
  }
};

}  // namespace korvo
