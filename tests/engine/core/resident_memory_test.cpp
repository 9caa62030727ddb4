// The resident figure is the process's VmRSS: it follows the pages actually
// touched, not the address space reserved (VmSize grows at the allocation).
#include "engine/core/resident_memory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace korvo {
namespace {

#if defined(__linux__)
TEST(ResidentMemoryTest, FollowsTouchedPagesNotReservedOnes) {
  const std::optional<int64_t> before = ResidentMemoryKb();
  ASSERT_TRUE(before.has_value());
  EXPECT_GT(*before, 1024) << "a running test binary holds more than 1 MiB";

  constexpr size_t kBlockBytes = size_t{64} << 20;
  std::unique_ptr<unsigned char[]> block(new unsigned char[kBlockBytes]);  // left uninitialised: untouched
  const std::optional<int64_t> reserved = ResidentMemoryKb();
  ASSERT_TRUE(reserved.has_value());
  EXPECT_LT(*reserved - *before, 16 * 1024) << "64 MiB reserved but not touched";

  std::memset(block.get(), 0x5a, kBlockBytes);
  const std::optional<int64_t> touched = ResidentMemoryKb();
  ASSERT_TRUE(touched.has_value());
  EXPECT_GE(*touched - *reserved, 60 * 1024) << "64 MiB touched";
  EXPECT_LE(*touched - *reserved, 72 * 1024) << "64 MiB touched";
  EXPECT_EQ(block[kBlockBytes - 1], 0x5a);
}
#endif

}  // namespace
}  // namespace korvo
