#pragma once
// CurrencyData: the data asset of one currency (key, icon, sound, number
// format) and the listener lists of the panels that show it. The amount is
// not a field: it lives in the save data under "Korvo.Currency." + key, so
// every asset instance with the same key reads and writes the same amount.
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/core/signal.h"

namespace korvo {
struct Sprite;
}

namespace korvo::game {

class Sound;

/// Called once the icons of a currency change reached a panel.
using CurrencyFlowCallback = std::function<void()>;

class CurrencyData {
 public:
  static constexpr const char* kSaveKeyPrefix = "Korvo.Currency.";

  // Fields in order; authored with the asset.
  /// Identifies the currency; part of its save key.
  std::string key;
  /// Shown on panels and on flying icons.
  std::shared_ptr<Sprite> icon;
  /// Played by a panel whenever its shown amount changes.
  std::shared_ptr<korvo::game::Sound> sound;
  /// Abbreviated amounts ("1.23k"); otherwise willFormat decides.
  bool willAbbrivate = true;
  /// Without abbreviation: grouped thousands ("1,234"), else plain digits.
  bool willFormat = true;
  /// A composite format with one placeholder around the number text ("{0} gold"); blank: none.
  std::string specialFormat;
  /// Panels of this currency fly icons for changes made with a source position.
  bool willTrackFlow = true;
  /// Not used by code.
  double currenyPerPoint = 10.0;
  /// Not used by code; amounts are not clamped from above.
  unsigned int maxAmount = 50;
  /// Panels: (change, isInstant).
  Signal<double, bool> OnVisibleCurrencyUpdate;
  /// Panels that track flows: (change, source world position, completion).
  Signal<double, glm::vec3, CurrencyFlowCallback> OnCurrencyUpdateFlow;

  const std::string& Key() const { return key; }
  const std::shared_ptr<Sprite>& IconSprite() const { return icon; }
  const std::shared_ptr<korvo::game::Sound>& Sound() const { return sound; }
  bool WillAbbrivate() const { return willAbbrivate; }
  bool WillFormat() const { return willFormat; }
  const std::string& SpecialFormat() const { return specialFormat; }
  bool WillTrackFlow() const { return willTrackFlow; }
  double CurrencyPerPoint() const { return currenyPerPoint; }
  unsigned int MaxAmount() const { return maxAmount; }

  /// "Korvo.Currency." followed by the key.
  std::string SaveKey() const;
  /// The stored amount; 0 before anything was stored.
  double Currency() const;
  /// Stores max(value, 0) without telling any panel.
  void SetCurrencyValue(double value);

  /// Stores the amount (at least 0) and tells every panel the change; isAnimated is passed on as the
  /// panels' isInstant flag. Returns the stored amount. A NaN or infinite amount is refused (logged).
  double SetCurrency(double amount, bool isAnimated);
  /// Stores the amount and lets the panels fly icons from senderPos (world units) before they count;
  /// onComplete runs once, when the first panel's icons arrive (at once when no panel tracks flows).
  double SetCurrency(double amount, const glm::vec3& senderPos, CurrencyFlowCallback onComplete);
  double AddCurrency(double amount, bool isAnimated);
  double AddCurrency(double amount, const glm::vec3& senderPos, CurrencyFlowCallback onComplete);

 private:
  /// Stores the amount; false (logged) when it is not a finite number.
  bool Store(double amount, double& change);
};

}  // namespace korvo::game
