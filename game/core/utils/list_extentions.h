#pragma once
// List helpers: uniform random picks (the current world's generator), and
// shallow and deep copies. An empty list, or exclusions that leave nothing,
// are logged and give a default-constructed element (index: none).
#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/log.h"
#include "engine/pool/object_pool.h"
#include "engine/world/object.h"
#include "engine/world/shared_random.h"

namespace korvo::game {

struct ListExtentions {
  /// A uniformly chosen element.
  template <class T>
  static T GetRandom(std::span<const T> list) {
    std::optional<int> index;
    return GetRandom(list, index);
  }
  template <class T>
  static T GetRandom(const std::vector<T>& list) {
    return GetRandom(std::span<const T>(list));
  }
  template <class T, size_t N>
  static T GetRandom(const std::array<T, N>& array) {
    return GetRandom(std::span<const T>(array));
  }

  /// A uniformly chosen element and its position.
  template <class T>
  static T GetRandom(std::span<const T> list, std::optional<int>& index) {
    index.reset();
    if (list.empty()) {
      Log::AssertFailure("ListExtentions.GetRandom: the list is empty");
      return T{};
    }
    const int chosen = SharedRandom().Range(0, static_cast<int>(list.size()));
    index = chosen;
    return list[static_cast<size_t>(chosen)];
  }
  template <class T>
  static T GetRandom(const std::vector<T>& list, std::optional<int>& index) {
    return GetRandom(std::span<const T>(list), index);
  }
  template <class T, size_t N>
  static T GetRandom(const std::array<T, N>& array, std::optional<int>& index) {
    return GetRandom(std::span<const T>(array), index);
  }

  /// A uniformly chosen element among those whose positions are not excluded.
  template <class T>
  static T GetRandom(const std::vector<T>& list, const std::vector<int>& notIncludedIndexes) {
    std::optional<int> index;
    return GetRandom(list, notIncludedIndexes, index);
  }
  /// The same, and the chosen element's position in list.
  template <class T>
  static T GetRandom(const std::vector<T>& list, const std::vector<int>& notIncludedIndexes,
                     std::optional<int>& index) {
    std::vector<int> candidates;
    candidates.reserve(list.size());
    for (int i = 0; i < static_cast<int>(list.size()); ++i)
      if (std::find(notIncludedIndexes.begin(), notIncludedIndexes.end(), i) == notIncludedIndexes.end())
        candidates.push_back(i);
    index.reset();
    if (candidates.empty()) {
      Log::AssertFailure("ListExtentions.GetRandom: no element is left after the excluded positions");
      return T{};
    }
    const int chosen =
        candidates[static_cast<size_t>(SharedRandom().Range(0, static_cast<int>(candidates.size())))];
    index = chosen;
    return list[static_cast<size_t>(chosen)];
  }

  /// A uniformly chosen element, removed from the list.
  template <class T>
  static T GetRandomAndRemove(std::vector<T>& list) {
    std::optional<int> index;
    T element = GetRandom(std::span<const T>(list), index);
    if (index) list.erase(list.begin() + *index);
    return element;
  }

  /// A new list with the same elements (shallow).
  template <class T>
  static std::vector<T> Clone(const std::vector<T>& list) {
    return list;
  }
  template <class T, size_t N>
  static std::array<T, N> Clone(const std::array<T, N>& array) {
    return array;
  }

  /// A new list of copies made by each element's own Clone().
  template <class T>
  requires requires(const T& element) {
    { element.Clone() } -> std::convertible_to<T>;
  }
  static std::vector<T> DeepClone(const std::vector<T>& list) {
    std::vector<T> copy;
    copy.reserve(list.size());
    for (const T& element : list) copy.push_back(element.Clone());
    return copy;
  }

  /// Returns every element (game objects or components, by pointer or Ref) to the
  /// current world's object pool, front to back, without delay; then empties the list.
  template <class T>
  static void DespawnCachedList(std::vector<T>& list) {
    ObjectPool& pool = ObjectPool::Current();
    for (T& element : list) {
      if constexpr (std::is_base_of_v<RefBase, T>)
        pool.Despawn(element.Get());
      else
        pool.Despawn(element);
    }
    list.clear();
  }
};

}  // namespace korvo::game
