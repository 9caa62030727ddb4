/*
 * Turns bytes into padded Base64 text and back. The encoder indexes the alphabet directly, and the
 * decoder looks characters up in a reverse table built from that same string at compile time, so
 * the two directions cannot drift apart. Decoding is strict: it accepts just the text that the
 * encoder would produce, and empty text gives an empty vector, not a null result.
 */
#include "engine/serial/base64.h"

#include <array>

namespace korvo {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Bytes outside the alphabet stay at -1. That includes '=', so padding in a wrong place fails the
// same test as a foreign character.
constexpr std::array<int8_t, 256> MakeReverse() {
  std::array<int8_t, 256> table{};
  for (auto& entry : table) entry = -1;
  for (size_t i = 0; i < kAlphabet.size(); ++i)
    table[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
  return table;
}
constexpr std::array<int8_t, 256> kReverse = MakeReverse();

}  // namespace

std::string Base64Encode(std::span<const uint8_t> bytes) {
  std::string text;
  // Rounds up to whole groups: 4 bytes need (4 + 2) / 3 * 4 = 8 characters.
  text.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const uint32_t triple = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
    text += kAlphabet[(triple >> 18) & 63];
    text += kAlphabet[(triple >> 12) & 63];
    text += kAlphabet[(triple >> 6) & 63];
    text += kAlphabet[triple & 63];
  }
  const size_t rest = bytes.size() - i;
  if (rest > 0) {
    // Missing bytes count as zero bits: 0x4D alone splits into 19 and 16, giving "TQ==".
    uint32_t triple = uint32_t{bytes[i]} << 16;
    if (rest == 2) triple |= uint32_t{bytes[i + 1]} << 8;
    text += kAlphabet[(triple >> 18) & 63];
    text += kAlphabet[(triple >> 12) & 63];
    text += rest == 2 ? kAlphabet[(triple >> 6) & 63] : '=';
    text += '=';
  }
  return text;
}

std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::vector<uint8_t> bytes;
  bytes.reserve(text.size() / 4 * 3);
  for (size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    int values[4];
    int padding = 0;
    for (int k = 0; k < 4; ++k) {
      const char c = text[i + static_cast<size_t>(k)];
      if (c == '=' && last && k >= 2) {
        values[k] = 0;
        ++padding;
        continue;
      }
      if (padding > 0) return std::nullopt;  // data after padding
      values[k] = kReverse[static_cast<uint8_t>(c)];
      if (values[k] < 0) return std::nullopt;
    }
    const uint32_t triple = (static_cast<uint32_t>(values[0]) << 18) |
                            (static_cast<uint32_t>(values[1]) << 12) |
                            (static_cast<uint32_t>(values[2]) << 6) | static_cast<uint32_t>(values[3]);
    // The bits below the last byte must be zero, or a second text would decode to the same bytes.
    if ((padding == 2 && (triple & 0xFFFF) != 0) || (padding == 1 && (triple & 0xFF) != 0))
      return std::nullopt;
    bytes.push_back(static_cast<uint8_t>(triple >> 16));
    // Each '=' drops one byte, so "TQ==" yields only 0x4D.
    if (padding < 2) bytes.push_back(static_cast<uint8_t>(triple >> 8));
    if (padding < 1) bytes.push_back(static_cast<uint8_t>(triple));
  }
  return bytes;
}

}  // namespace korvo
