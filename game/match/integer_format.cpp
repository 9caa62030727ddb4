/*
 * Walks the format once from left to right, copying plain text and handing each brace group to a
 * parser whose result picks the argument to print. All output passes through one bounded writer,
 * so no other step checks for room. The returned view ends at the writer's count, and no
 * terminating null is written.
 */
#include "game/match/integer_format.h"

#include <charconv>
#include <optional>

namespace korvo::game {
namespace {

/// Appends to a fixed buffer, dropping what does not fit.
class Writer {
 public:
  explicit Writer(std::span<char> buffer) : buffer_(buffer) {}
  void Put(char c) {
    // A full buffer drops each later character, so size_ never exceeds the buffer and the kept
    // text is a prefix of the whole.
    if (size_ < buffer_.size()) buffer_[size_++] = c;
  }
  void Put(std::string_view text) {
    for (const char c : text) Put(c);
  }
  std::string_view Text() const { return {buffer_.data(), size_}; }

 private:
  std::span<char> buffer_;
  size_t size_ = 0;
};

struct Placeholder {
  size_t index = 0;
  int minimumDigits = 0;
};

/// Parses "index" or "index:Dn" (the text between the braces).
std::optional<Placeholder> ParsePlaceholder(std::string_view inside) {
  Placeholder placeholder;
  const size_t colon = inside.find(':');
  const std::string_view index = inside.substr(0, colon);
  // The digits must reach the end of the index text: "1" passes, while "1a" stops early and is
  // refused.
  if (index.empty() || std::from_chars(index.data(), index.data() + index.size(), placeholder.index).ptr !=
                           index.data() + index.size())
    return std::nullopt;
  if (colon == std::string_view::npos) return placeholder;
  const std::string_view numberFormat = inside.substr(colon + 1);
  if (numberFormat.empty() || (numberFormat[0] != 'D' && numberFormat[0] != 'd')) return std::nullopt;
  if (numberFormat.size() == 1) return placeholder;
  const auto digits = numberFormat.substr(1);
  // This is a signed parse, so "D-1" is read as -1 and the range check has to refuse it.
  if (std::from_chars(digits.data(), digits.data() + digits.size(), placeholder.minimumDigits).ptr !=
          digits.data() + digits.size() ||
      placeholder.minimumDigits < 0 || placeholder.minimumDigits > 32)
    return std::nullopt;
  return placeholder;
}

// The sign is not counted among the digits: -5 with two digits gives "-05".
void PutInteger(Writer& out, int64_t value, int minimumDigits) {
  char digits[24];
  // The magnitude as unsigned, so the lowest int64 has a positive form too.
  uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  const auto end = std::to_chars(digits, digits + sizeof digits, magnitude).ptr;
  const int count = static_cast<int>(end - digits);
  if (value < 0) out.Put('-');
  for (int i = count; i < minimumDigits; ++i) out.Put('0');
  out.Put(std::string_view(digits, static_cast<size_t>(count)));
}

}  // namespace

std::string_view FormatIntegers(std::span<char> buffer, std::string_view format,
                                std::initializer_list<int64_t> arguments) {
  Writer out(buffer);
  for (size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    // Doubled braces are tested before placeholders, so "{{0}}" comes out as "{0}" and no argument
    // is read.
    if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
      out.Put(c);
      ++i;
      continue;
    }
    if (c != '{') {
      out.Put(c);
      continue;
    }
    const size_t close = format.find('}', i + 1);
    if (close == std::string_view::npos) {
      out.Put(format.substr(i));
      break;
    }
    const std::string_view whole = format.substr(i, close - i + 1);
    const auto placeholder = ParsePlaceholder(format.substr(i + 1, close - i - 1));
    if (placeholder && placeholder->index < arguments.size())
      PutInteger(out, arguments.begin()[placeholder->index], placeholder->minimumDigits);
    else
      out.Put(whole);
    // The loop's own increment then steps past the closing brace.
    i = close;
  }
  return out.Text();
}

}  // namespace korvo::game
