#pragma once
// CurrencyParticleFlow: a burst of icons that appears at a spot, scatters a
// little, flies into a target rectangle and punches it. Used by currency
// panels and the star counter:
//
//   CurrencyParticleFlow flow(0.7f, 1.2f, 0.05f, 10, amount);
//   flow.MoveFromTo(icon, worldPoint, counterRect, panelTransform,
//                   [](std::optional<double> amount) { ... });
//
// The flight runs on the shared routine runner in scaled time: with the
// default time of 0.7 s the icons appear for 0.1 s, scatter for 0.2 s and fly
// for the remaining 0.4 s; the callback comes once, after the punch started
// and the icons are gone. Each flight owns its icons and works on its own copy
// of the settings, so several flights may run at once. The icons come from
// the object pool and go back to it; PrewarmIcons makes them in advance.
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <optional>

#include "engine/routine/routine.h"

namespace korvo {
class RectTransform;
class Transform;
struct Sprite;
}  // namespace korvo

namespace korvo::game {

class CurrencyParticleFlow {
 public:
  /// Gets the flow's currencyAmount.
  using Callback = std::function<void(std::optional<double>)>;

  /// Seconds before the icons appear (scaled time).
  static constexpr float kAppearSeconds = 0.1f;
  /// Seconds of the scatter.
  static constexpr float kScatterSeconds = 0.2f;
  /// The scatter never spreads farther than this many plane distances (world units).
  static constexpr float kMaxScatterDistance = 50.0f;

  // Fields in order.
  /// Seconds of the whole flight, appearing and scattering included.
  float time = 0.7f;
  /// Uniform scale of a new icon; it shrinks to 1 on the way.
  float startScale = 1.2f;
  /// Scatter range as a fraction of the canvas's plane distance (capped at 50 units).
  float randomizePosition = 0.05f;
  /// Icons in the burst.
  int count = 1;
  /// Handed to the callback.
  std::optional<double> currencyAmount;

  CurrencyParticleFlow() = default;
  CurrencyParticleFlow(float flowTime, float iconStartScale, float scatter, int iconCount,
                       std::optional<double> amount);

  /// Flies icons from a UI rectangle (first moved to the end of its siblings, so it draws on top) to `to`,
  /// as children of `parent`, which must lie on a canvas. A missing piece is logged and the callback runs
  /// at once. Stopping the returned routine removes the icons without calling back.
  RoutineHandle MoveFromTo(std::shared_ptr<Sprite> sprite, RectTransform* from, RectTransform* to,
                           Transform* parent, Callback onComplete) const;
  /// The same from a point of the 3D world, started where the UI layer shows that point.
  RoutineHandle MoveFromTo(std::shared_ptr<Sprite> sprite, const glm::vec3& fromWorldPosition,
                           RectTransform* to, Transform* parent, Callback onComplete) const;
  /// Puts `count` icons in the pool, each placed once under `parent` (where flights will fly them),
  /// and makes room for them in the lists of the parent's canvas.
  static void PrewarmIcons(Transform& parent, int count);

 private:
  RoutineHandle Start(std::shared_ptr<Sprite> sprite, const glm::vec3& start, RectTransform* to,
                      Transform* parent, Callback onComplete) const;
};

}  // namespace korvo::game
