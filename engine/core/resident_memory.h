#pragma once
// The process's resident memory, for soak runs that watch it grow.
#include <cstdint>
#include <optional>

namespace korvo {

/// Resident set size in KiB (VmRSS of /proc/self/status); nullopt where the
/// system does not report it. Reads into a stack buffer: no heap allocation.
std::optional<int64_t> ResidentMemoryKb();

}  // namespace korvo
