#pragma once
// FormatIntegers: the program's composite formats for whole numbers ("{0}",
// "x{0}", "{0:D2}:{1:D2}") written into a caller's buffer, so labels that
// change every second never allocate. A placeholder is "{index}" or
// "{index:Dn}" (at least n digits, zero-padded); "{{" and "}}" are braces.
// A placeholder naming a missing argument, or malformed, is copied as text.
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

namespace korvo::game {

/// The formatted text, cut at the end of the buffer; a view into the buffer.
std::string_view FormatIntegers(std::span<char> buffer, std::string_view format,
                                std::initializer_list<int64_t> arguments);

}  // namespace korvo::game
