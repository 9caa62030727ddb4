// Reading catalogue files and keeping keys inside the content root.
#include "engine/assets/catalogue_reader.h"

#include <gtest/gtest.h>

#include "engine/assets/content_path.h"

namespace korvo {
namespace {

// Checks the two text-level guards of the catalogue, IsSafeContentPath and ReadCatalogue, on
// string literals without touching the disk. The reader refuses unsafe text both as a key and as
// the file an asset key points to. It reports failure through its return value and an error naming
// the cause, and leaves the entries empty.
TEST(ContentPath, RefusesEverythingThatCouldLeaveTheRoot) {
  struct Case {
    const char* path;
    bool safe;
  } cases[] = {
      {"sounds/click.wav", true},
      {"a", true},
      {"levels/1.json", true},
      {"..", false},
      {"../secret", false},
      {"a/../../b", false},
      {"/etc/passwd", false},
      {"C:/x", false},
      {"a\\b", false},
      {"a//b", false},
      {"a/", false},
      {"./a", false},
      {"", false},
      {"a/\x01", false},
      {"a..b/c", true},
  };
  for (const Case& c : cases) EXPECT_EQ(IsSafeContentPath(c.path), c.safe) << c.path;
  std::string reason;
  // This path would resolve to a place inside the root, yet it is refused: a ".." segment is
  // enough. Dots inside a name, as in "a..b/c", are allowed. The reason argument is optional, and
  // the table above leaves it out.
  IsSafeContentPath("x/../y", &reason);
  EXPECT_NE(reason.find(".."), std::string::npos);
}

TEST(CatalogueReader, ReadsAssetsAndScenes) {
  CatalogueEntries entries;
  std::string error;
  ASSERT_TRUE(ReadCatalogue(R"({"version": 2,
      "assets": {"sounds/click": "audio/click.wav", "levels/1": "levels/1.json"},
      "scenes": {"game": "Scenes/Game.scene"}})",
                            entries, error))
      << error;
  ASSERT_EQ(entries.assets.size(), 2u);
  // "levels/1" comes first although the text lists "sounds/click" first: entries arrive sorted by
  // key, not in file order.
  EXPECT_EQ(entries.assets[0], (std::pair<std::string, std::string>{"levels/1", "levels/1.json"}));
  ASSERT_EQ(entries.scenes.size(), 1u);
  EXPECT_EQ(entries.scenes[0].second, "Scenes/Game.scene");
}

TEST(CatalogueReader, RefusesDamagedCataloguesNamingTheKey) {
  struct Case {
    const char* text;
    const char* reason;
  } cases[] = {
      {"", "not valid JSON"},
      {"{\"assets\": {", "not valid JSON"},
      {"[1, 2]", "must be a JSON object"},
      {R"({"assets": ["a"]})", "must be an object"},
      {R"({"assets": {"click": 3}})", "'click'"},
      {R"({"assets": {"click": "../../etc/passwd"}})", "'click'"},
      {R"({"assets": {"/abs": "a.wav"}})", "'/abs'"},
      {R"({"assets": {"same": "a.wav"}, "scenes": {"same": "S"}})", "'same' appears more than once"},
      {R"({"scenes": {"game": ""}})", "'game'"},
  };
  // In the "same" case the asset is valid until the scene repeats its key, so the emptiness check
  // also shows that no partly read catalogue is handed back.
  for (const Case& c : cases) {
    CatalogueEntries entries;
    std::string error;
    EXPECT_FALSE(ReadCatalogue(c.text, entries, error)) << c.text;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << " -> " << error;
    EXPECT_TRUE(entries.assets.empty() && entries.scenes.empty());
  }
}

}  // namespace
}  // namespace korvo
