/*
 * Checks where SmallFunction keeps what a callable captured and how that ownership moves. A shared
 * pointer serves as the probe: its use count tells how many captures are still alive.
 */
#include "engine/tween/small_function.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "tests/support/counting_allocator.h"

namespace korvo {
namespace {

TEST(SmallFunction, SmallCapturesStayInlineLargeOnesMoveToTheHeap) {
  auto owned = std::make_shared<int>(5);
  std::array<char, 100> big{};
  big[99] = 3;
  {
    ::korvo::testing::AllocationScope scope;
    SmallFunction<int(int)> small = [owned](int x) { return *owned + x; };
    EXPECT_EQ(small(1), 6);
    EXPECT_EQ(scope.Allocations(), 0u);
  }
  EXPECT_EQ(owned.use_count(), 1) << "the capture is destroyed with the function";

  SmallFunction<int()> large = [big, owned] { return big[99] + *owned; };
  static_assert(!SmallFunction<int()>::kStoresInline<decltype([big] { return big[0]; })>);
  SmallFunction<int()> moved = std::move(large);
  EXPECT_FALSE(large);
  EXPECT_EQ(moved(), 8);
  moved = nullptr;
  EXPECT_FALSE(moved);
  EXPECT_EQ(owned.use_count(), 1);

  // Moving an inline callable moves its capture along.
  SmallFunction<int()> first = [owned] { return *owned; };
  SmallFunction<int()> second;
  second = std::move(first);
  EXPECT_EQ(second(), 5);
  // One reference is the local, the other the capture now in second; a copy left behind in first
  // would make it 3.
  EXPECT_EQ(owned.use_count(), 2);
}

}  // namespace
}  // namespace korvo
