#pragma once
// RemoteConfigurationSystem: the values the publisher may tune from outside
// the game. Nothing fetches remote values yet, so RateUsLevel keeps its
// built-in default; TryGetJson is the tolerant reader a back end would use.
#include <cstdint>
#include <exception>
#include <limits>
#include <nlohmann/json.hpp>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "game/core/base_system.h"

namespace korvo::game {

class LevelSystem;

class RemoteConfigurationSystem : public BaseSystem<RemoteConfigurationSystem> {
 public:
  /// The level after which the player is asked to rate the game.
  int RateUsLevel() const { return rateUsLevel; }
  void SetRateUsLevel(int value) { rateUsLevel = value; }

  /// The JSON text read into a new T (public fields by name, through T's
  /// nlohmann from_json and to_json): a field the text leaves out keeps the
  /// new T's initial value. defaultValue for a missing, empty or unreadable
  /// text, and for a record holding a floating-point number beyond the int range.
  template <class T>
  static T TryGetJson(std::string_view json, T defaultValue);
  template <class T>
  static T TryGetJson(const char* json, T defaultValue) {
    if (!json) return defaultValue;
    return TryGetJson<T>(std::string_view(json), std::move(defaultValue));
  }

 private:
  Ref<LevelSystem> _levelSystem;  // cached on first use; not otherwise used
  int rateUsLevel = 2;
};

namespace detail {
// nlohmann reads a floating-point number into an int field with a plain cast,
// undefined beyond the int's range; a record holding such a number is refused.
// Iterative: the parser takes any depth, so a recursive walk could overflow.
inline bool HoldsFloatBeyondInt(const nlohmann::json& root) {
  std::vector<const nlohmann::json*> pending{&root};
  while (!pending.empty()) {
    const nlohmann::json& node = *pending.back();
    pending.pop_back();
    if (node.is_number_float()) {
      const double value = node.get<double>();
      if (!(value > -2147483649.0 && value < 2147483648.0)) return true;
    } else if (node.is_structured()) {
      for (const nlohmann::json& child : node) pending.push_back(&child);
    }
  }
  return false;
}
}  // namespace detail

template <class T>
T RemoteConfigurationSystem::TryGetJson(std::string_view json, T defaultValue) {
  if (json.empty()) return defaultValue;
  // Remote text is outside input: any fault in it gives the default, quietly.
  const nlohmann::json parsed = nlohmann::json::parse(json, nullptr, false);
  if (parsed.is_discarded()) return defaultValue;
  if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
    // nlohmann casts without a range check; a number that does not fit is unreadable, not wrapped.
    if (!parsed.is_number_integer()) return defaultValue;
    if (parsed.is_number_unsigned()) {
      if (parsed.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<T>::max())) return defaultValue;
    } else {
      const int64_t value = parsed.get<int64_t>();
      if (!std::in_range<T>(value)) return defaultValue;
    }
  }
  if constexpr (!std::is_arithmetic_v<T>) {
    if (detail::HoldsFloatBeyondInt(parsed)) return defaultValue;
  }
  try {
    if constexpr (std::is_default_constructible_v<T> &&
                  requires(const T& record) { nlohmann::json(record); }) {
      // A record: the text's fields go over those of a new T, so a partial record keeps what it sent.
      nlohmann::json fresh = T{};
      if (parsed.is_object() && fresh.is_object()) {
        fresh.update(parsed, /*merge_objects=*/true);
        return fresh.get<T>();
      }
    }
    return parsed.get<T>();
  } catch (const std::exception&) {
    return defaultValue;
  }
}

}  // namespace korvo::game
