#pragma once
// The catalogue look-up shared by the sound and music systems: a blank name
// means "the first entry of this type"; any other name must match exactly
// (byte for byte) and the type is then ignored.
#include <memory>
#include <string_view>
#include <vector>

namespace korvo::game {

/// True for an empty name or one made only of white space (Unicode, read as UTF-8).
bool IsBlankName(std::string_view name);

/// The first matching entry in list order; null when none matches. Empty entries are skipped.
template <class Data, class TypeEnum>
Data* FindListenable(const std::vector<std::shared_ptr<Data>>& catalogue, std::string_view name,
                     TypeEnum type) {
  const bool byType = IsBlankName(name);
  for (const auto& entry : catalogue) {
    if (!entry) continue;
    if (byType ? entry->TypeEnum() == type : entry->Name() == name) return entry.get();
  }
  return nullptr;
}

}  // namespace korvo::game
