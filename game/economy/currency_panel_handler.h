#pragma once
// CurrencyPanelHandler: shows one currency's amount on a label. A change
// counts the number to its new value over one second (or jumps, for instant
// changes and while the panel is inactive); a change made at a place on the
// screen first flies a burst of icons into the panel's image. The panel also
// spends its currency on CurrencySpentEvent and answers IsCurrencyEnoughEvent.
#include <glm/glm.hpp>
#include <memory>
#include <optional>

#include "engine/core/signal.h"
#include "engine/routine/routine.h"
#include "engine/world/component.h"
#include "engine/world/object.h"
#include "game/economy/currency_data.h"

namespace korvo {
class Image;
class Text;
}  // namespace korvo

namespace korvo::game {

class Sound;
struct CurrencySpentEvent;
struct IsCurrencyEnoughEvent;

class CurrencyPanelHandler : public Component {
 public:
  /// Seconds a count takes (scaled time).
  static constexpr double kCountSeconds = 1.0;
  /// Icons of one flow.
  static constexpr int kFlowIconCount = 10;

  // Fields in order.
  /// The currency shown (editor-set).
  std::shared_ptr<CurrencyData> currencyData;
  /// The amount's label (editor-set).
  Ref<Text> currencyText;
  /// The icon, and the target of flying icons (editor-set).
  Ref<Image> currencyImage;
  /// The currency's sound, taken when the panel is enabled.
  std::shared_ptr<korvo::game::Sound> sound;
  /// The running count; empty while idle.
  RoutineHandle currentRoutine;
  /// The amount the panel considers shown (where a running count started).
  double shownCurrency = 0.0;
  /// The change the running count is counting.
  double animatingCurrency = 0.0;
  bool isInitialized = false;

  void OnEnabled() override;
  void OnDisabled() override;

  /// Shows the value in the currency's number format.
  void OnCurrencyUpdate(double value);
  /// Counts the change over one second, or shows it at once when instant or inactive.
  void OnVisibleCurrencyUpdate(double change, bool isInstant);
  /// Flies icons from the world point into the image, then counts the change.
  void OnCurrencyUpdateFlow(double change, const glm::vec3& from, CurrencyFlowCallback onComplete);
  void OnCurrencySpent(const CurrencySpentEvent& e);
  void OnIsCurrencyEnoughEvent(const IsCurrencyEnoughEvent& e);

 private:
  /// The icons of a flow arrived: this panel counts their amount.
  void OnReach(std::optional<double> amount);
  /// Ends a running count at once at its end value, which becomes the shown amount.
  void FinishCount();
  Routine CountRoutine(double from, double to);
  void PlayCurrencySound();

  /// The panel's places in the listener lists of the currency it joined (kept even if currencyData is
  /// replaced).
  Connection visibleConnection;
  Connection flowConnection;
};

}  // namespace korvo::game
