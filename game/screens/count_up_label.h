#pragma once
// CountUpLabel: a label that counts from 0 up to a reward ("+0" ... "+12")
// so the player sees what a level earned arrive. The count may be finished
// early (a tap, the screen closing): it then shows the exact value at once.
// A count that runs out pops its label as it lands.
// Formatting writes into a fixed buffer, so counting allocates nothing.
#include <string>

#include "engine/tween/tween_handle.h"
#include "engine/world/component.h"
#include "engine/world/object.h"

namespace korvo {
class Text;
}

namespace korvo::game {

class CountUpLabel : public Component {
 public:
  /// Editor-set: the label written, and what goes before the number.
  Ref<Text> label;
  std::string prefix = "+";
  /// Seconds (scaled) of a count from 0 to its value.
  float duration = 0.6f;
  /// How much the label swells when a count lands on its value.
  static constexpr float kLandPop = 0.3f;

  /// Shows 0, then counts to `value` after `delay` seconds; a negative value counts down to it.
  void Play(int value, float delay);
  /// Ends a running count at its value (nothing when none runs).
  void Finish();
  /// Shows `value` at once, stopping a running count.
  void Show(int value);

  int Value() const { return value; }
  int Shown() const { return shown; }
  bool IsCounting() const { return count.IsActive(); }

  void OnDisabled() override { Finish(); }

 private:
  void Write(int number);

  int value = 0;
  int shown = 0;
  Tween count;
};

}  // namespace korvo::game
