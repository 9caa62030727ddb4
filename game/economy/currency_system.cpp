/*
 * Looks a currency up by scanning the authored list in order, stepping over null entries.
 */
#include "game/economy/currency_system.h"

namespace korvo::game {

std::shared_ptr<CurrencyData> CurrencySystem::GetCurrency(std::string_view key) const {
  for (const auto& currency : currencyScriptables)
    if (currency && currency->key == key) return currency;
  return nullptr;
}

}  // namespace korvo::game
