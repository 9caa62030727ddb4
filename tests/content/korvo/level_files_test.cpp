// Level files: the shipped thirty read cleanly, and every kind of mistake is
// reported with the file and the field.
#include "content/korvo/level_files.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "content/korvo/level_files.h"
#include "engine/core/log.h"
#include "game/core/class_registry.h"
#include "tests/support/expected_log.h"

namespace korvo::content {
namespace {

// Checks the reading of level files at two depths: ParseLevelFile turns one text and the name to
// report it under into a recipe or an error, and ReadLevelFolder does the same for a directory,
// gathering errors beside the recipes. Error texts are compared by prefix or substring, so the
// wording after the checked part may change. The folder tests write real files below the test temp
// directory and remove them at the end. A bad file does not stop a folder read: its position is
// filled, and the recipes, filled positions, errors and usable flag must all agree on that.
TEST(LevelFilesTest, TheShippedLevelsAllReadInPlayingOrder) {
  const LevelFolder folder = ReadLevelFolder(DefaultLevelFolder());
  // The streamed part is evaluated only when the expectation fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(folder.errors.empty()) << folder.errors.front();
  ASSERT_EQ(folder.recipes.size(), 30u);
  for (size_t i = 0; i < folder.recipes.size(); ++i) {
    // Ids count from 0, so level 0 is the first recipe and level 29 the last; a file out of order
    // or a gap breaks the match.
    EXPECT_EQ(folder.recipes[i].id, std::to_string(i));
    for (const ItemCount& item : folder.recipes[i].items) EXPECT_EQ(item.count % 3, 0) << "level " << i;
  }
}

// One faulty text and the beginning of the error it must give.
struct BadCase {
  const char* text;
  const char* error;
};

TEST(LevelFilesTest, MistakesNameTheFileAndTheField) {
  // Optional fields are left out unless they are the fault being tested. The last case relies on
  // that: its item names no goal, yet its 9 copies count as goal picks, and 9 x 0.25 s gives the
  // 2.25 s in the message.
  const BadCase cases[] = {
      {"{\"id\":", "f.json: not valid JSON"},
      {"[1]", "f.json: (file): expected a JSON object"},
      {"{\"items\":[]}", "f.json: id: expected a non-empty string"},
      {"{\"id\":\"1\"}", "f.json: items: expected a non-empty list"},
      {"{\"id\":\"1\",\"items\":[{\"kind\":\"GreenCube\",\"count\":4}]}",
       "f.json: items[0].count: expected a positive multiple of 3"},
      {"{\"id\":\"1\",\"items\":[{\"kind\":\"GreenCube\",\"count\":3},{\"kind\":\"Nope\",\"count\":3}]}",
       "f.json: items[1].kind: expected one of RedHeart"},
      {"{\"id\":\"1\",\"items\":[{\"kind\":\"GreenCube\",\"count\":3},{\"kind\":\"GreenCube\",\"count\":3}]}",
       "f.json: items[1].kind: expected a kind not listed before"},
      {"{\"id\":\"1\",\"duration\":-5,\"items\":[{\"kind\":\"GreenCube\",\"count\":3}]}",
       "f.json: duration: expected seconds above 0"},
      {"{\"id\":\"1\",\"controller\":\"Mine\",\"items\":[{\"kind\":\"GreenCube\",\"count\":3}]}",
       "f.json: controller: expected DefaultLevelController or CustomLevelController"},
      {"{\"id\":\"1\",\"items\":[{\"kind\":\"GreenCube\",\"count\":3,\"goal\":1}]}",
       "f.json: items[0].goal: expected true or false"},
      {"{\"id\":\"1\",\"items\":[{\"kind\":\"GreenCube\",\"count\":3,\"goal\":false}]}",
       "f.json: items: expected at least one item with \"goal\": true"},
      {"{\"id\":\"1\",\"duration\":0.001,\"items\":[{\"kind\":\"GreenCube\",\"count\":9}]}",
       "f.json: duration: expected at least 2.25 seconds: 9 goal picks at 0.25 s each"},
  };
  for (const BadCase& bad : cases) {
    const LevelFile file = ParseLevelFile(bad.text, "f.json");
    // rfind with start 0 can match only at the beginning, so this is a prefix test. It lets the
    // kind case stop after RedHeart instead of spelling out the whole list of kinds.
    EXPECT_EQ(file.error.rfind(bad.error, 0), 0u) << bad.text << " gave: " << file.error;
  }
}

// Registered below, so looking it up by name succeeds and the refusal comes from its type, not
// from a missing class.
struct NotAController {};

TEST(LevelFilesTest, TheControllerIsReadAsAClassReferenceAndMustLoadNormalLevels) {
  game::ClassRegistry::Register<NotAController>();
  // Taken from the registry instead of being written out, so the name in the file and the name in
  // the expected warning cannot drift apart.
  const std::string notAController = game::ClassRegistry::Of<NotAController>().fullName;
  const struct {
    std::string name;
    const char* controller;  // null: refused
    std::string warning;     // logged while reading, or empty
  } cases[] = {
      {"CustomLevelController", "CustomLevelController", ""},
      {"korvo.game.CustomLevelController, korvo", "CustomLevelController", ""},
      {"Mine", nullptr, "'Mine' was referenced but class type was not found."},
      {notAController, nullptr,
       "'" + notAController + "' was referenced but the class does not meet the constraint of its field."},
      // A level controller, but of bonus levels, which these files do not make.
      {"BonusLevelController", nullptr, ""},
  };
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.name);
    // Made anew for each entry and before the parse, so that it is listening when the warning is
    // logged.
    LogCapture log;
    const LevelFile file = ParseLevelFile(
        R"({"id":"1","controller":")" + entry.name + R"(","items":[{"kind":"GreenCube","count":3}]})",
        "f.json");
    if (entry.controller) {
      EXPECT_TRUE(file.error.empty()) << file.error;
      // The short name and the form with namespace and assembly must both end up as the same short
      // name in the recipe.
      EXPECT_EQ(file.recipe.controller, entry.controller);
    } else {
      EXPECT_EQ(file.error.rfind("f.json: controller: expected", 0), 0u) << file.error;
    }
    // An empty warning means that nothing is checked about the log, not that the log must be
    // silent.
    if (!entry.warning.empty()) {
      EXPECT_TRUE(log.Contains(LogType::Warning, entry.warning));
    }
  }
}

TEST(LevelFilesTest, DefaultsAndAFolderWithABadAndADuplicateFile) {
  // Positions without a good file get a built-in level, whose kinds come from the
  // catalogue of a world; there is none here.
  korvo::testing::ExpectedErrors noWorld{{"there is no world to hold the item catalogue"}};
  // Only id and items are given, so the values checked below are defaults. The seed depends on the
  // last argument: 4 is passed here and 5 is expected.
  const LevelFile good =
      ParseLevelFile("{\"id\":\"a\",\"items\":[{\"kind\":\"RedHeart\",\"count\":6}]}", "g", 4);
  ASSERT_TRUE(good.error.empty()) << good.error;
  EXPECT_FLOAT_EQ(good.recipe.duration, 120.0f);
  EXPECT_EQ(good.recipe.seed, 5u);
  EXPECT_EQ(good.recipe.controller, "DefaultLevelController");
  EXPECT_TRUE(good.recipe.items[0].setGoal);

  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "korvo_levels" / "levels";
  // Clears what an interrupted earlier run may have left, since a stray file would change the
  // positions and the error count.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  // The stream is a temporary that closes at the end of the statement, so each file is complete on
  // disk before the folder is read.
  auto write = [&](const char* name, const char* text) { std::ofstream(dir / name) << text; };
  write("level-00.json", "{\"id\":\"0\",\"items\":[{\"kind\":\"RedHeart\",\"count\":3}]}");
  // Valid on its own, but it repeats the id of level-00.json. The error must fall on this later
  // file, while position 0 keeps its recipe.
  write("level-01.json", "{\"id\":\"0\",\"items\":[{\"kind\":\"RedHeart\",\"count\":3}]}");
  write("level-02.json", "{\"id\":\"2\",\"items\":[{\"kind\":\"RedHeart\",\"count\":2}]}");
  // Must be passed over silently: the three errors counted below are the repeated id, the bad
  // count and the shortage of positions.
  write("notes.txt", "not a level");
  const LevelFolder folder = ReadLevelFolder(dir);
  // Bad files keep their positions (filled with built-in levels); three positions are too few to play.
  ASSERT_EQ(folder.recipes.size(), 3u);
  EXPECT_EQ(folder.recipes[0].id, "0");
  EXPECT_EQ(folder.filledPositions, (std::vector<int>{1, 2}));
  EXPECT_FALSE(folder.usable);
  ASSERT_EQ(folder.errors.size(), 3u);
  EXPECT_NE(folder.errors[0].find("levels/level-01.json: id"), std::string::npos) << folder.errors[0];
  EXPECT_NE(folder.errors[0].find("; the game plays built-in level 1 at position 1"), std::string::npos);
  EXPECT_NE(folder.errors[1].find("levels/level-02.json: items[0].count"), std::string::npos)
      << folder.errors[1];
  EXPECT_NE(folder.errors[2].find("3 level position(s); the game needs 11 at least"), std::string::npos)
      << folder.errors[2];
  std::filesystem::remove_all(dir.parent_path());
}

TEST(LevelFilesTest, AMissingOrMisnamedFileLeavesEveryOtherLevelAtItsPosition) {
  // Positions without a good file get a built-in level, whose kinds come from the
  // catalogue of a world; there is none here.
  korvo::testing::ExpectedErrors noWorld{{"there is no world to hold the item catalogue"}};
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "korvo_gap" / "levels";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  // Writes 11 files, positions 0 to 11 without 5. The gap lies in the middle so that a reader
  // which closed it up would shift levels 6 to 11 and fail the id check below.
  for (int i = 0; i < 12; ++i) {
    if (i == 5) continue;
    std::ofstream(dir / fmt::format("level-{:02}.json", i))
        << "{\"id\":\"" << i << "\",\"items\":[{\"kind\":\"RedHeart\",\"count\":3}]}";
  }
  // Its content has no id either, yet the error expected below is about the taken position, and
  // level-07.json must remain the level played there.
  std::ofstream(dir / "level-7.json") << "{}";   // a second file for position 7
  std::ofstream(dir / "level-x1.json") << "{}";  // no position at all
  const LevelFolder folder = ReadLevelFolder(dir);
  ASSERT_EQ(folder.recipes.size(), 12u);
  // With position 5 filled there are 12 positions, enough for the minimum of 11, so a gap alone
  // does not make the folder unusable.
  EXPECT_TRUE(folder.usable);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(folder.recipes[i].id, i == 5 ? "built-in-5" : std::to_string(i));
  EXPECT_EQ(folder.filledPositions, (std::vector<int>{5}));
  // One error each for the second file at position 7, the name without a position and the gap at
  // 5, with the gap reported last.
  ASSERT_EQ(folder.errors.size(), 3u);
  EXPECT_NE(
      folder.errors[0].find("levels/level-7.json: position 7 is taken by korvo_gap/levels/level-07.json"),
      std::string::npos)
      << folder.errors[0];
  EXPECT_NE(folder.errors[1].find("levels/level-x1.json: expected a name level-NN.json"), std::string::npos)
      << folder.errors[1];
  EXPECT_NE(folder.errors[2].find("position 5 has no file (level-05.json); the game plays built-in level 5"),
            std::string::npos)
      << folder.errors[2];
  std::filesystem::remove_all(dir.parent_path());
}

}  // namespace
}  // namespace korvo::content
