#pragma once
// ComboPanel: shows the combo value ("x2", "x3", ...), popping as it rises,
// and a bar that empties when a combo window begins and fills up as the
// window runs out.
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

  /// The label shows the value as "x{0}".
  void SetComboText(int value);

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void OnComboDurationChange(float percentage);
  void OnComboMultiplierChangeEvent(const ComboMultiplierChangeEvent& event);
  ComboSystem* GetComboSystem();

  Ref<ComboSystem> _comboSystem;
  /// The subscription to the system's window listeners (0: none).
  Connection durationConnection;
};

}  // namespace korvo::game
