/*
 * Turns a folder of level files into one recipe per position, checking as it goes. ReadLevelFolder
 * matches file names to positions, then hands each file's text to ParseLevelFile, which runs
 * ReadRecipe and ReadItem and returns the recipe with the first error found. A position with a
 * missing or bad file gets a built-in level, so the index in the list stays equal to the position.
 * Problems are returned as text, and `usable` tells whether the folder may be played.
 * DefaultLevelFolder looks for the folder of the shipped levels.
 */
#include "content/korvo/level_files.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "content/items/item_kind.h"
#include "content/korvo/level_recipes.h"
#include "engine/platform/executable_path.h"
#include "engine/serial/file_bytes.h"
#include "game/core/class_type_reference.h"
#include "game/core/utils/class_type_constraint.h"
#include "game/flow/base_level.h"
#include "game/flow/base_level_controller.h"
#include "game/flow/level_data.h"

namespace korvo::content {
namespace {

using Json = nlohmann::json;

/// The files make normal levels (LevelData): their controller must load those.
const game::ClassExtendsAttribute<game::BaseLevelController<game::LevelData>> kNormalLevelController{};

constexpr double kMaxDuration = 3600.0;  // seconds
constexpr int kMaxCount = 90;            // of one kind
// Refuses levels whose entries each pass alone: four kinds of 90 make 360.
constexpr int kMaxObjects = 300;         // in one level

/// Collects the first error, naming the file and the field.
class Reader {
 public:
  // Keeps a reference to the name, so the string must outlive the reader.
  explicit Reader(const std::string& fileName) : fileName_(fileName) {}
  // Returns false every time, so a check can report and leave in one statement. Later calls do not
  // replace the first error.
  bool Fail(const std::string& field, const std::string& expected) {
    if (error.empty()) error = fmt::format("{}: {}: expected {}", fileName_, field, expected);
    return false;
  }
  std::string error;

 private:
  const std::string& fileName_;
};

// Fills `out` field by field and stops at the first bad one, so after false it may be half filled.
// `goal` and `priority` keep the values of a new ItemCount when left out.
bool ReadItem(const Json& item, const std::string& field, Reader& reader, ItemCount& out) {
  if (!item.is_object()) return reader.Fail(field, "an object");
  const auto kind = item.find("kind");
  if (kind == item.end() || !kind->is_string())
    return reader.Fail(field + ".kind", "the name of an item kind");
  const std::optional<int> type = FindItemKindType(kind->get<std::string>());
  if (!type) {
    std::string names;
    for (std::string_view name : ItemKindNames()) names += (names.empty() ? "" : ", ") + std::string(name);
    return reader.Fail(field + ".kind", "one of " + names);
  }
  out.kind = *type;
  const auto count = item.find("count");
  if (count == item.end() || !count->is_number_integer() || count->get<int64_t>() <= 0 ||
      count->get<int64_t>() % 3 != 0 || count->get<int64_t>() > kMaxCount)
    return reader.Fail(field + ".count", fmt::format("a positive multiple of 3 up to {}", kMaxCount));
  out.count = count->get<int>();
  if (const auto goal = item.find("goal"); goal != item.end()) {
    if (!goal->is_boolean()) return reader.Fail(field + ".goal", "true or false");
    out.setGoal = goal->get<bool>();
  }
  if (const auto priority = item.find("priority"); priority != item.end()) {
    if (!priority->is_number_integer() || priority->get<int64_t>() < -1000 || priority->get<int64_t>() > 1000)
      return reader.Fail(field + ".priority", "a whole number from -1000 to 1000");
    out.goalPriority = priority->get<int>();
  }
  return true;
}

// `recipe` is written as the fields pass, so after false it may hold part of a level and must not
// be used. The checks that need the whole level (object total, goals and clock) come after the
// items are read.
bool ReadRecipe(const Json& root, Reader& reader, int position, LevelRecipe& recipe) {
  if (!root.is_object()) return reader.Fail("(file)", "a JSON object");
  const auto id = root.find("id");
  if (id == root.end() || !id->is_string() || id->get<std::string>().empty())
    return reader.Fail("id", "a non-empty string");
  recipe.id = id->get<std::string>();
  if (const auto controller = root.find("controller"); controller != root.end()) {
    // Read as the level data's class reference: an unknown name warns, and
    // the class must be a level controller of the normal levels these files make.
    game::ClassTypeReference reference;
    const std::string name = controller->is_string() ? controller->get<std::string>() : "";
    const game::ClassInfo* type = reference.ReadStored(name, game::BaseLevel::kLevelControllerTypeConstraint);
    if (!type || !kNormalLevelController.IsConstraintSatisfied(*type))
      return reader.Fail("controller", "DefaultLevelController or CustomLevelController");
    recipe.controller = type->shortName;
  }
  if (const auto duration = root.find("duration"); duration != root.end()) {
    if (!duration->is_number() || !(duration->get<double>() > 0.0) || duration->get<double>() > kMaxDuration)
      return reader.Fail("duration", fmt::format("seconds above 0, up to {}", kMaxDuration));
    recipe.duration = duration->get<float>();
  }
  recipe.seed = static_cast<uint32_t>(position + 1);
  if (const auto seed = root.find("seed"); seed != root.end()) {
    // The parser stores whole numbers of 0 and above as unsigned, so this test refuses -1 and 7.0
    // alike.
    if (!seed->is_number_unsigned() || seed->get<uint64_t>() > UINT32_MAX)
      return reader.Fail("seed", "a whole number from 0 to 4294967295");
    recipe.seed = seed->get<uint32_t>();
  }
  const auto items = root.find("items");
  if (items == root.end() || !items->is_array() || items->empty())
    return reader.Fail("items", "a non-empty list");
  int objects = 0, goals = 0;
  std::set<int> kinds;
  for (size_t i = 0; i < items->size(); ++i) {
    const std::string field = fmt::format("items[{}]", i);
    ItemCount entry;
    if (!ReadItem((*items)[i], field, reader, entry)) return false;
    // One entry per kind, so the limit of 90 holds for the kind and cannot be passed by listing it
    // twice.
    if (!kinds.insert(entry.kind).second) return reader.Fail(field + ".kind", "a kind not listed before");
    objects += entry.count;
    if (entry.setGoal) goals += entry.count;
    recipe.items.push_back(entry);
  }
  if (objects > kMaxObjects)
    return reader.Fail("items", fmt::format("at most {} objects in all", kMaxObjects));
  // A level must be winnable: something to collect, and time to pick it at the fastest tap rate.
  if (goals == 0) return reader.Fail("items", "at least one item with \"goal\": true (a level needs goals)");
  // The clock is checked with the default in place when the file gives none. For 90 goal objects
  // it must allow 90 x 0.25 = 22.5 seconds, so 20 is refused.
  const double fewestSeconds = goals * kFastestSecondsPerPick;
  if (recipe.duration < fewestSeconds)
    return reader.Fail("duration", fmt::format("at least {:g} seconds: {} goal picks at {:g} s each",
                                               fewestSeconds, goals, kFastestSecondsPerPick));
  return true;
}

}  // namespace

LevelFile ParseLevelFile(std::string_view text, const std::string& fileName, int position) {
  LevelFile file;
  Reader reader(fileName);
  // Without exceptions a syntax error gives a discarded value, which has to be tested before any
  // field is read.
  const Json root = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded()) {
    file.error = fileName + ": not valid JSON";
    return file;
  }
  if (!ReadRecipe(root, reader, position, file.recipe)) file.error = reader.error;
  return file;
}

namespace {

/// The position of a "level-NN.json" name, or -1.
int PositionOfName(const std::string& name) {
  if (!name.starts_with("level-") || !name.ends_with(".json")) return -1;
  // Six characters of prefix and five of ending make the 11 taken off: "level-07.json" leaves
  // "07".
  const std::string digits = name.substr(6, name.size() - 11);
  // At most four digits, so std::stoi cannot overflow; "level-.json" and "level-1a.json" give -1.
  if (digits.empty() || digits.size() > 4 ||
      !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return -1;
  return std::stoi(digits);
}

LevelRecipe BuiltInLevel(int position) {
  const std::vector<LevelRecipe> builtIn = StarterLevelRecipes();
  // Wraps round when the position is past the built-in list: with 12 recipes, position 14 would
  // take recipe 2.
  LevelRecipe recipe = builtIn[static_cast<size_t>(position) % builtIn.size()];
  recipe.id = fmt::format("built-in-{}", position);
  return recipe;
}

}  // namespace

// Works in three passes: collect the names, map them to positions, then read positions 0 to the
// highest one found. Errors about single files do not stop it; an unreadable or empty folder, or
// too few positions, returns with `usable` still false.
LevelFolder ReadLevelFolder(const std::filesystem::path& folder) {
  LevelFolder result;
  std::error_code error;
  std::map<int, std::filesystem::path> byPosition;
  std::vector<std::string> misnamed;
  // Drops what lies above the folder's parent, so "/data/content/levels/level-07.json" is shown as
  // "content/levels/level-07.json".
  const auto shown = [&](const std::filesystem::path& path) {
    return path.lexically_relative(folder.parent_path().parent_path()).generic_string();
  };
  std::vector<std::filesystem::path> candidates;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_regular_file() && name.starts_with("level-") && name.ends_with(".json"))
      candidates.push_back(entry.path());
  }
  // In name order, so that of two names for one position the same one always wins.
  std::sort(candidates.begin(), candidates.end());
  // emplace keeps the entry already there, so "level-07.json", which sorts before "level-7.json",
  // holds position 7 and the other is reported.
  for (const std::filesystem::path& path : candidates) {
    const int position = PositionOfName(path.filename().string());
    if (position < 0 || position > kMostLevelPosition) {
      misnamed.push_back(shown(path) + ": expected a name level-NN.json with a position from 0 to " +
                         std::to_string(kMostLevelPosition));
    } else if (auto [it, added] = byPosition.emplace(position, path); !added) {
      misnamed.push_back(shown(path) + ": position " + std::to_string(position) + " is taken by " +
                         shown(it->second));
    }
  }
  if (error) {
    result.errors.push_back(folder.string() + ": the level folder cannot be read (" + error.message() + ")");
    return result;
  }
  result.errors = misnamed;
  if (byPosition.empty()) {
    result.errors.push_back(folder.string() + ": no level-NN.json files");
    return result;
  }
  const int last = byPosition.rbegin()->first;
  std::set<std::string> ids;
  for (int position = 0; position <= last; ++position) {
    const auto found = byPosition.find(position);
    std::string problem;
    if (found == byPosition.end()) {
      problem =
          fmt::format("{}: position {} has no file (level-{:02}.json)", folder.string(), position, position);
    } else {
      const std::string fileName = shown(found->second);
      std::vector<uint8_t> bytes;
      std::string readError;
      LevelFile file;
      if (!ReadFileBytes(found->second, bytes, readError, 1u << 20)) {
        file.error = fileName + ": cannot be read (" + readError + ")";
      } else {
        file = ParseLevelFile(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                              fileName, position);
      }
      // Only a good file claims its id, so a bad file does not block a later one with the same id.
      if (file.error.empty() && !ids.insert(file.recipe.id).second)
        file.error = fileName + ": id: expected an id no other level has (\"" + file.recipe.id + "\")";
      if (file.error.empty()) {
        result.recipes.push_back(std::move(file.recipe));
        continue;
      }
      problem = std::move(file.error);
    }
    // The position keeps its place: later levels do not move up.
    result.errors.push_back(fmt::format("{}; the game plays built-in level {} at position {}", problem,
                                        position % StarterLevelRecipes().size(), position));
    result.filledPositions.push_back(position);
    // Exactly one recipe is added on each pass, here or before the `continue`, which keeps the
    // index equal to the position.
    result.recipes.push_back(BuiltInLevel(position));
  }
  // Counts filled positions too: a lone level-10.json gives eleven recipes and passes, with ten of
  // them built in.
  if (result.recipes.size() < kFewestLevels) {
    result.errors.push_back(
        fmt::format("{}: {} level position(s); the game needs {} at least and plays its "
                    "built-in levels instead",
                    folder.string(), result.recipes.size(), kFewestLevels));
    return result;
  }
  result.usable = true;
  return result;
}

std::filesystem::path DefaultLevelFolder() {
  std::filesystem::path directory = ExecutableDirectory();
  // Tries the executable's folder and up to three parents. From /opt/korvo/bin it looks in bin
  // first, then can find /opt/korvo/share/korvo/levels one step up.
  for (int up = 0; up <= 3 && !directory.empty(); ++up, directory = directory.parent_path()) {
    for (const char* place : {"levels", "share/korvo/levels"}) {
      std::error_code error;
      if (std::filesystem::is_directory(directory / place, error)) return directory / place;
    }
    if (directory == directory.parent_path()) break;
  }
  // Nothing was found, yet a path is returned, so ReadLevelFolder has a folder to name in its
  // error.
  return ExecutableDirectory() / "levels";
}

}  // namespace korvo::content
