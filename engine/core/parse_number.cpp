#include "engine/core/parse_number.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

namespace korvo {

namespace {
// strtod also takes leading blanks, '+' and hex floats; from_chars does not.
bool LooksDecimal(std::string_view text) {
  if (text.empty() || text.size() > 512) return false;
  if (text.front() == '+' || std::isspace(static_cast<unsigned char>(text.front()))) return false;
  return text.find_first_of("xXpP") == std::string_view::npos;
}

template <class T>
bool ParseFloating(std::string_view text, T& value, T (*convert)(const char*, char**)) {
  if (!LooksDecimal(text)) return false;
  const std::string copy(text);
  char* end = nullptr;
  errno = 0;
  const T parsed = convert(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size()) return false;
  // Overflow is out of range; so is underflow to zero from a nonzero text.
  if (errno == ERANGE && (std::isinf(parsed) || parsed == T(0))) return false;
  value = parsed;
  return true;
}
}  // namespace

bool ParseNumber(std::string_view text, double& value) {
  return ParseFloating<double>(text, value, std::strtod);
}
bool ParseNumber(std::string_view text, float& value) {
  return ParseFloating<float>(text, value, std::strtof);
}

}  // namespace korvo
