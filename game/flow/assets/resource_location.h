#pragma once
// ResourceLocation: where the catalogue finds one asset, named by its key.
// MergeMode: how the assets of several keys combine into one load. The
// catalogue's keys name one asset each (there are no labels), so Union loads
// every key once, UseFirst the first key the catalogue holds, and
// Intersection a key only when every key names it.
#include <compare>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace korvo::game {

struct ResourceLocation {
  std::string PrimaryKey;
  /// The type of the asset there; typeid(void) when the catalogue cannot tell before loading.
  std::type_index ResourceType = typeid(void);
  bool operator==(const ResourceLocation&) const = default;
  // By key; compare() rather than <=>, which the web build's standard library lacks for strings.
  std::strong_ordering operator<=>(const ResourceLocation& other) const {
    return PrimaryKey.compare(other.PrimaryKey) <=> 0;
  }
};

enum class MergeMode { None = 0, UseFirst = 0, Union = 1, Intersection = 2 };

/// The keys one load of `keys` under `mode` asks the catalogue for.
std::vector<std::string> MergeKeys(const std::vector<std::string>& keys, MergeMode mode);
/// The locations of the keys the catalogue holds, merged by `mode`; with a
/// type, only those whose asset is known to be of that type.
std::vector<ResourceLocation> LocateKeys(const std::vector<std::string>& keys, MergeMode mode,
                                         const std::type_info* type = nullptr);

inline const std::vector<std::string>& KeysOf(const std::vector<std::string>& keys) { return keys; }
std::vector<std::string> KeysOf(const std::vector<ResourceLocation>& locations);
/// "[a, b]", for log lines.
std::string DescribeKeys(const std::vector<std::string>& keys);

}  // namespace korvo::game
