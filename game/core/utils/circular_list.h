#pragma once
// CircularList<T>: a list whose neighbours wrap around: the element before
// the first is the last, the element after the last is the first.
#include <vector>

#include "engine/core/log.h"

namespace korvo::game {

template <class T>
class CircularList : public std::vector<T> {
 public:
  using std::vector<T>::vector;

  /// The element before index i (the last one for i = 0). Indices outside the list wrap.
  T GetBack(int i) const { return At(static_cast<long long>(i) - 1); }
  /// The element after index i (the first one for the last index).
  T GetFront(int i) const { return At(static_cast<long long>(i) + 1); }

 private:
  T At(long long i) const {
    const long long count = static_cast<long long>(this->size());
    if (count == 0) {
      Log::AssertFailure("CircularList: the list is empty");
      return T{};
    }
    return (*this)[static_cast<size_t>(((i % count) + count) % count)];
  }
};

}  // namespace korvo::game
