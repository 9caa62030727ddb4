#pragma once
// CurrencySystem: the game's currencies, found by key.
#include <memory>
#include <string_view>
#include <vector>

#include "game/core/base_system.h"
#include "game/economy/currency_data.h"

namespace korvo::game {

class CurrencySystem : public BaseSystem<CurrencySystem> {
 public:
  /// The currencies (authored with the scene).
  std::vector<std::shared_ptr<CurrencyData>> currencyScriptables;

  /// The first currency whose key equals `key` exactly; null when none has it.
  std::shared_ptr<CurrencyData> GetCurrency(std::string_view key) const;
};

}  // namespace korvo::game
