#pragma once
// Dictionaries that the field serializer can store: before storing, the
// entries are copied into two parallel arrays (m_keys, m_values); after
// reading, the arrays are put back into the inner dictionary, provided both
// exist and have the same length (otherwise nothing changes), and dropped.
//
// The inner dictionary is an unordered map; a key type needs std::hash and ==.
#include <cstddef>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/log.h"

namespace korvo::game {

/// Wraps a value the serializer cannot store directly; one fresh object per entry.
template <class T>
struct SerializableDictionaryStorage {
  T data{};
};

template <class TKey, class TValue, class TValueStorage>
class SerializableDictionaryBase {
 public:
  using Dictionary = std::unordered_map<TKey, TValue>;

  SerializableDictionaryBase() = default;
  explicit SerializableDictionaryBase(const Dictionary& dictionary) : m_dict(dictionary) {}

  TValue& operator[](const TKey& key) { return m_dict[key]; }
  /// Adds a new entry; a key already present is logged and its value kept.
  void Add(const TKey& key, TValue value) {
    if (!m_dict.emplace(key, std::move(value)).second)
      Log::AssertFailure("SerializableDictionary.Add: an entry with the same key already exists");
  }
  bool ContainsKey(const TKey& key) const { return m_dict.contains(key); }
  bool Remove(const TKey& key) { return m_dict.erase(key) > 0; }
  bool TryGetValue(const TKey& key, TValue& value) const {
    auto it = m_dict.find(key);
    if (it == m_dict.end()) return false;
    value = it->second;
    return true;
  }
  void Clear() { m_dict.clear(); }
  std::vector<TKey> Keys() const {
    std::vector<TKey> keys;
    keys.reserve(m_dict.size());
    for (const auto& entry : m_dict) keys.push_back(entry.first);
    return keys;
  }
  std::vector<TValue> Values() const {
    std::vector<TValue> values;
    values.reserve(m_dict.size());
    for (const auto& entry : m_dict) values.push_back(entry.second);
    return values;
  }
  int Count() const { return static_cast<int>(m_dict.size()); }
  auto begin() { return m_dict.begin(); }
  auto end() { return m_dict.end(); }
  auto begin() const { return m_dict.begin(); }
  auto end() const { return m_dict.end(); }
  const Dictionary& Inner() const { return m_dict; }

  /// Clears the inner dictionary and inserts every entry of source.
  void CopyFrom(const Dictionary& source) {
    m_dict.clear();
    for (const auto& entry : source) m_dict[entry.first] = entry.second;
  }

  /// Before the serializer stores the object: entries into the arrays.
  void OnBeforeSerialize() {
    m_keys.emplace(m_dict.size());
    m_values.emplace(m_dict.size());
    size_t i = 0;
    for (const auto& entry : m_dict) {
      (*m_keys)[i] = entry.first;
      (*m_values)[i] = Store(entry.second);
      ++i;
    }
  }
  /// After the serializer has read the object: arrays back into the dictionary.
  void OnAfterDeserialize() {
    if (!m_keys || !m_values || m_keys->size() != m_values->size()) return;
    m_dict.clear();
    for (size_t i = 0; i < m_keys->size(); ++i)
      m_dict[(*m_keys)[i]] = Read((*m_values)[i]);  // later key wins
    m_keys.reset();
    m_values.reset();
  }

  // Fields in order; the arrays exist only between the hooks (none otherwise).
  Dictionary m_dict;
  std::optional<std::vector<TKey>> m_keys;
  std::optional<std::vector<TValueStorage>> m_values;

 private:
  static TValueStorage Store(const TValue& value) {
    if constexpr (std::is_same_v<TValue, TValueStorage>)
      return value;
    else
      return TValueStorage{value};
  }
  static TValue Read(const TValueStorage& stored) {
    if constexpr (std::is_same_v<TValue, TValueStorage>)
      return stored;
    else
      return stored.data;
  }
};

/// SerializableDictionary<K, V>: values stored as they are. SerializableDictionary<K, V, Storage>: each
/// value wrapped in a Storage (SerializableDictionaryStorage<V>) for values the serializer cannot store.
template <class TKey, class TValue, class TValueStorage = TValue>
class SerializableDictionary : public SerializableDictionaryBase<TKey, TValue, TValueStorage> {
 public:
  using SerializableDictionaryBase<TKey, TValue, TValueStorage>::SerializableDictionaryBase;
};

}  // namespace korvo::game
