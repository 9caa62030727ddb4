/*
 * Wraps an unordered set with set algebra against other ranges and a pair of hooks that move the
 * elements to and from a plain array. Operations that look items up in the other range, or must
 * not count its repeats, first build a set of its distinct elements with ToSet; the rest walk it
 * directly. Iteration order is unspecified, and so is the order of the stored array.
 */
#pragma once
// A set that the field serializer can store: before storing, its elements are
// copied into m_keys; after reading, m_keys (when present) replaces the set's
// contents and is dropped.
#include <algorithm>
#include <optional>
#include <unordered_set>
#include <vector>

namespace korvo::game {

template <class T>
class SerializableHashSet {
 public:
  using Set = std::unordered_set<T>;

  SerializableHashSet() = default;
  explicit SerializableHashSet(const Set& set) : m_hashSet(set) {}

  // False when an equal item is already present; the set is then unchanged.
  bool Add(const T& item) { return m_hashSet.insert(item).second; }
  bool Remove(const T& item) { return m_hashSet.erase(item) > 0; }
  bool Contains(const T& item) const { return m_hashSet.contains(item); }
  void Clear() { m_hashSet.clear(); }
  int Count() const { return static_cast<int>(m_hashSet.size()); }

  template <class Range>
  void UnionWith(const Range& other) {
    for (const T& item : other) m_hashSet.insert(item);
  }
  template <class Range>
  void IntersectWith(const Range& other) {
    const Set keep = ToSet(other);
    std::erase_if(m_hashSet, [&](const T& item) { return !keep.contains(item); });
  }
  template <class Range>
  void ExceptWith(const Range& other) {
    for (const T& item : other) m_hashSet.erase(item);
  }
  template <class Range>
  void SymmetricExceptWith(const Range& other) {
    // ToSet drops repeats, which would otherwise toggle an item twice: {1} with [2, 2] would
    // insert 2 and erase it again instead of giving {1, 2}.
    for (const T& item : ToSet(other))
      if (!m_hashSet.erase(item)) m_hashSet.insert(item);
  }
  template <class Range>
  bool IsSubsetOf(const Range& other) const {
    const Set set = ToSet(other);
    return std::all_of(m_hashSet.begin(), m_hashSet.end(), [&](const T& item) { return set.contains(item); });
  }
  template <class Range>
  bool IsSupersetOf(const Range& other) const {
    // An empty range gives true, as no item is missing.
    for (const T& item : other)
      if (!m_hashSet.contains(item)) return false;
    return true;
  }
  template <class Range>
  bool IsProperSubsetOf(const Range& other) const {
    // Sizes are compared on distinct elements: {1, 2} against [1, 2, 2] is a subset but not a
    // proper one.
    return IsSubsetOf(other) && ToSet(other).size() > m_hashSet.size();
  }
  template <class Range>
  bool IsProperSupersetOf(const Range& other) const {
    return IsSupersetOf(other) && ToSet(other).size() < m_hashSet.size();
  }
  template <class Range>
  bool Overlaps(const Range& other) const {
    for (const T& item : other)
      if (m_hashSet.contains(item)) return true;
    return false;
  }
  template <class Range>
  bool SetEquals(const Range& other) const {
    return ToSet(other) == m_hashSet;
  }

  auto begin() const { return m_hashSet.begin(); }
  auto end() const { return m_hashSet.end(); }
  const Set& Inner() const { return m_hashSet; }

  /// Clears the set and inserts every element of source.
  void CopyFrom(const Set& source) {
    m_hashSet.clear();
    m_hashSet.insert(source.begin(), source.end());
  }

  void OnBeforeSerialize() { m_keys.emplace(m_hashSet.begin(), m_hashSet.end()); }
  void OnAfterDeserialize() {
    // Without an array the set keeps its contents; a present but empty array empties it.
    if (!m_keys) return;
    m_hashSet.clear();
    m_hashSet.insert(m_keys->begin(), m_keys->end());
    // Dropped so that a second call cannot overwrite later changes with the old elements.
    m_keys.reset();
  }

  // Fields in order.
  Set m_hashSet;
  std::optional<std::vector<T>> m_keys;

 private:
  template <class Range>
  static Set ToSet(const Range& range) {
    return Set(std::begin(range), std::end(range));
  }
};

}  // namespace korvo::game
