/*
 * Checks that the dictionary and the hash set survive a trip through the arrays that a serializer
 * reads and writes. OnBeforeSerialize copies the live entries into optional arrays, and
 * OnAfterDeserialize rebuilds the entries from them and then drops the arrays. The tests play the
 * part of the serializer by moving those arrays between objects by hand. Damaged or repeated input
 * is covered as well, along with the ordinary set operations.
 */
#include "game/core/utils/serializable_dictionary.h"

#include <gtest/gtest.h>

#include <string>

#include "game/core/utils/serializable_hash_set.h"
#include "tests/support/expected_log.h"

namespace korvo::game {
namespace {
using korvo::testing::ExpectedAsserts;

TEST(SerializableDictionaryTest, StoreThenReadRestoresTheEntries) {
  SerializableDictionary<std::string, int> stored;
  stored.Add("a", 1);
  stored["b"] = 2;
  stored.OnBeforeSerialize();
  ASSERT_TRUE(stored.m_keys && stored.m_values);
  EXPECT_EQ(stored.m_keys->size(), 2u);

  SerializableDictionary<std::string, int> read;
  read.m_keys = stored.m_keys;  // what the serializer would read back
  read.m_values = stored.m_values;
  read.OnAfterDeserialize();
  EXPECT_EQ(read.Count(), 2);
  EXPECT_EQ(read["b"], 2);
  EXPECT_FALSE(read.m_keys.has_value());  // arrays dropped after reading
}

TEST(SerializableDictionaryTest, ReadingArraysOfUnequalLengthChangesNothing) {
  SerializableDictionary<std::string, int> empty;
  empty.m_keys = std::vector<std::string>{"a", "b"};
  empty.m_values = std::vector<int>{1};
  empty.OnAfterDeserialize();
  EXPECT_EQ(empty.Count(), 0);  // reads back as an empty dictionary

  SerializableDictionary<std::string, int> filled;
  filled.Add("kept", 5);
  filled.m_keys = std::vector<std::string>{"a"};
  filled.m_values = std::vector<int>{};
  // One key and no value do not match, so the existing entry survives instead of being cleared
  // before the lengths are compared.
  filled.OnAfterDeserialize();
  EXPECT_EQ(filled.Count(), 1);
  EXPECT_TRUE(filled.ContainsKey("kept"));
  EXPECT_TRUE(filled.m_keys.has_value());  // left unchanged
}

TEST(SerializableDictionaryTest, RepeatedKeyKeepsTheLaterValueAndStorageWraps) {
  SerializableDictionary<int, std::string, SerializableDictionaryStorage<std::string>> dictionary;
  dictionary.m_keys = std::vector<int>{1, 2, 1};
  dictionary.m_values = std::vector<SerializableDictionaryStorage<std::string>>{{"x"}, {"y"}, {"z"}};
  // Entries are read in order, so key 1 first gets x and then z, leaving two entries from three
  // pairs. Add behaves the other way round and keeps the first value.
  dictionary.OnAfterDeserialize();
  EXPECT_EQ(dictionary.Count(), 2);
  std::string value;
  ASSERT_TRUE(dictionary.TryGetValue(1, value));
  EXPECT_EQ(value, "z");

  dictionary.OnBeforeSerialize();
  ASSERT_EQ(dictionary.m_values->size(), 2u);
  // Matches keys to values by position, without assuming the order in which the entries are
  // written.
  for (size_t i = 0; i < 2; ++i)
    EXPECT_EQ((*dictionary.m_values)[i].data, dictionary[(*dictionary.m_keys)[i]]);
}

TEST(SerializableDictionaryTest, DuplicateAddKeepsTheFirstValue) {
  SerializableDictionary<std::string, int> dictionary;
  dictionary.Add("a", 1);
  ExpectedAsserts asserts;
  dictionary.Add("a", 2);
  EXPECT_TRUE(asserts.Contains("same key"));
  EXPECT_EQ(dictionary["a"], 1);
  SerializableDictionary<std::string, int> copy;
  copy.CopyFrom(dictionary.Inner());
  EXPECT_EQ(copy["a"], 1);
}

TEST(SerializableHashSetTest, StoreReadAndSetOperations) {
  SerializableHashSet<int> set;
  set.UnionWith(std::vector<int>{1, 2, 3});
  set.OnBeforeSerialize();
  SerializableHashSet<int> read;
  read.m_keys = set.m_keys;
  read.OnAfterDeserialize();
  EXPECT_TRUE(read.SetEquals(std::vector<int>{3, 2, 1}));

  // The steps build on one another: {1, 2, 3} becomes {1, 2, 4}, then {1, 4}, then {4}. The last
  // set equals its argument, so it is a superset but not a proper one.
  read.SymmetricExceptWith(std::vector<int>{3, 4});
  EXPECT_TRUE(read.SetEquals(std::vector<int>{1, 2, 4}));
  read.IntersectWith(std::vector<int>{1, 4, 9});
  EXPECT_TRUE(read.IsProperSubsetOf(std::vector<int>{1, 4, 9}));
  EXPECT_TRUE(read.Overlaps(std::vector<int>{4}));
  read.ExceptWith(std::vector<int>{1});
  EXPECT_TRUE(read.IsSupersetOf(std::vector<int>{4}));
  EXPECT_FALSE(read.IsProperSupersetOf(std::vector<int>{4}));
}

}  // namespace
}  // namespace korvo::game
