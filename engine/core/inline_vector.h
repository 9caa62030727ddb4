#pragma once
// InlineVector<T, N>: a list that keeps its first N elements inside itself,
// for short lists built in code that must not allocate (a coroutine frame
// holds it among its locals); past N it moves everything to the heap and
// goes on as a std::vector. T must be default-constructible and movable.
#include <array>
#include <cstddef>
#include <utility>
#include <vector>

namespace korvo {

template <class T, std::size_t N>
class InlineVector {
 public:
  void push_back(T value) {
    if (spilled_.empty() && size_ < N) {
      inline_[size_++] = std::move(value);
      return;
    }
    if (spilled_.empty()) {
      spilled_.reserve(2 * N + 1);
      for (std::size_t i = 0; i < size_; ++i) spilled_.push_back(std::exchange(inline_[i], T{}));
    }
    spilled_.push_back(std::move(value));
    size_ = spilled_.size();
  }
  void clear() {
    for (std::size_t i = 0; i < size_ && i < N; ++i) inline_[i] = T{};
    spilled_.clear();
    size_ = 0;
  }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T* begin() { return spilled_.empty() ? inline_.data() : spilled_.data(); }
  T* end() { return begin() + size_; }
  const T* begin() const { return spilled_.empty() ? inline_.data() : spilled_.data(); }
  const T* end() const { return begin() + size_; }
  T& operator[](std::size_t index) { return begin()[index]; }
  const T& operator[](std::size_t index) const { return begin()[index]; }

 private:
  std::array<T, N> inline_{};
  std::vector<T> spilled_;
  std::size_t size_ = 0;
};

}  // namespace korvo
