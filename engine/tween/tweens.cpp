/*
 * Builds tweens for transforms and hands them to the TweenModule of the current world, which steps
 * them later. Moves, scales and rotations pass a getter and setter pair to Tweens::Property, the
 * arc drives a plain 0 to 1 value, and punches and shakes share Effect. A null transform is logged
 * and yields an empty handle instead of a tween. The calls at the end forward kills, queries and
 * reservations to the same module, so a current world is needed throughout.
 */
#include "engine/tween/tweens.h"

#include <cmath>
#include <functional>

#include "engine/core/log.h"
#include "engine/world/transform.h"

namespace korvo {
namespace {

// On false the callers return an empty Tween before any accessor could touch the null pointer;
// what names the refused call in the log.
bool Present(Transform* transform, const char* what) {
  if (transform) return true;
  Log::AssertFailure("Tweens::{} refused: the transform is missing", what);
  return false;
}

// The shape argument has two meanings: elasticity for a punch, randomness for a shake. The scale
// flag selects local scale instead of local position.
Tween Effect(tween_detail::Kind kind, Transform* transform, bool scale, const glm::vec3& strength,
             float duration, float vibrato, float shape, bool fadeOut) {
  TweenModule& module = Tweens::Module();
  // Both accessors hold a plain pointer, which does not keep the transform alive.
  TweenGetter get = [transform, scale] {
    return glm::vec4(scale ? transform->LocalScale() : transform->LocalPosition(), 0.0f);
  };
  TweenSetter set = [transform, scale](const glm::vec4& value) {
    if (scale) {
      transform->SetLocalScale(glm::vec3(value));
    } else {
      transform->SetLocalPosition(glm::vec3(value));
    }
  };
  const TweenKey key =
      module.CreateEffect(kind, std::move(get), std::move(set), strength, duration, vibrato, shape, fadeOut);
  // The target is what protects those pointers: once the transform is destroyed, the frame step
  // drops the tween before its setter runs.
  return Tween(&module, key).SetTarget(transform);
}

}  // namespace

// Looked up on every call, so a kill or query reaches only the tweens of the world that is current
// at that moment.
TweenModule& Tweens::Module() { return World::Current().Module<TweenModule>(); }

Tween Tweens::Missing() {
  Log::AssertFailure("Tween refused: its object is missing");
  return {};
}

Tween Tweens::Move(Transform* transform, const glm::vec3& end, float duration) {
  if (!Present(transform, "Move")) return {};
  // Captureless accessors keep the setter's capture to the transform pointer,
  // inside the two cache lines a running tween reads.
  return Tweens::Property<glm::vec3>(
      transform, [](Transform& t) { return t.Position(); },
      [](Transform& t, const glm::vec3& v) { t.SetPosition(v); }, end, duration);
}

Tween Tweens::LocalMove(Transform* transform, const glm::vec3& end, float duration) {
  if (!Present(transform, "LocalMove")) return {};
  return Tweens::Property<glm::vec3>(
      transform, [](Transform& t) { return t.LocalPosition(); },
      [](Transform& t, const glm::vec3& v) { t.SetLocalPosition(v); }, end, duration);
}

Tween Tweens::LocalMoveArc(Transform* transform, const glm::vec3& end, const glm::vec3& lift,
                           float duration) {
  if (!Present(transform, "LocalMoveArc")) return {};
  // The start is read at the first update, as a plain move reads it when it starts.
  struct Arc {
    // The tween itself only runs from 0 to 1, so the module's start value is no use here and the
    // setter has to remember the transform's start on its own.
    Transform* transform;
    glm::vec3 end, lift, start;
    bool started;
  };
  return Tweens::Value(0.0f, 1.0f, duration,
                       [arc = Arc{transform, end, lift, glm::vec3(0.0f), false}](float s) mutable {
                         // Read once and kept: later rounds of a looping arc leave from the same
                         // point, even if the transform has been moved meanwhile.
                         if (!arc.started) {
                           arc.start = arc.transform->LocalPosition();
                           arc.started = true;
                         }
                         const glm::vec3 line = arc.start + (arc.end - arc.start) * s;
                         // The factor is 0 at both ends and 1 halfway: s = 0.25 gives 0.75, s =
                         // 0.5 gives 1. The path thus ends exactly on end. If an ease carries s
                         // past 1 the lift turns negative, as s = 1.1 gives -0.44.
                         arc.transform->SetLocalPosition(line + arc.lift * (4.0f * s * (1.0f - s)));
                       })
      .SetTarget(transform);
}

Tween Tweens::Scale(Transform* transform, const glm::vec3& end, float duration) {
  if (!Present(transform, "Scale")) return {};
  return Tweens::Property<glm::vec3>(
      transform, [](Transform& t) { return t.LocalScale(); },
      [](Transform& t, const glm::vec3& v) { t.SetLocalScale(v); }, end, duration);
}

Tween Tweens::Scale(Transform* transform, float uniform, float duration) {
  // The null check is left to the vector overload, which logs the same name.
  return Scale(transform, glm::vec3(uniform), duration);
}

Tween Tweens::LocalRotate(Transform* transform, const glm::vec3& degrees, float duration, RotateMode mode) {
  if (!Present(transform, "LocalRotate")) return {};
  // Angles are interpolated as numbers here, so going from 0 to 720 makes two full turns. The
  // quaternion way below cannot tell 720 from 0 and would not turn at all; from 0 to 270 it goes
  // 90 degrees backwards.
  if (mode == RotateMode::Beyond360)
    return Tweens::Property<glm::vec3>(
        transform, [](Transform& t) { return t.LocalEulerAngles(); },
        [](Transform& t, const glm::vec3& v) { t.SetLocalEulerAngles(v); }, degrees, duration);
  // Bad angles skip the conversion and become NaN in all four components, so the end fails
  // IsFinite whatever EulerToQuat would have made of them.
  const glm::quat end =
      tween_detail::IsFinite(degrees) ? EulerToQuat(degrees) : glm::quat(NAN, NAN, NAN, NAN);
  return Tweens::Property<glm::quat>(
      transform, [](Transform& t) { return t.LocalRotation(); },
      [](Transform& t, const glm::quat& q) { t.SetLocalRotation(q); }, end, duration);
}

Tween Tweens::Rotate(Transform* transform, const glm::vec3& degrees, float duration, RotateMode mode) {
  if (!Present(transform, "Rotate")) return {};
  if (mode == RotateMode::Beyond360)
    return Tweens::Property<glm::vec3>(
        transform, [](Transform& t) { return t.EulerAngles(); },
        [](Transform& t, const glm::vec3& v) { t.SetEulerAngles(v); }, degrees, duration);
  // Same guard as in LocalRotate: one infinite or NaN angle makes the whole end value NaN.
  const glm::quat end =
      tween_detail::IsFinite(degrees) ? EulerToQuat(degrees) : glm::quat(NAN, NAN, NAN, NAN);
  return Tweens::Property<glm::quat>(
      transform, [](Transform& t) { return t.Rotation(); },
      [](Transform& t, const glm::quat& q) { t.SetRotation(q); }, end, duration);
}

Tween Tweens::PunchPosition(Transform* transform, const glm::vec3& punch, float duration, int vibrato,
                            float elasticity) {
  if (!Present(transform, "PunchPosition")) return {};
  // The trailing false is fadeOut, which Apply passes on for shakes only.
  return Effect(tween_detail::Kind::Punch, transform, false, punch, duration, static_cast<float>(vibrato),
                elasticity, false);
}

Tween Tweens::PunchScale(Transform* transform, const glm::vec3& punch, float duration, int vibrato,
                         float elasticity) {
  if (!Present(transform, "PunchScale")) return {};
  // The swing is added to the scale, not multiplied: a punch of 0.2 is strong on a scale of 1 and
  // slight on a scale of 10.
  return Effect(tween_detail::Kind::Punch, transform, true, punch, duration, static_cast<float>(vibrato),
                elasticity, false);
}

Tween Tweens::ShakePosition(Transform* transform, float duration, const glm::vec3& strength, int vibrato,
                            float randomness, bool fadeOut) {
  if (!Present(transform, "ShakePosition")) return {};
  // Randomness travels in the shape argument and ends up in the slot's elasticity field, where
  // Apply reads it for ShakeOffset.
  return Effect(tween_detail::Kind::Shake, transform, false, strength, duration, static_cast<float>(vibrato),
                randomness, fadeOut);
}

Tween Tweens::ShakePosition(Transform* transform, float duration, float strength, int vibrato,
                            float randomness, bool fadeOut) {
  // The single strength applies to z as well; a flat shake needs the vector overload with z set to
  // 0.
  return ShakePosition(transform, duration, glm::vec3(strength), vibrato, randomness, fadeOut);
}

Tween Tweens::ShakeScale(Transform* transform, float duration, const glm::vec3& strength, int vibrato,
                         float randomness, bool fadeOut) {
  if (!Present(transform, "ShakeScale")) return {};
  return Effect(tween_detail::Kind::Shake, transform, true, strength, duration, static_cast<float>(vibrato),
                randomness, fadeOut);
}

Sequence Tweens::CreateSequence() {
  TweenModule& module = Module();
  // The sequence starts out empty, and children are accepted only until its first frame, so fill
  // it right after this call.
  return Sequence(&module, module.CreateSequence());
}

// Arc, punch and shake tweens carry the transform itself as their target, so that is the pointer
// to pass for them.
int Tweens::Kill(const Object* target, bool complete) { return Module().KillTarget(target, complete); }
int Tweens::KillById(uint64_t id, bool complete) { return Module().KillId(id, complete); }
int Tweens::KillAll(bool complete) { return Module().KillAll(complete); }
bool Tweens::IsTweening(const Object* target) { return Module().IsTweening(target); }
// Reserves in the current world only; another world's module needs its own call.
void Tweens::Reserve(size_t tweens, size_t sequences) { Module().Reserve(tweens, sequences); }

}  // namespace korvo
