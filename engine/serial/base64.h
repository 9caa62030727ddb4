#pragma once
// Standard Base64 (RFC 4648, "+/" alphabet, "=" padding), for storing bytes
// as text in the key-value store.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace korvo {

std::string Base64Encode(std::span<const uint8_t> bytes);
/// Null when the text is not canonical padded Base64 (wrong length, foreign characters).
std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text);

}  // namespace korvo
