#pragma once
// BaseFeedback: a short-lived label that pops up at a point, wiggles, and
// drifts away while fading (or swings back and shrinks). A window taken from
// the object pool: the caller configures it, shows it, and it goes back to
// the pool by itself at the end of its one animation.
//
// Life of a copy: spawned (idle look: alpha 1, content scale 0) -> configured
// -> appearing: the whole animation, one sequence -> despawned when the
// appearance completes. Every tween it starts is identified by (targets)
// `content`, so the pool hooks and OnPreAppear stop a running animation.
// The configurable values (duration, scale, angles, offsets) are not reset
// between uses: a pooled copy keeps what it was last given.
#include <glm/glm.hpp>

#include "engine/pool/poolable.h"
#include "engine/routine/routine.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/base_window.h"
#include "game/ui/feedback/i_feedback.h"

namespace korvo::game {

class BaseFeedback : public BaseWindow, public IFeedback, public IPoolable {
 public:
  BaseFeedback() = default;
  /// A copy takes the authored fields and starts uninitialised.
  BaseFeedback(const BaseFeedback& other);

  // ---- authored (defaults may be overridden per template) ---------------------------
  /// The animated label inside the window (or the window's own rectangle).
  Ref<::korvo::RectTransform> content;
  float duration = 0.25f;  // seconds
  float scale = 1.0f;
  float rotationAngle = 30.0f;  // degrees
  int rotationRepeat = 5;
  glm::vec3 appearPosition{0.0f};  // world position
  /// The window's anchored position after placing, captured at each appearance.
  glm::vec2 appearAncPosition{0.0f};
  glm::vec2 disappearAncOffset{0.0f, 50.0f};  // canvas units
  bool hasFadeOffDisappear = true;

  // ---- IFeedback --------------------------------------------------------------
  float Duration() const override { return duration; }
  void SetDuration(float value) override { duration = value; }
  float Scale() const override { return scale; }
  void SetScale(float value) override { scale = value; }
  float RotationAngle() const override { return rotationAngle; }
  void SetRotationAngle(float value) override { rotationAngle = value; }
  int RotationRepeat() const override { return rotationRepeat; }
  void SetRotationRepeat(int value) override { rotationRepeat = value; }
  const glm::vec3& AppearPosition() const override { return appearPosition; }
  void SetAppearPosition(const glm::vec3& value) override { appearPosition = value; }
  const glm::vec2& DisappearAncOffset() const override { return disappearAncOffset; }
  void SetDisappearAncOffset(const glm::vec2& value) override { disappearAncOffset = value; }
  bool HasFadeOffDisappear() const override { return hasFadeOffDisappear; }
  void SetHasFadeOffDisappear(bool value) override { hasFadeOffDisappear = value; }

  /// True once Initialize has run (the emoji variant clears it while no emoji is chosen).
  bool IsFeedbackInitialized() const { return isInitialized; }

  /// The idle look: canvas group alpha 1, content scale zero.
  virtual void SetDefaults();

  // ---- pool hooks -------------------------------------------------------------------
  /// Stop the running animation where it is and take the idle look.
  void OnSpawn();
  void OnDespawn();
  void OnSpawned() override { OnSpawn(); }
  void OnDespawned() override { OnDespawn(); }

 protected:
  void Initialize() override;
  /// Draws the swing's sign and places the window at appearPosition.
  void OnPreAppear() override;
  /// The whole life of the feedback: pop, swings, then drift and fade (or shrink).
  Routine AppearProgress() override;
  /// Back to the pool at once; the base step (the blocker) is not run.
  void OnAppearingComplete() override;

  /// Stops every tween identified by content, leaving values where they are.
  void KillContentTweens() const;

  // Separate from the window's own flag: clearing it never makes the window initialise again.
  bool isInitialized = false;

 private:
  /// Where the content rests: the window's anchored position when the content is the
  /// window's own rectangle, else the content's authored place inside the window.
  glm::vec2 ContentRestPosition() const;
  glm::vec2 disappearAncPosition() const { return ContentRestPosition() + disappearAncOffset; }
  bool ContentIsWindow() const { return content.Get() == RectTransform(); }

  /// The content's anchored position as authored, taken at Initialize (content inside the window only).
  glm::vec2 contentAncPosition{0.0f};
};

}  // namespace korvo::game
