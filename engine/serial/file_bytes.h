#pragma once
// Whole-file reads and crash-safe whole-file writes.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace korvo {

/// Writes the bytes to a temporary file beside the target, flushes it to the
/// disk and renames it over the target, so that a crash leaves either the old
/// or the new file, never a torn one. False (with the reason) on failure; the
/// target is then unchanged.
bool WriteFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                         std::string& error);

/// Reads the whole regular file; false (with the reason) when it cannot be read or is larger than maxBytes.
bool ReadFileBytes(const std::filesystem::path& path, std::vector<uint8_t>& out, std::string& error,
                   size_t maxBytes = 64u << 20);

/// Opens a regular file without ever blocking on what sits at the path (a FIFO, a device): anything else is
/// refused. The descriptor (close-on-exec, blocking again), or -1 with the reason.
int OpenRegularFile(const std::filesystem::path& path, int flags, std::string& error);

/// FNV-1a of the bytes: a short fingerprint that names one written file in a log line.
uint32_t BytesChecksum(std::span<const uint8_t> bytes);

}  // namespace korvo
