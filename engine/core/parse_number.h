#pragma once
// Whole-text number parsing with std::from_chars' rules (no leading space or
// '+', no hex, the C locale). Floating-point from_chars is missing from the
// web build's libc++, so those overloads go through strtod with the same rules.
#include <charconv>
#include <concepts>
#include <string_view>
#include <system_error>

namespace korvo {

/// True when all of `text` is one integer in range; `value` is then set.
template <std::integral T>
bool ParseNumber(std::string_view text, T& value) {
  T parsed{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  if (error != std::errc() || end != text.data() + text.size()) return false;
  value = parsed;
  return true;
}

/// True when all of `text` is one decimal number whose magnitude fits.
bool ParseNumber(std::string_view text, double& value);
bool ParseNumber(std::string_view text, float& value);

}  // namespace korvo
