#pragma once
// Keys and paths of the catalogue are names inside the content root; they
// must never reach outside it.
#include <string>
#include <string_view>

namespace korvo {

/// True for a non-empty relative path of plain segments: no "..", no "." segment,
/// no leading "/", no backslash, drive letter, control character or empty segment.
bool IsSafeContentPath(std::string_view path, std::string* reason = nullptr);

}  // namespace korvo
