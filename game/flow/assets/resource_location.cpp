/*
 * Turns a list of asset keys into what one load asks the catalogue for. LocateKeys first merges
 * the keys by mode, then drops those the catalogue lacks or whose type does not match, so its
 * result can be shorter than the merged list. KeysOf takes the keys back out of such locations in
 * the same order, and DescribeKeys formats them for logs.
 */
#include "game/flow/assets/resource_location.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>

#include "engine/assets/asset_catalogue.h"

namespace korvo::game {

std::vector<std::string> MergeKeys(const std::vector<std::string>& keys, MergeMode mode) {
  std::vector<std::string> merged;
  switch (mode) {
    // MergeMode::None has the same value as UseFirst, so it ends up here too.
    case MergeMode::UseFirst: {
      const AssetCatalogue& catalogue = AssetCatalogue::Current();
      auto first =
          std::find_if(keys.begin(), keys.end(), [&](const auto& key) { return catalogue.Contains(key); });
      // None held: the first key, so that the load fails naming it.
      if (first != keys.end())
        merged.push_back(*first);
      else if (!keys.empty())
        merged.push_back(keys.front());
      break;
    }
    // Keeps the order of first appearance: [a, b, a] gives [a, b].
    case MergeMode::Union:
      for (const std::string& key : keys)
        if (std::find(merged.begin(), merged.end(), key) == merged.end()) merged.push_back(key);
      break;
    case MergeMode::Intersection:
      if (!keys.empty() &&
          std::all_of(keys.begin(), keys.end(), [&](const auto& key) { return key == keys.front(); }))
        merged.push_back(keys.front());
      break;
  }
  return merged;
}

std::vector<ResourceLocation> LocateKeys(const std::vector<std::string>& keys, MergeMode mode,
                                         const std::type_info* type) {
  const AssetCatalogue& catalogue = AssetCatalogue::Current();
  std::vector<ResourceLocation> locations;
  for (const std::string& key : MergeKeys(keys, mode)) {
    if (!catalogue.Contains(key)) continue;
    const std::type_index assetType = catalogue.AssetType(key);
    // An asset whose type is not yet known carries typeid(void), so asking for a concrete type
    // leaves it out.
    if (type && assetType != std::type_index(*type)) continue;
    locations.push_back({key, assetType});
  }
  return locations;
}

std::vector<std::string> KeysOf(const std::vector<ResourceLocation>& locations) {
  std::vector<std::string> keys;
  keys.reserve(locations.size());
  for (const ResourceLocation& location : locations) keys.push_back(location.PrimaryKey);
  return keys;
}

std::string DescribeKeys(const std::vector<std::string>& keys) {
  return fmt::format("[{}]", fmt::join(keys, ", "));
}

}  // namespace korvo::game
