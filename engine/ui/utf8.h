#pragma once
// UTF-8 decoding for text labels: every malformed sequence (stray
// continuation byte, overlong form, surrogate, beyond U+10FFFF, cut short)
// becomes one U+FFFD and decoding goes on with the next byte.
#include <cstdint>
#include <string_view>
#include <vector>

namespace korvo {

inline constexpr uint32_t kReplacementCharacter = 0xFFFD;

/// Appends the code points of `text` to `out`; returns how many sequences were malformed.
int DecodeUtf8(std::string_view text, std::vector<uint32_t>& out);

}  // namespace korvo
