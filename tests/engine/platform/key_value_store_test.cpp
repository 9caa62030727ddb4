// The persistent key-value store: typed values, flush and reload across
// worlds on one data directory, and damaged files.
#include "engine/platform/key_value_store.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/world/application.h"
#include "engine/world/world.h"
#include "tests/support/expected_log.h"

namespace korvo::testing {
namespace {

// Checks that typed values reach the disk on Flush and come back in a later World, and that a
// damaged or unwritable file costs neither the old bytes nor the values in memory. Each test has a
// directory of its own, and a Run is one start of the game on it, so two Runs in turn play a
// restart. A damaged file has to be planted before the Run that is to read it.
class KeyValueStoreTest : public ::testing::Test {
 protected:
  KeyValueStoreTest() {
    std::filesystem::remove_all(directory);
    std::filesystem::create_directories(directory);
  }
  ~KeyValueStoreTest() override { std::filesystem::remove_all(directory); }

  /// A store in a fresh world on the shared directory, as after a restart.
  struct Run {
    // Members are initialised before this body runs, so the store has already been fetched when
    // the path is set. It must therefore look the path up when first used, not when it is created.
    explicit Run(const std::filesystem::path& path) { world.App().SetPersistentDataPath(path.string()); }
    World world;
    // Bound from world, so world has to stay declared above it.
    KeyValueStore& store = world.Module<KeyValueStore>();
  };

  // The process number keeps test programs running side by side out of each other's directory.
  std::filesystem::path directory = std::filesystem::temp_directory_path() /
                                    ("korvo_kv_" + std::to_string(::getpid()) + "_" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
  LogCapture log;
};

TEST_F(KeyValueStoreTest, ValuesSurviveARestartOnlyOnceFlushed) {
  {
    Run first(directory);
    first.store.SetString("name", "Korvo \"quoted\"");
    first.store.SetInt("count", -12);
    first.store.SetFloat("volume", 0.25f);
    ASSERT_TRUE(first.store.Flush());
    // Set after the flush, and the block then ends the World, so its absence in the second Run
    // shows that closing does not write by itself.
    first.store.SetInt("unflushed", 1);
  }
  Run second(directory);
  EXPECT_EQ(second.store.GetString("name"), "Korvo \"quoted\"");
  EXPECT_EQ(second.store.GetInt("count"), -12);
  // 0.25 has an exact binary form, so plain equality holds after the trip through the file.
  EXPECT_EQ(second.store.GetFloat("volume"), 0.25f);
  EXPECT_FALSE(second.store.HasKey("unflushed"));
}

TEST_F(KeyValueStoreTest, WrongTypeOrAbsentKeyGivesTheDefaultAndDeleteRemoves) {
  Run run(directory);
  run.store.SetString("text", "7");
  // The text "7" is not converted: the stored type is string, so GetInt gives the default 3.
  EXPECT_EQ(run.store.GetInt("text", 3), 3);
  EXPECT_EQ(run.store.GetFloat("absent", 1.5f), 1.5f);
  EXPECT_EQ(run.store.GetString("absent", "none"), "none");
  EXPECT_TRUE(run.store.HasKey("text"));
  run.store.DeleteKey("text");
  EXPECT_FALSE(run.store.HasKey("text"));
}

TEST_F(KeyValueStoreTest, DamagedFileIsKeptAsideAndTheStoreStartsEmpty) {
  // Three kinds of damage: JSON cut off halfway, bytes that are no JSON at all, and well-formed
  // JSON with a type the store does not know.
  const std::string damaged[] = {"{\"a\": {\"type\": \"int\"", "\x01\x02garbage",
                                 R"({"a": {"type": "list", "value": []}})"};
  for (const std::string& content : damaged) {
    SCOPED_TRACE(content);
    std::ofstream(directory / KeyValueStore::kFileName, std::ios::binary) << content;
    // The capture lasts for the whole test, so a warning from an earlier round would otherwise
    // satisfy this one.
    log.Clear();
    Run run(directory);
    EXPECT_FALSE(run.store.HasKey("a"));
    EXPECT_TRUE(log.Contains(LogType::Warning, "is damaged"));
    run.store.SetInt("a", 1);
    EXPECT_TRUE(run.store.Flush());
    // The damaged bytes stay, under a name of their own that the flush did not touch.
    bool kept = false;
    // Files kept in earlier rounds are still here, so the search goes by content and one match is
    // enough.
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
      if (!entry.path().filename().string().starts_with("KeyValueStore.json.damaged-")) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      kept = kept || std::string(std::istreambuf_iterator<char>(in), {}) == content;
    }
    EXPECT_TRUE(kept);
  }
}

TEST_F(KeyValueStoreTest, UnwritableDirectoryFailsTheFlushWithAnError) {
  ExpectedErrors errors;
  Run run(directory);
  run.store.SetInt("a", 1);
  // Made only after the value is set, so that it is the flush that fails and not the loading.
  std::filesystem::create_directories(directory / KeyValueStore::kFileName);  // the file's place is taken
  EXPECT_FALSE(run.store.Flush());
  EXPECT_TRUE(log.Contains(LogType::Error, "Key-value store could not be written"));
  EXPECT_EQ(run.store.GetInt("a"), 1) << "the values in memory stay";
}

}  // namespace
}  // namespace korvo::testing
