#include "game/economy/currency_data.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/log.h"
#include "game/core/korvo.h"
#include "game/save/save_system.h"

namespace korvo::game {

std::string CurrencyData::SaveKey() const { return kSaveKeyPrefix + key; }

double CurrencyData::Currency() const {
  SaveSystem* save = Korvo::GetSystem<SaveSystem>();
  return save ? save->Get<double>(SaveKey(), 0.0) : 0.0;
}

void CurrencyData::SetCurrencyValue(double value) {
  if (SaveSystem* save = Korvo::GetSystem<SaveSystem>()) save->Set<double>(SaveKey(), std::max(value, 0.0));
}

bool CurrencyData::Store(double amount, double& change) {
  // std::max lets NaN through, and a NaN or infinity in the save data would
  // stay there for good: refuse it and keep the amount the player has.
  if (!std::isfinite(amount)) {
    Log::Error("CurrencyData '{}': the amount {} is refused, it must be a finite number", key, amount);
    return false;
  }
  const double old = Currency();
  SetCurrencyValue(amount);
  // The stored change, not the requested one: a panel adding the requested
  // change to what it shows would show a negative amount after a clamp.
  change = Currency() - old;
  return true;
}

double CurrencyData::SetCurrency(double amount, bool isAnimated) {
  double change = 0.0;
  if (Store(amount, change)) OnVisibleCurrencyUpdate.Emit(change, isAnimated);
  return Currency();
}

double CurrencyData::SetCurrency(double amount, const glm::vec3& senderPos, CurrencyFlowCallback onComplete) {
  double change = 0.0;
  if (!Store(amount, change)) {
    if (onComplete) onComplete();
    return Currency();
  }
  if (OnCurrencyUpdateFlow.Size() == 0) {
    // Nobody flies icons: the panels count at once and the caller is not left waiting.
    OnVisibleCurrencyUpdate.Emit(change, false);
    if (onComplete) onComplete();
    return Currency();
  }
  CurrencyFlowCallback once;
  if (onComplete) {
    // Every tracking panel flies its own icons; the caller hears of the first arrival only.
    once = [pending = std::make_shared<CurrencyFlowCallback>(std::move(onComplete))] {
      if (*pending) std::exchange(*pending, nullptr)();
    };
  }
  OnCurrencyUpdateFlow.Emit(change, senderPos, once);
  return Currency();
}

double CurrencyData::AddCurrency(double amount, bool isAnimated) {
  return SetCurrency(Currency() + amount, isAnimated);
}

double CurrencyData::AddCurrency(double amount, const glm::vec3& senderPos, CurrencyFlowCallback onComplete) {
  return SetCurrency(Currency() + amount, senderPos, std::move(onComplete));
}

}  // namespace korvo::game
