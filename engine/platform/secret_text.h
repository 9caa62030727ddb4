#pragma once
// Configuration secrets (application keys) never reach a log in full.
#include <string>
#include <string_view>

namespace korvo {

/// "(none)" for an empty secret; otherwise stars and, for long secrets, the last four characters.
inline std::string MaskSecret(std::string_view secret) {
  if (secret.empty()) return "(none)";
  if (secret.size() < 12) return "****";
  return "****" + std::string(secret.substr(secret.size() - 4));
}

}  // namespace korvo
