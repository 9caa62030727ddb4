#include "game/audio/listenable_look_up.h"

#include <cstdint>

namespace korvo::game {

namespace {

bool IsWhiteSpace(uint32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

/// Decodes the code point at `at` and moves past it; false for a malformed sequence.
bool NextCodePoint(std::string_view text, size_t& at, uint32_t& out) {
  const auto lead = static_cast<unsigned char>(text[at]);
  size_t length = 1;
  if (lead < 0x80) {
    out = lead;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2;
    out = lead & 0x1Fu;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    out = lead & 0x0Fu;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    out = lead & 0x07u;
  } else {
    return false;
  }
  if (at + length > text.size()) return false;
  for (size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[at + i]);
    if ((next & 0xC0) != 0x80) return false;
    out = (out << 6) | (next & 0x3Fu);
  }
  at += length;
  return true;
}

}  // namespace

bool IsBlankName(std::string_view name) {
  size_t at = 0;
  while (at < name.size()) {
    uint32_t c = 0;
    // Bytes that are not text are not white space: the name is looked up as it stands.
    if (!NextCodePoint(name, at, c) || !IsWhiteSpace(c)) return false;
  }
  return true;
}

}  // namespace korvo::game
