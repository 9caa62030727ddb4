/*
 * Resolves the Linux link /proc/self/exe and returns its folder, or an empty path on error.
 */
#include "engine/platform/executable_path.h"

#include <system_error>

namespace korvo {

std::filesystem::path ExecutableDirectory() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : self.parent_path();
}

}  // namespace korvo
