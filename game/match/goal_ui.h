#pragma once
// GoalUI: one entry of the goal row: the picture of a match type and how many
// objects of it are still to collect. It counts down one merged object at a
// time, the count popping at each step, and, at zero, shows its tick, shrinks away over 1 s and hides. Once
// complete it stays complete.
#include <memory>

#include "engine/world/component.h"
#include "engine/world/game_object.h"
#include "engine/world/object.h"

namespace korvo {
class Image;
class RawImage;
class Text;
class Texture;
}  // namespace korvo

namespace korvo::game {

class MatchObject;

class GoalUI : public Component {
 public:
  /// Seconds (scaled) of the shrink of a completed entry.
  static constexpr float kCompleteShrinkSeconds = 1.0f;
  /// How much the count swells when it changes, and for how long (scaled seconds).
  static constexpr float kCountPop = 0.45f;
  static constexpr float kCountPopSeconds = 0.35f;

  // Editor-set fields, in authoring order.
  /// The remaining count.
  Ref<Text> goalText;
  /// Not used: the picture is the raw image below.
  Ref<Image> targetObjectImage;
  /// Shows the rendered picture of the goal's object.
  Ref<RawImage> targetObjectRawImage;
  /// Check mark, inactive until the goal is met.
  Ref<GameObject> tick;

  int MatchObjectType() const { return matchObjectType; }
  int TargetCount() const { return targetCount; }
  bool IsComplete() const { return isComplete; }

  /// Takes the goal's type from the object, the count, and the picture (may be null).
  void Initialize(const MatchObject& matchObject, int count, std::shared_ptr<Texture> texture);
  void SetRawImage(std::shared_ptr<Texture> texture);
  /// The label shows targetCount as a plain decimal.
  void SetCountText();
  /// One object collected; at zero the entry completes (nothing once complete).
  void DecreaseCount();

 private:
  int matchObjectType = 0;
  int targetCount = 0;
  bool isComplete = false;
};

}  // namespace korvo::game
