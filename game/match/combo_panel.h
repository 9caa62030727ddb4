#pragma once
// ComboPanel: shows the combo value ("x2", "x3", ...), popping as it rises,
// and a bar that empties when a combo window begins and fills up as the
// window runs out. When the bar drops (a new window), a lighter trail behind
// it drains from where the bar was, so the restart reads as motion.
#include "engine/core/signal.h"
#include "engine/world/component.h"
#include "engine/world/object.h"

namespace korvo {
class Image;
class Text;
}  // namespace korvo

namespace korvo::game {

class ComboSystem;
struct ComboMultiplierChangeEvent;

class ComboPanel : public Component {
 public:
  /// How much the value swells when the combo rises, and for how long (scaled seconds).
  static constexpr float kPop = 0.5f;
  static constexpr float kPopSeconds = 0.4f;

  /// The value label (editor-set).
  Ref<Text> multiplierText;
  /// The bar, an image drawn filled (editor-set).
  Ref<Image> fillImage;
  /// Behind the bar, drawn filled the same way; may be none.
  Ref<Image> trailImage;
  /// Seconds (scaled) of the trail's drain, and the smallest drop of the bar that starts one.
  static constexpr float kDrainSeconds = 0.35f;
  static constexpr float kDrainDrop = 0.05f;

  /// The label shows the value as "x{0}".
  void SetComboText(int value);

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void OnComboDurationChange(float percentage);
  /// Shows the bar's drop from `from` to `to` as the trail draining.
  void DrainTrail(float from, float to);
  void OnComboMultiplierChangeEvent(const ComboMultiplierChangeEvent& event);
  ComboSystem* GetComboSystem();

  Ref<ComboSystem> _comboSystem;
  /// The subscription to the system's window listeners (0: none).
  Connection durationConnection;
};

}  // namespace korvo::game
