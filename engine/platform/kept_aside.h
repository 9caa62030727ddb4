#pragma once
// Damaged copies of stored data are kept beside the original instead of
// being overwritten by the next write: "<file>.damaged-<UTC time to the nanosecond>", at most
// kKeptAsideCopies per file (the oldest go first).
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace korvo {

inline constexpr int kKeptAsideCopies = 5;

/// Writes the bytes as a new kept-aside copy of `path`; the copy's path, or empty (with the reason) on
/// failure.
std::filesystem::path KeepAside(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                                std::string& error);

}  // namespace korvo
