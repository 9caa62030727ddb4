#pragma once
// Global operator new is replaced in every test binary so that a test can
// prove a code path allocates nothing: count around it with AllocationScope.
#include <cstddef>

namespace korvo::testing {

/// Heap allocations made by this thread since the program started.
std::size_t AllocationCount();

/// Counts the allocations made on this thread while it lives.
class AllocationScope {
 public:
  AllocationScope() : start_(AllocationCount()) {}
  std::size_t Allocations() const { return AllocationCount() - start_; }

 private:
  std::size_t start_;
};

}  // namespace korvo::testing
